// Message scripts: windows and controls driven through a few steps each. Every step logs the
// messages the probe's windows received while it ran and while the queue settled after it, then
// a hash of the main window's client area.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Probe.h"

namespace Witness {
namespace {

// Makes real windows, acts on them and logs the messages that follow. Step is the centre: it
// empties the shared Probe, switches logging on, runs an action, lets Settle drain the queue, then
// writes out the collected lines. In between, FrameProc adds a line per message of interest, and
// the actions add their own through Note. Edit and button controls keep their system window
// procedures, so they show up through what they send to their parent. RegisterClasses must succeed
// before any script runs, as it makes both the frame class and the clock window that Settle waits
// on.
constexpr const char16_t* kFrameClass = u"WitnessFrame";
constexpr const char16_t* kClockClass = u"WitnessClock";
constexpr int kEditId = 11;
constexpr int kButtonId = 12;
constexpr int kOwnerDrawnId = 13;
constexpr Host::UINT_PTR kSettleTimer = 1;

// Window procedures receive no Log, so they leave their lines here and Step writes them out
// afterwards.
struct Probe {
    // Entries are not removed when a window is destroyed, so messages about a window that is going
    // can still be printed with its name.
    std::map<Host::HWND, std::string> names;
    std::vector<std::string> lines;
    std::vector<std::string> other;  // messages without a line of their own, once each
    // True just while Step runs its action and settles; messages outside that span leave no trace
    // in the log.
    bool logging = false;
    // A window that is not shown and owns the settling timer, which keeps that timer apart from
    // those the scripts set.
    Host::HWND clock = nullptr;
    std::string pending;  // the name of the window being made, for the messages of its creation
};

// Made on first use and kept until the program ends, so window and timer procedures reach the same
// state without being handed a pointer.
Probe& P() {
    static Probe probe;
    return probe;
}

std::string NameOf(Host::HWND window) {
    if (window == nullptr) return "none";
    auto it = P().names.find(window);
    // Covers windows that Make did not create, such as a message box or a window of another
    // program taking the focus.
    return it != P().names.end() ? it->second : "another";
}

void Note(const std::string& line) {
    if (P().logging) P().lines.push_back(line);
}

std::string Num(long long v) { return std::to_string(v); }

// The decoration around a top-level window's client area, as the system itself reckons it, so
// that sizes and places print as the outer ones the probe asked for on either system.
Host::RECT Decoration(Host::HWND window) {
    // Adjusting an empty client rectangle leaves the bare margins, with left and top zero or
    // negative. With side and bottom borders of 8 and a top of 31 the result is {-8, -31, 8, 8},
    // so a client of 304 x 201 adds up to 320 x 240. Child windows return zeros and print their
    // client sizes as they are.
    Host::RECT r{0, 0, 0, 0};
    if ((Host::GetWindowLongW(window, Host::GWL_STYLE) & Host::WS_CHILD) != 0) return r;
    Host::AdjustWindowRectEx(&r, static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_STYLE)),
                             Host::GetMenu(window) != nullptr,
                             static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_EXSTYLE)));
    return r;
}

std::string CommandName(Host::WORD code, Host::WORD id) {
    // The id has to be looked at first, because notification codes of different control classes
    // share the same numbers.
    if (id == kEditId) {
        switch (code) {
            case Host::EN_SETFOCUS: return "EN_SETFOCUS";
            case Host::EN_KILLFOCUS: return "EN_KILLFOCUS";
            case Host::EN_CHANGE: return "EN_CHANGE";
            case Host::EN_MAXTEXT: return "EN_MAXTEXT";
            case Host::EN_UPDATE: return "EN_UPDATE";
            default: return "EN_" + Hex(code, 4);
        }
    }
    if (code == Host::BN_CLICKED) return "BN_CLICKED";
    return "code " + Hex(code, 4);
}

// One line for a message the scripts look at; empty for those they leave to the default. The
// non-client, window-position and application messages of Win32 go to the unnamed ones.
std::string Describe(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    const std::string who = NameOf(window) + " ";
    switch (message) {
        case Host::WM_NCCREATE: return who + "WM_NCCREATE";
        case Host::WM_CREATE: return who + "WM_CREATE";
        case Host::WM_DESTROY: return who + "WM_DESTROY";
        case Host::WM_NCDESTROY: return who + "WM_NCDESTROY";
        case Host::WM_SHOWWINDOW: return who + "WM_SHOWWINDOW " + Num(static_cast<long long>(wParam));
        case Host::WM_SIZE: {
            // The message carries the client size; adding right - left and bottom - top of the
            // margins turns it into the outer size.
            Host::RECT d = Decoration(window);
            return who + "WM_SIZE " + Num(static_cast<long long>(wParam)) + " outer " +
                   Num(Host::LOWORD(static_cast<std::uintptr_t>(lParam)) + d.right - d.left) + "x" +
                   Num(Host::HIWORD(static_cast<std::uintptr_t>(lParam)) + d.bottom - d.top);
        }
        case Host::WM_MOVE: {
            Host::RECT d = Decoration(window);
            // The message carries the client's corner, and the margin's left and top are negative,
            // so adding them steps out to the window's corner: 108 + -8 = 100. The signed macros
            // keep positions left of or above the main screen negative, which LOWORD would not.
            return who + "WM_MOVE outer " + Num(Host::GET_X_LPARAM(lParam) + d.left) + "," +
                   Num(Host::GET_Y_LPARAM(lParam) + d.top);
        }
        case Host::WM_ACTIVATE:
            // Just the low word is the activation state; the high word tells whether the window is
            // minimised and is left out.
            return who + "WM_ACTIVATE " + Num(Host::LOWORD(wParam)) + " other " +
                   NameOf(reinterpret_cast<Host::HWND>(lParam));
        case Host::WM_SETFOCUS: return who + "WM_SETFOCUS from " + NameOf(reinterpret_cast<Host::HWND>(wParam));
        case Host::WM_KILLFOCUS: return who + "WM_KILLFOCUS to " + NameOf(reinterpret_cast<Host::HWND>(wParam));
        case Host::WM_ENABLE: return who + "WM_ENABLE " + Num(static_cast<long long>(wParam));
        case Host::WM_ERASEBKGND: return who + "WM_ERASEBKGND";
        case Host::WM_TIMER: return who + "WM_TIMER " + Num(static_cast<long long>(wParam));
        case Host::WM_COMMAND:
            // No control handle means the command came from a menu or an accelerator, told apart
            // by the high word. With a handle, the same word is the control's notification code.
            if (lParam == 0)
                return who + "WM_COMMAND " + (Host::HIWORD(wParam) == 0 ? "menu " : "accelerator ") +
                       Num(Host::LOWORD(wParam));
            return who + "WM_COMMAND " + Num(Host::LOWORD(wParam)) + " " +
                   CommandName(Host::HIWORD(wParam), Host::LOWORD(wParam));
        case Host::WM_ENTERMENULOOP: return who + "WM_ENTERMENULOOP";
        case Host::WM_EXITMENULOOP: return who + "WM_EXITMENULOOP";
        case Host::WM_INITMENUPOPUP: return who + "WM_INITMENUPOPUP position " + Num(Host::LOWORD(lParam));
        case Host::WM_CLOSE: return who + "WM_CLOSE";
        case Host::WM_SETTEXT: return who + "WM_SETTEXT";
        case Host::WM_CANCELMODE: return who + "WM_CANCELMODE";
        case Host::WM_CAPTURECHANGED: return who + "WM_CAPTURECHANGED";
        case Host::WM_DRAWITEM: {
            // The structure belongs to the sender and is read only while the message is handled.
            // The item's size is logged, not its position.
            const auto* item = reinterpret_cast<const Host::DRAWITEMSTRUCT*>(lParam);
            return who + "WM_DRAWITEM " + Num(item->CtlID) + " action " + Num(item->itemAction) + " state " +
                   Num(item->itemState) + " " + Num(item->rcItem.right - item->rcItem.left) + "x" +
                   Num(item->rcItem.bottom - item->rcItem.top);
        }
        // The empty string tells FrameProc to list the message by number among the unnamed ones.
        default: return "";
    }
}

// Mouse, cursor, icon and frame messages arrive whenever the system likes; they are not part of
// any script.
bool Ignored(Host::UINT message) {
    return message == Host::WM_SETCURSOR || message == Host::WM_MOUSEMOVE || message == Host::WM_GETICON ||
           message == Host::WM_MOUSEACTIVATE || message == Host::WM_GETDLGCODE || message == Host::WM_CTLCOLOREDIT ||
           message == Host::WM_CTLCOLORBTN || message == Host::WM_CTLCOLORSTATIC || message == Host::WM_NOTIFY ||
           message == Host::WM_GETTEXT || message == Host::WM_GETTEXTLENGTH || message == Host::WM_GETFONT;
}

// The line is written before the message is handled, so messages sent during the handling come
// after the one that caused them. WM_PAINT is the exception and writes its line once the paint
// area is known.
Host::LRESULT FrameProc(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    // Creation messages arrive before CreateWindowExW has returned the handle, so the name comes
    // from pending. The check for an existing name keeps a parent that gets messages while its
    // child is being made from being renamed.
    if (!P().pending.empty() && P().names.count(window) == 0) P().names[window] = P().pending;
    if (P().logging && P().names.count(window) != 0 && !Ignored(message) && message != Host::WM_PAINT) {
        std::string line = Describe(window, message, wParam, lParam);
        if (!line.empty()) {
            Note(line);
        } else {
            std::string hex = NameOf(window) + " " + Hex(message, 4);
            auto& other = P().other;
            // Repeats are dropped within a step and the order of first arrival is kept.
            if (std::find(other.begin(), other.end(), hex) == other.end()) other.push_back(hex);
        }
    }
    switch (message) {
        case Host::WM_PAINT: {
            Host::PAINTSTRUCT ps{};
            // BeginPaint also marks the area as painted; without it the system would go on
            // producing WM_PAINT and Settle would not reach its timer. It may send WM_ERASEBKGND,
            // whose line then stands before this message's own.
            Host::HDC dc = Host::BeginPaint(window, &ps);
            Host::RECT client{};
            Host::GetClientRect(window, &client);
            // A full repaint is logged as a word instead of coordinates, so the line does not
            // change with the size of the client area.
            const bool whole = ps.rcPaint.left == 0 && ps.rcPaint.top == 0 && ps.rcPaint.right == client.right &&
                               ps.rcPaint.bottom == client.bottom;
            Note(NameOf(window) + " WM_PAINT erase " + Num(ps.fErase != 0) + " area " +
                 (whole ? std::string("client")
                        : Num(ps.rcPaint.left) + "," + Num(ps.rcPaint.top) + "," + Num(ps.rcPaint.right) + "," +
                              Num(ps.rcPaint.bottom)));
            // One flat colour over the invalid part alone: a region the system failed to
            // invalidate keeps its old pixels and shows in the hash.
            Host::HBRUSH brush = Host::CreateSolidBrush(Host::RGB(40, 90, 160));
            Host::FillRect(dc, &ps.rcPaint, brush);
            Host::DeleteObject(brush);
            Host::EndPaint(window, &ps);
            return 0;
        }
        case Host::WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const Host::DRAWITEMSTRUCT*>(lParam);
            Host::HBRUSH brush = Host::CreateSolidBrush(Host::RGB(200, 30, 30));
            Host::FillRect(item->hDC, &item->rcItem, brush);
            Host::DeleteObject(brush);
            // Tells the system that the item has been drawn.
            return 1;
        }
        case Host::WM_CLOSE: return 0;  // the scripts destroy their windows themselves
        default: return Host::DefWindowProcW(window, message, wParam, lParam);
    }
}

// A procedure of its own keeps the clock's messages away from FrameProc and so out of the log.
Host::LRESULT ClockProc(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    return Host::DefWindowProcW(window, message, wParam, lParam);
}

// Runs the queue until a timer of the probe's own fires: what a step caused has then arrived.
void Settle() {
    Host::SetTimer(P().clock, kSettleTimer, 60, nullptr);
    Host::MSG m{};
    // Windows hands out WM_TIMER when no posted message is waiting, so the timer arrives behind
    // what the step left in the queue. A result of 0 for WM_QUIT or -1 for an error ends the loop
    // as well.
    while (Host::GetMessageW(&m, nullptr, 0, 0) > 0) {
        // All three are compared because a script's own timers may fire here too; those are
        // dispatched like any other message.
        if (m.message == Host::WM_TIMER && m.hwnd == P().clock && m.wParam == kSettleTimer) break;
        Host::TranslateMessage(&m);
        Host::DispatchMessageW(&m);
    }
    // Timers repeat, so it is stopped here; otherwise its ticks would turn up in the next step's
    // message loops.
    Host::KillTimer(P().clock, kSettleTimer);
}

void ClientPixels(Log& log, const std::string& step, Host::HWND window) {
    // Steps that create, hide or destroy the window pass null here, and a window not yet shown has
    // no pixels to read.
    if (window == nullptr || !Host::IsWindow(window) || !Host::IsWindowVisible(window)) return;
    // The corner of the client area both systems have, whatever their decorations leave.
    Host::RECT client{};
    Host::GetClientRect(window, &client);
    Host::HDC dc = Host::GetDC(window);
    // A client of 304 x 201 is hashed as 160 x 120, a smaller one as far as it reaches.
    log.Pixels(step, dc, std::min<int>(client.right, 160), std::min<int>(client.bottom, 120));
    Host::ReleaseDC(window, dc);
}

void Step(Log& log, const std::string& name, Host::HWND shown, const std::function<void()>& action) {
    // Lines left from the step before would otherwise be printed again under this step's name.
    P().lines.clear();
    P().other.clear();
    P().logging = true;
    action();
    // Still inside the logged span, so messages that were posted and not sent directly count
    // towards this step.
    Settle();
    // Switched off before the lines are read and the pixels taken, so nothing is added to the
    // vectors while they are walked.
    P().logging = false;
    log.Line("step " + name);
    for (const std::string& line : P().lines) log.Line("  " + line);
    if (!P().other.empty()) {
        std::string all = "  unnamed:";
        for (const std::string& o : P().other) all += " " + o;
        log.Line(all);
    }
    ClientPixels(log, name, shown);
}

Host::HWND Make(const std::string& name, Host::DWORD exStyle, const char16_t* className, const char16_t* text,
                Host::DWORD style, int x, int y, int width, int height, Host::HWND parent, int id) {
    // Set before the call and cleared right after it, so the name can go just to a window born
    // inside CreateWindowExW.
    P().pending = name;
    Host::HWND w = Host::CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent,
                                         reinterpret_cast<Host::HMENU>(static_cast<std::intptr_t>(id)),
                                         Host::GetModuleHandleW(nullptr), nullptr);
    P().pending.clear();
    // Controls of system classes do not pass through FrameProc, so this is where they get their
    // name. It also replaces a name left by an earlier window if the system reuses the handle. A
    // null handle is returned unnamed.
    if (w != nullptr) P().names[w] = name;
    return w;
}

Host::HWND MakeTop(Log& log, const std::string& name, int x, int y, int width, int height) {
    Host::HWND made = nullptr;
    // Null goes in for the window to hash, because the handle does not exist until the action has
    // run; it is created without WS_VISIBLE anyway.
    Step(log, "create " + name, nullptr, [&] {
        made = Make(name, 0, kFrameClass, u"Witness", Host::WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr, 0);
    });
    return made;
}

std::string Rects(Host::HWND window) {
    Host::RECT w{}, c{};
    Host::GetWindowRect(window, &w);
    Host::GetClientRect(window, &c);
    Host::RECT d = Decoration(window);
    // Both halves describe the outer size, once as reported and once added up from the client
    // area, so they agree when the margins are as reckoned.
    return "window " + Num(w.left) + "," + Num(w.top) + " " + Num(w.right - w.left) + "x" + Num(w.bottom - w.top) +
           " client+decoration " + Num(c.right + d.right - d.left) + "x" + Num(c.bottom + d.bottom - d.top);
}

void TopLevelScript(Log& log) {
    if (!log.Scenario("msg.toplevel")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    log.Line(Rects(top));
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    // Settling after the show has already run the queue, so UpdateWindow paints only if something
    // is still invalid.
    Step(log, "update", top, [&] { Host::UpdateWindow(top); });
    Step(log, "invalidate", top, [&] { Host::InvalidateRect(top, nullptr, 1); });
    Step(log, "move", top, [&] { Host::MoveWindow(top, 140, 90, 320, 240, 1); });
    log.Line(Rects(top));
    Step(log, "size", top,
         [&] { Host::SetWindowPos(top, nullptr, 0, 0, 360, 260, Host::SWP_NOMOVE | Host::SWP_NOZORDER); });
    Step(log, "move and size", top, [&] { Host::SetWindowPos(top, nullptr, 120, 70, 300, 220, Host::SWP_NOZORDER); });
    // Repeats the call before it exactly, to log which messages still come when neither place nor
    // size changes.
    Step(log, "same place", top, [&] { Host::SetWindowPos(top, nullptr, 120, 70, 300, 220, Host::SWP_NOZORDER); });
    log.Line(Rects(top));
    Step(log, "disable", top, [&] { Host::EnableWindow(top, 0); });
    Step(log, "enable", top, [&] { Host::EnableWindow(top, 1); });
    Step(log, "hide", nullptr, [&] { Host::ShowWindow(top, Host::SW_HIDE); });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
    log.Line(std::string("gone ") + (Host::IsWindow(top) ? "no" : "yes"));
}

void ActivationScript(Log& log) {
    if (!log.Scenario("msg.activation")) return;
    Host::HWND first = MakeTop(log, "first", 60, 60, 240, 180);
    Host::HWND second = MakeTop(log, "second", 400, 60, 240, 180);
    Step(log, "show first", first, [&] { Host::ShowWindow(first, Host::SW_SHOW); });
    // The hash stays with the first window through this script. The second starts at x = 400, past
    // the first one's right edge at 300, so neither covers the other.
    Step(log, "show second", first, [&] { Host::ShowWindow(second, Host::SW_SHOW); });
    log.Line("active " + NameOf(Host::GetActiveWindow()) + " focus " + NameOf(Host::GetFocus()));
    Step(log, "activate first", first, [&] { Host::SetActiveWindow(first); });
    log.Line("active " + NameOf(Host::GetActiveWindow()) + " focus " + NameOf(Host::GetFocus()));
    // The second window is not active at this point, and giving a top-level window the focus
    // activates it too, so the lines show both changes.
    Step(log, "focus second", first, [&] { Host::SetFocus(second); });
    log.Line("active " + NameOf(Host::GetActiveWindow()) + " focus " + NameOf(Host::GetFocus()));
    // The window being destroyed is the active one, so the system has to pick a successor; the
    // line after it tells which.
    Step(log, "destroy second", first, [&] { Host::DestroyWindow(second); });
    log.Line("active " + NameOf(Host::GetActiveWindow()) + " focus " + NameOf(Host::GetFocus()));
    Step(log, "destroy first", nullptr, [&] { Host::DestroyWindow(first); });
}

void ChildScript(Log& log) {
    if (!log.Scenario("msg.children")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    Host::HWND one = nullptr;
    Host::HWND two = nullptr;
    Step(log, "create children", top, [&] {
        one = Make("one", 0, kFrameClass, u"", Host::WS_CHILD | Host::WS_VISIBLE, 10, 10, 80, 50, top, 1);
        // Made without WS_VISIBLE, unlike the first child, so showing it can be a step of its own.
        two = Make("two", 0, kFrameClass, u"", Host::WS_CHILD, 100, 10, 80, 50, top, 2);
    });
    Step(log, "show two", top, [&] { Host::ShowWindow(two, Host::SW_SHOW); });
    Step(log, "move one", top, [&] { Host::MoveWindow(one, 20, 70, 90, 40, 1); });
    Step(log, "size two", top,
         [&] { Host::SetWindowPos(two, nullptr, 0, 0, 60, 30, Host::SWP_NOMOVE | Host::SWP_NOZORDER); });
    Host::RECT r{};
    Host::GetWindowRect(one, &r);
    Host::POINT corner{r.left, r.top};
    // GetWindowRect answers in screen coordinates, even for a child. Converted to the parent's
    // client area, the corner should be the 20,70 given to MoveWindow, whatever the parent's
    // borders are.
    Host::ScreenToClient(top, &corner);
    log.Line("one at " + Num(corner.x) + "," + Num(corner.y) + " " + Num(r.right - r.left) + "x" +
             Num(r.bottom - r.top) + " parent " + NameOf(Host::GetParent(one)));
    Step(log, "focus one", top, [&] { Host::SetFocus(one); });
    Step(log, "focus two", top, [&] { Host::SetFocus(two); });
    // The child being disabled holds the focus, and the line below records where the focus is
    // afterwards.
    Step(log, "disable two", top, [&] { Host::EnableWindow(two, 0); });
    log.Line("focus " + NameOf(Host::GetFocus()));
    Step(log, "hide one", top, [&] { Host::ShowWindow(one, Host::SW_HIDE); });
    Step(log, "window DC bitmap", top, [&] {
        Host::HDC dc = Host::GetDC(top);
        // A window's DC has the depth of the screen, whereas a new memory DC counts as monochrome.
        Host::HBITMAP b = Host::CreateCompatibleBitmap(dc, 9, 4);
        Host::BITMAP info{};
        Host::GetObjectW(b, sizeof info, &info);
        Host::ReleaseDC(top, dc);
        Host::DeleteObject(b);
        Note("CreateCompatibleBitmap on the window's DC: bits " + Num(info.bmBitsPixel));
    });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
    // Just the parent was destroyed; the children have to go with it.
    log.Line(std::string("children gone ") + (!Host::IsWindow(one) && !Host::IsWindow(two) ? "yes" : "no"));
}

// A timer procedure receives no pointer of the caller's, so the count is kept outside the
// functions.
int g_procTicks = 0;
void CountingTimerProc(Host::HWND window, Host::UINT, Host::UINT_PTR id, Host::DWORD) {
    ++g_procTicks;
    Note(NameOf(window) + " timer procedure " + Num(static_cast<long long>(id)));
    // Stops its own timer on the second tick, which is also the count TimerScript's loop waits
    // for.
    if (g_procTicks == 2) Host::KillTimer(window, id);
}

void WaitForTicks(Host::HWND window, Host::UINT_PTR id, int ticks) {
    Host::MSG m{};
    int seen = 0;
    // The count is tested first, so after the last tick the loop does not block waiting for one
    // more message.
    while (seen < ticks && Host::GetMessageW(&m, nullptr, 0, 0) > 0) {
        // A zero lParam means a timer without a procedure. The tick is still dispatched, so
        // FrameProc logs it as WM_TIMER.
        if (m.message == Host::WM_TIMER && m.hwnd == window && m.wParam == id && m.lParam == 0) ++seen;
        Host::TranslateMessage(&m);
        Host::DispatchMessageW(&m);
    }
}

void TimerScript(Log& log) {
    if (!log.Scenario("msg.timers")) return;
    // This window is not shown, so the steps below hash nothing.
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Step(log, "three ticks", nullptr, [&] {
        Note("SetTimer " + Num(static_cast<long long>(Host::SetTimer(top, 7, 30, nullptr))));
        WaitForTicks(top, 7, 3);
        Note("KillTimer " + Num(Host::KillTimer(top, 7)));
    });
    // The timer is already gone, so this logs what KillTimer answers for an id it does not know.
    Step(log, "killed twice", nullptr, [&] { Note("KillTimer " + Num(Host::KillTimer(top, 7))); });
    Step(log, "timer procedure", nullptr, [&] {
        g_procTicks = 0;
        // DispatchMessageW calls the procedure directly, so these ticks appear through its Note
        // and not as WM_TIMER lines from FrameProc.
        Host::SetTimer(top, 8, 20, &CountingTimerProc);
        Host::MSG m{};
        while (g_procTicks < 2 && Host::GetMessageW(&m, nullptr, 0, 0) > 0) {
            Host::TranslateMessage(&m);
            Host::DispatchMessageW(&m);
        }
    });
    Step(log, "a posted message peeked", nullptr, [&] {
        Host::PostMessageW(top, Host::WM_USER + 1, 0, 0);
        Host::MSG m{};
        // Peeking does not wait, and the message it removes is not dispatched, so FrameProc does
        // not see it and the note is its one trace.
        bool got = Host::PeekMessageW(&m, nullptr, 0, 0, Host::PM_REMOVE);
        Note(std::string("peeked ") + (got ? "message " + Hex(m.message, 4) : "nothing"));
    });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
}

void EditScript(Log& log) {
    if (!log.Scenario("msg.edit")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    Host::HWND edit = nullptr;
    Step(log, "create edit", top, [&] {
        edit = Make("edit", 0, u"edit", u"", Host::WS_CHILD | Host::WS_VISIBLE | Host::ES_AUTOHSCROLL, 10, 10, 150, 24,
                    top, kEditId);
    });
    Step(log, "focus edit", top, [&] { Host::SetFocus(edit); });
    Step(log, "set text", top, [&] { Host::SetWindowTextW(edit, u"Mario"); });
    // Sent straight to the control, so no keyboard state or translation takes part; the 1 is the
    // repeat count.
    Step(log, "typed character", top, [&] { Host::SendMessageW(edit, Host::WM_CHAR, 'x', 1); });
    Step(log, "limit reached", top, [&] {
        // "Mario" and the x make six units, so y fills the limit of seven and z is one too many.
        Host::SendMessageW(edit, Host::EM_LIMITTEXT, 7, 0);
        Host::SendMessageW(edit, Host::WM_CHAR, 'y', 1);
        Host::SendMessageW(edit, Host::WM_CHAR, 'z', 1);
    });
    char16_t text[32] = {};
    Host::GetWindowTextW(edit, text, 32);
    // The length should be 7. The first unit tells where typing went in: 77 if the M still leads,
    // 120 if the x was put before it.
    log.Line("text length " + Num(Host::GetWindowTextLengthW(edit)) + " first " + Num(text[0]));
    Step(log, "focus parent", top, [&] { Host::SetFocus(top); });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
}

void ButtonScript(Log& log) {
    if (!log.Scenario("msg.buttons")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    Host::HWND edit = nullptr;
    Host::HWND button = nullptr;
    Host::HWND drawn = nullptr;
    // The ids matter: kEditId makes CommandName read a code as an edit notification, and codes
    // from both buttons are read as button ones.
    Step(log, "create controls", top, [&] {
        edit = Make("edit", 0, u"edit", u"", Host::WS_CHILD | Host::WS_VISIBLE, 10, 10, 120, 24, top, kEditId);
        button = Make("button", 0, u"Button", u"OK", Host::WS_CHILD | Host::WS_VISIBLE | Host::BS_PUSHBUTTON, 10, 50,
                      80, 26, top, kButtonId);
        drawn = Make("drawn", 0, u"Button", u"", Host::WS_CHILD | Host::WS_VISIBLE | Host::BS_OWNERDRAW, 100, 50, 60,
                     26, top, kOwnerDrawnId);
    });
    Step(log, "focus edit", top, [&] { Host::SetFocus(edit); });
    // SendMessageW returns after the click has been handled, so the resulting WM_COMMAND falls
    // within this step. The focus logged next shows whether the click moved it away from the edit.
    Step(log, "BM_CLICK", top, [&] { Host::SendMessageW(button, Host::BM_CLICK, 0, 0); });
    log.Line("focus " + NameOf(Host::GetFocus()));
    // The parent draws this button: its looks come from FrameProc's answer to WM_DRAWITEM, whose
    // lines show the action and state asked for.
    Step(log, "BM_CLICK owner-drawn", top, [&] { Host::SendMessageW(drawn, Host::BM_CLICK, 0, 0); });
    log.Line("focus " + NameOf(Host::GetFocus()));
    Step(log, "disable button", top, [&] { Host::EnableWindow(button, 0); });
    Step(log, "BM_CLICK disabled", top, [&] { Host::SendMessageW(button, Host::BM_CLICK, 0, 0); });
    Step(log, "focus owner-drawn", top, [&] { Host::SetFocus(drawn); });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
}

void CancelMenuProc(Host::HWND window, Host::UINT, Host::UINT_PTR id, Host::DWORD) {
    // Stopped before anything else, or it could fire again while the menu is closing.
    Host::KillTimer(window, id);
    Note("timer in the menu: cancel");
    // Goes through FrameProc, which logs it, and on to the default procedure, which ends the menu.
    Host::SendMessageW(window, Host::WM_CANCELMODE, 0, 0);
}

void MenuScript(Log& log) {
    if (!log.Scenario("msg.menu")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Host::HMENU bar = Host::CreateMenu();
    Host::HMENU file = Host::CreatePopupMenu();
    Host::AppendMenuW(file, Host::MF_STRING, 40, u"&Esci");
    // Appending makes the popup part of the bar, and SetMenu below ties the bar to the window, so
    // destroying the window frees both and there is no DestroyMenu here.
    Host::AppendMenuW(bar, Host::MF_POPUP, reinterpret_cast<Host::UINT_PTR>(file), u"&File");
    Step(log, "set menu", nullptr, [&] { Host::SetMenu(top, bar); });
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    log.Line(Rects(top));
    Step(log, "open by its letter and cancel", top, [&] {
        // Has to be set before the menu opens: the call below does not return until the menu is
        // closed, and the menu's own loop still dispatches timers.
        Host::SetTimer(top, 30, 50, &CancelMenuProc);
        // The letter matches the one marked in "&File", which opens that popup as if it had been
        // typed with Alt.
        Host::SendMessageW(top, Host::WM_SYSCOMMAND, Host::SC_KEYMENU, 'f');
    });
    Step(log, "check item", top, [&] {
        // Item 40 sits in the popup, but a search by command also looks into submenus, so the
        // bar's handle will do. The call answers with the state before the change; the next line
        // reads the state after it.
        Note("CheckMenuItem " +
             Num(static_cast<long long>(Host::CheckMenuItem(bar, 40, Host::MF_BYCOMMAND | Host::MF_CHECKED))));
        Note("state " + Hex(Host::GetMenuState(bar, 40, Host::MF_BYCOMMAND), 4));
    });
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
}

void CloseBoxProc(Host::HWND window, Host::UINT, Host::UINT_PTR id, Host::DWORD) {
    // Stopped at once, so it cannot fire a second time while the box is closing.
    Host::KillTimer(window, id);
    // MessageBoxW runs its own loop and the box is then the active window, which is how it is
    // found without a handle.
    Host::HWND box = Host::GetActiveWindow();
    Note(std::string("timer in the box: the active window is ") + (box == window ? "the owner" : NameOf(box)) +
         ", the owner is " + (Host::IsWindowEnabled(window) ? "enabled" : "disabled"));
    // The owner is left out because FrameProc swallows WM_CLOSE, so sending it there would not
    // close anything.
    if (box != nullptr && box != window) Host::SendMessageW(box, Host::WM_CLOSE, 0, 0);
}

void MessageBoxScript(Log& log) {
    if (!log.Scenario("msg.messagebox")) return;
    Host::HWND top = MakeTop(log, "top", 100, 80, 320, 240);
    Step(log, "show", top, [&] { Host::ShowWindow(top, Host::SW_SHOW); });
    Step(log, "box closed by a timer", top, [&] {
        // Started beforehand, because MessageBoxW returns only when the box is closed; its loop
        // dispatches the timer.
        Host::SetTimer(top, 31, 100, &CloseBoxProc);
        int answer = Host::MessageBoxW(top, u"Immagine corrotta", u"Tobbel", Host::MB_OK | Host::MB_ICONERROR);
        Note("MessageBoxW " + Num(answer));
    });
    // Shows whether activation and focus came back to the owner after it was enabled again.
    log.Line("active " + NameOf(Host::GetActiveWindow()) + " focus " + NameOf(Host::GetFocus()));
    Step(log, "destroy", nullptr, [&] { Host::DestroyWindow(top); });
}

bool RegisterClasses() {
    Host::WNDCLASSW frame{};
    frame.lpfnWndProc = &FrameProc;
    frame.hInstance = Host::GetModuleHandleW(nullptr);
    frame.hCursor = Host::LoadCursorW(nullptr, Host::IDC_ARROW);
    // The system colour index plus one again stands for a brush. It is what the default
    // WM_ERASEBKGND handling paints before FrameProc fills the area.
    frame.hbrBackground = reinterpret_cast<Host::HBRUSH>(static_cast<std::uintptr_t>(Host::COLOR_BTNFACE + 1));
    frame.lpszClassName = W(kFrameClass);
    Host::WNDCLASSW clock{};
    clock.lpfnWndProc = &ClockProc;
    clock.hInstance = frame.hInstance;
    clock.lpszClassName = W(kClockClass);
    // Registering a name that already exists fails, so this works once per process.
    if (Host::RegisterClassW(&frame) == 0 || Host::RegisterClassW(&clock) == 0) return false;
    // Without WS_VISIBLE it stays off the screen and needs no painting; it is there to own a
    // timer.
    P().clock = Host::CreateWindowExW(0, kClockClass, u"", Host::WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      frame.hInstance, nullptr);
    return P().clock != nullptr;
}

}  // namespace

void RunMessageScripts(Log& log) {
    Host::INITCOMMONCONTROLSEX init{};
    // Windows reads the structure by this size, so it has to be set before the call.
    init.dwSize = sizeof init;
    init.dwICC = Host::ICC_WIN95_CLASSES;
    Host::InitCommonControlsEx(&init);
    // Without the classes no window could be made, and without the clock Settle would have no
    // timer to wait for, so no script is started.
    if (!RegisterClasses()) {
        std::fprintf(stderr, "witness_probe: the window classes cannot be registered\n");
        return;
    }
    // A script destroys its top-level windows before it returns, so the next one does not get
    // activation or focus messages from them.
    TopLevelScript(log);
    ActivationScript(log);
    ChildScript(log);
    TimerScript(log);
    EditScript(log);
    ButtonScript(log);
    MenuScript(log);
    MessageBoxScript(log);
}

}  // namespace Witness
