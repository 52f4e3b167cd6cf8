// The message queue: posted and input messages, timers, paint generation, the blocking wait
// in the display, translation and dispatch.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/services/Clock.h"
#include "platform/services/Termination.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// Filter value that selects only messages with no window. It is not a real handle, so PeekMessageW
// and GetMessageW exempt it from the Checked test.
const HWND kThreadOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

bool InRange(UINT message, UINT min, UINT max) {
    // Zero for both bounds means no range filter. Otherwise both ends are inclusive, so a min of
    // 0x100 with a max of 0 matches nothing.
    if (min == 0 && max == 0) return true;
    return message >= min && message <= max;
}

bool MatchesWindow(HWND msgWindow, HWND filter) {
    if (filter == nullptr) return true;
    if (filter == kThreadOnly) return msgWindow == nullptr;
    // A window filter also takes messages for windows inside it, but not messages without a
    // window.
    return msgWindow == filter || (msgWindow != nullptr && IsWithin(msgWindow, filter));
}

void SetKey(BYTE* table, int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    if (down) {
        // The low bit is a toggle that flips only on the change from up to down, so auto-repeat
        // leaves it alone. From 0x00, a press gives 0x81, release 0x01, the next press 0x80 and
        // release 0x00.
        if ((table[vk] & 0x80) == 0) table[vk] ^= 0x01;
        table[vk] |= 0x80;
    } else {
        table[vk] &= static_cast<BYTE>(~0x80);
    }
}

// Keeps the key state that GetKeyState answers in step with the messages retrieved.
void OnRetrieved(const MSG& m) {
    // Retrieve calls this only when it removes a message, so a peek that leaves the message queued
    // does not change the key state.
    BYTE* keys = System().syncKeys;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
            int vk = static_cast<int>(m.wParam & 0xFF);
            SetKey(keys, vk, down);
            int scan = static_cast<int>((m.lParam >> 16) & 0xFF);
            bool extended = ((m.lParam >> 24) & 1) != 0;
            // The generic key is set above, and its left or right variant is set as well. The two
            // Shift keys are told apart by scan code, since the extended bit (bit 24) that
            // separates the Ctrl and Alt pairs does not mark the right Shift.
            if (vk == VK_SHIFT) SetKey(keys, scan == 0x36 ? VK_RSHIFT : VK_LSHIFT, down);
            if (vk == VK_CONTROL) SetKey(keys, extended ? VK_RCONTROL : VK_LCONTROL, down);
            if (vk == VK_MENU) SetKey(keys, extended ? VK_RMENU : VK_LMENU, down);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: SetKey(keys, VK_LBUTTON, true); break;
        case WM_LBUTTONUP: SetKey(keys, VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: SetKey(keys, VK_RBUTTON, true); break;
        case WM_RBUTTONUP: SetKey(keys, VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: SetKey(keys, VK_MBUTTON, true); break;
        case WM_MBUTTONUP: SetKey(keys, VK_MBUTTON, false); break;
        default: break;
    }
}

// Picks the matching timer with the earliest due time; on a tie the one earlier in the list wins.
// The result points into System().timers, so it must be used before timers are added or removed.
Timer* DueTimer(HWND filter, UINT min, UINT max, std::uint64_t now) {
    if (!InRange(WM_TIMER, min, max)) return nullptr;
    Timer* best = nullptr;
    for (Timer& t : System().timers) {
        if (t.due > now || !MatchesWindow(t.window, filter)) continue;
        if (best == nullptr || t.due < best->due) best = &t;
    }
    return best;
}

void CheckHover(std::uint64_t now) {
    Tracking& t = System().tracking;
    if (t.window == nullptr || !t.hover || t.hoverDue == 0 || now < t.hoverDue) return;
    // Disarmed before posting, so one tracking request gives at most one WM_MOUSEHOVER.
    t.hover = false;
    t.hoverDue = 0;
    Window* w = Find(t.window);
    if (w == nullptr) return;
    POINT p = System().pointer;
    POINT o = ClientOriginInTopLevel(w);
    Window* top = TopLevelOf(w);
    int menu = top != nullptr ? top->MenuHeight() : 0;
    MSG m{};
    m.hwnd = t.window;
    m.message = WM_MOUSEHOVER;
    // Turns the pointer position into client coordinates by taking off the client origin and,
    // vertically, the menu height: pointer y 150, menu 20 and origin 30 give 100.
    m.lParam = MAKELPARAM(p.x - o.x, p.y - menu - o.y);
    m.time = static_cast<DWORD>(now);
    Post(m);
}

// The window a termination signal closes: the main window the game scaled at start, else the
// first top-level window made that has no owner.
HWND TerminationTarget() {
    WindowSystem& sys = System();
    if (Find(sys.scaledMain) != nullptr) return sys.scaledMain;
    HWND first = nullptr;
    for (HWND h : sys.topLevels) {
        Window* w = Find(h);
        if (w == nullptr || w->owner != nullptr || w->destroying) continue;
        // The lowest handle value stands for the window made first, so the order of topLevels does
        // not matter.
        if (first == nullptr || reinterpret_cast<std::uintptr_t>(h) < reinterpret_cast<std::uintptr_t>(first))
            first = h;
    }
    return first;
}

// A SIGTERM or SIGINT that came is the main window's close, as its close box would ask; with no
// window yet it waits for one.
bool TakeTermination() {
    if (!TerminationPending()) return false;
    HWND target = TerminationTarget();
    // The target is looked for before the request is taken. Swapping the two would use up the
    // request while no window exists to receive the close.
    if (target == nullptr || !TakeTerminationRequest()) return false;
    MSG m{};
    m.hwnd = target;
    m.message = WM_CLOSE;
    m.time = static_cast<DWORD>(MonotonicMs());
    Post(m);
    return true;
}

// Looks for a message in a fixed order: queued messages and fresh display input, hover, quit,
// paint, then timers. The quit, paint and timer messages are built here on demand and do not pass
// through the queue.
bool Retrieve(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    WindowSystem& sys = System();
    TakeTermination();
    for (;;) {
        for (auto it = sys.queue.begin(); it != sys.queue.end(); ++it) {
            if (!MatchesWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
            *out = *it;
            if (remove) {
                sys.queue.erase(it);
                OnRetrieved(*out);
            }
            return true;
        }
        // Display events are taken in one at a time, with a rescan after each, until a match
        // appears or the display has no more. Messages that fail the filter stay queued in order.
        if (!PumpOneDisplayEvent()) break;
    }
    if (!sys.goneWindows.empty()) CloseFreedGoneWindows();
    std::uint64_t now = MonotonicMs();
    CheckHover(now);
    // A second scan is needed because CheckHover may just have posted a message, which should go
    // out ahead of quit, paint and timers.
    if (!sys.queue.empty()) {
        for (auto it = sys.queue.begin(); it != sys.queue.end(); ++it) {
            if (!MatchesWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
            *out = *it;
            if (remove) {
                sys.queue.erase(it);
                OnRetrieved(*out);
            }
            return true;
        }
    }
    // Quit is reported only once no queued message matches, and a filter on a real window does not
    // see it. Without remove the flag stays set, so the next call reports it again.
    if (sys.quitPending && (filter == nullptr || filter == kThreadOnly) && InRange(WM_QUIT, min, max)) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(sys.quitCode);
        out->time = static_cast<DWORD>(now);
        if (remove) sys.quitPending = false;
        return true;
    }
    // Paints before timers, so a timer that is always due never starves a repaint.
    if (filter != kThreadOnly && InRange(WM_PAINT, min, max)) {
        // The remove flag plays no part here: which window is reported, and whether it is reported
        // again, rests with the paint search.
        HWND target = filter == nullptr ? FindPaintWindow(nullptr) : FindPaintWindowIn(filter, nullptr);
        if (target != nullptr) {
            *out = MSG{};
            out->hwnd = target;
            out->message = WM_PAINT;
            out->time = static_cast<DWORD>(now);
            return true;
        }
    }
    if (Timer* t = DueTimer(filter, min, max, now)) {
        *out = MSG{};
        out->hwnd = t->window;
        out->message = WM_TIMER;
        out->wParam = t->id;
        // The callback travels in lParam, where DispatchMessageW picks it up.
        out->lParam = reinterpret_cast<LPARAM>(t->proc);
        out->time = static_cast<DWORD>(now);
        if (remove) {
            // One message per expiry at most: missed periods are skipped.
            t->due += t->elapse;
            // With due 1000 and elapse 100, retrieval at 1030 sets 1100 and keeps the rhythm.
            // Retrieval at 1350 finds 1100 already past and restarts from now, at 1450.
            if (t->due <= now) t->due = now + t->elapse;
        }
        return true;
    }
    return false;
}

}  // namespace

// Returns a reference to one shared hook, so a caller installs a hook by assigning to the result.
// An empty hook means none is set.
std::function<void()>& IdleHook() {
    static std::function<void()> hook;
    return hook;
}

void Post(const MSG& msg) {
    auto& q = System().queue;
    // Successive moves over one window collapse into the latest. Only the last entry is compared,
    // so move, button down, move stays three messages and the click keeps its place between the
    // positions.
    if (msg.message == WM_MOUSEMOVE && !q.empty() && q.back().message == WM_MOUSEMOVE && q.back().hwnd == msg.hwnd) {
        q.back() = msg;
        return;
    }
    q.push_back(msg);
}

void RemoveMessagesFor(HWND window) {
    auto& q = System().queue;
    // Matches the exact handle only; messages for child windows stay queued.
    q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == window; }), q.end());
}

bool PumpOneDisplayEvent() {
    Display* d = CurrentDisplay();
    if (d == nullptr) return false;
    DisplayEvent event;
    // A zero timeout polls without blocking. True means an event was processed, not that it queued
    // a message.
    if (!d->WaitEvent(&event, 0)) return false;
    ProcessDisplayEvent(event);
    return true;
}

// Gives the earliest time at which something will happen without input, or 0 when nothing is
// scheduled.
std::uint64_t NextDue() {
    std::uint64_t due = 0;
    auto take = [&](std::uint64_t t) {
        if (t != 0 && (due == 0 || t < due)) due = t;
    };
    // Since 0 means nothing scheduled, a timer due at time 0 is passed as 1 so that it still
    // counts.
    for (const Timer& t : System().timers) take(t.due == 0 ? 1 : t.due);
    const Tracking& tr = System().tracking;
    if (tr.window != nullptr && tr.hover) take(tr.hoverDue);
    if (Display* d = CurrentDisplay()) take(d->NextSelfEventDue());
    return due;
}

bool WaitForMessages() {
    int& idleRounds = System().idleRounds;
    // Presents first, so that finished drawing is on screen during the wait.
    PresentAll();
    Display* d = CurrentDisplay();
    if (d == nullptr) return false;
    std::uint64_t now = MonotonicMs();
    std::uint64_t due = NextDue();
    int timeout = -1;
    // Stays -1, a wait without limit, when nothing is scheduled. An overdue time gives 0, and a
    // distant one is capped at 2^30 ms to fit an int; the caller loops and works out the rest
    // again.
    if (due != 0) timeout = due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, 1u << 30));
    DisplayEvent event;
    if (d->HasUser()) {
        if (d->WaitEvent(&event, timeout)) ProcessDisplayEvent(event);
        // True even when the wait timed out, since a timer or hover may now be due; GetMessageW
        // simply tries Retrieve again.
        return true;
    }
    // No user: the tests' idle hook stands in for one.
    if (d->WaitEvent(&event, 0)) {
        ProcessDisplayEvent(event);
        idleRounds = 0;
        return true;
    }
    if (IdleHook()) {
        std::size_t queued = System().queue.size();
        bool quit = System().quitPending;
        // Runs a copy, so the hook can replace or clear itself while it executes.
        std::function<void()> hook = IdleHook();
        hook();
        if (d->WaitEvent(&event, 0)) {  // the hook queued input
            ProcessDisplayEvent(event);
            idleRounds = 0;
            return true;
        }
        // Besides input, progress means a different queue length, quit flag, clock reading or next
        // due time since before the hook ran.
        bool changed =
            System().queue.size() != queued || System().quitPending != quit || MonotonicMs() != now || NextDue() != due;
        if (changed) {
            idleRounds = 0;
            return true;
        }
        // The first two fruitless rounds in a row return to the caller for another try; the third
        // falls through to let time pass or give up.
        if (++idleRounds < 3) return true;
    }
    idleRounds = 0;
    // With no deadline, and no progress from the hook, no message can come, and false makes
    // GetMessageW end the loop.
    if (timeout < 0) return false;
    if (Testing::ClockIsManual()) {
        // A manual clock jumps straight to the next due time: now 1480 and due 1500 advance it by
        // 20.
        Testing::AdvanceClock(static_cast<std::uint64_t>(timeout));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
    }
    return true;
}

}  // namespace detail

using namespace detail;

bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && Checked(window) == nullptr) return false;
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(MonotonicMs());
    m.pt = System().pointer;
    // Goes straight to the queue rather than through Post, so mouse moves posted here are not
    // merged.
    System().queue.push_back(m);
    return true;
}

void PostQuitMessage(int exitCode) {
    WindowSystem& sys = System();
    // Quit is a flag, not a queue entry, so messages already waiting are delivered first. A second
    // call before retrieval replaces the exit code.
    sys.quitPending = true;
    sys.quitCode = exitCode;
    sys.quitPosted = true;
}

bool PeekMessageW(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) return false;
    if (filter != nullptr && filter != kThreadOnly && Checked(filter) == nullptr) return false;
    bool got = Retrieve(msg, filter, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
    // Finding nothing marks the end of a batch of messages, a natural moment to present for loops
    // that poll.
    if (!got) PresentAll();
    return got;
}

int GetMessageW(MSG* msg, HWND filter, UINT filterMin, UINT filterMax) {
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (filter != nullptr && filter != kThreadOnly && Checked(filter) == nullptr) return -1;
    if (!InitDisplay()) {
        SetLastError(ERROR_NO_DISPLAY);
        return -1;
    }
    for (;;) {
        if (Retrieve(msg, filter, filterMin, filterMax, true)) {
            // A steady stream of messages would never reach the present in WaitForMessages, so one
            // is made here once 16 ms have passed since the last.
            if (MonotonicMs() >= System().lastPresent + 16) PresentAll();
            return msg->message == WM_QUIT ? 0 : 1;
        }
        if (!WaitForMessages()) {
            // Nothing could ever arrive (virtual display): end the loop as a quit would.
            *msg = MSG{};
            msg->message = WM_QUIT;
            return 0;
        }
    }
}

bool TranslateMessage(const MSG* msg) {
    if (msg == nullptr) return false;
    int vk = static_cast<int>(msg->wParam & 0xFF);
    WPARAM ch = 0;
    UINT kind = WM_CHAR;
    const WindowSystem& sys = System();
    const BYTE* keys = sys.syncKeys;
    // The state is that of the last removed message, so Ctrl counts as it stood at this key press,
    // not as it is when the call is made.
    bool ctrl = (keys[VK_CONTROL] & 0x80) != 0;
    // The character the key gave when it was pressed, on the keyboard's own layout.
    char16_t given = sys.keyChars[vk];
    // Ctrl with a letter gives its control code, such as 3 for Ctrl+C. With Alt also down, or with
    // other keys not named here, Ctrl gives no character.
    if (msg->message == WM_KEYDOWN) {
        if (vk == VK_RETURN)
            ch = ctrl ? 10 : 13;
        else if (vk == VK_BACK)
            ch = ctrl ? 0x7F : 8;
        else if (vk == VK_TAB)
            ch = 9;
        else if (vk == VK_ESCAPE)
            ch = 27;
        else if (ctrl && (keys[VK_MENU] & 0x80) == 0 && vk >= 'A' && vk <= 'Z')
            ch = static_cast<WPARAM>(vk - 'A' + 1);
        else if (!ctrl)
            ch = given;
    } else if (msg->message == WM_SYSKEYDOWN) {
        kind = WM_SYSCHAR;
        // When the layout gave no character, Alt combinations fall back to the key itself, with
        // letters in lower case.
        if (given != 0)
            ch = given;
        else if (vk >= 'A' && vk <= 'Z')
            ch = static_cast<WPARAM>(vk - 'A' + 'a');
        else if (vk >= '0' && vk <= '9')
            ch = static_cast<WPARAM>(vk);
        else if (vk == VK_SPACE)
            ch = ' ';
        else if (vk == VK_RETURN)
            ch = 13;
    }
    if (ch == 0) return false;
    MSG m = *msg;
    m.message = kind;
    m.wParam = ch;
    // Put at the front so that the character is retrieved before anything already waiting, such as
    // the release of the same key.
    System().queue.push_front(m);
    return true;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The window may have gone between retrieval and dispatch; its callback is then skipped.
        // Timers without a window pass.
        if (msg->hwnd != nullptr && Find(msg->hwnd) == nullptr) return 0;
        ++System().dispatched;
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr) return 0;
    Window* w = Checked(msg->hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    ++System().dispatched;
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (window != nullptr && Checked(window) == nullptr) return 0;
    WindowSystem& sys = System();
    // The lower bound keeps the period above zero, so re-arming in Retrieve always moves the due
    // time forward.
    UINT elapse = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    std::uint64_t due = MonotonicMs() + elapse;
    for (Timer& t : sys.timers) {
        // Setting an existing timer again replaces its period and callback and restarts it. No
        // window together with id 0 always makes a new timer.
        if (t.window == window && t.id == id && (window != nullptr || id != 0)) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            return window != nullptr ? (id != 0 ? id : 1) : id;
        }
    }
    Timer t;
    t.window = window;
    // A new timer without a window gets its id from the counter, whatever id was passed, so the
    // caller must keep the returned value.
    t.id = window != nullptr ? id : sys.nextThreadTimer++;
    t.elapse = elapse;
    t.proc = proc;
    t.due = due;
    sys.timers.push_back(t);
    if (window == nullptr) return t.id;
    // Zero would signal failure, so a window timer with id 0 returns 1. The stored id remains 0,
    // and that is what WM_TIMER carries and KillTimer compares.
    return id != 0 ? id : 1;
}

bool KillTimer(HWND window, UINT_PTR id) {
    if (window != nullptr && Checked(window) == nullptr) return false;
    auto& timers = System().timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Retrieve builds WM_TIMER from this list on demand, so erasing the entry leaves none of its
    // messages waiting in the queue.
    timers.erase(it);
    return true;
}

}  // namespace Host
