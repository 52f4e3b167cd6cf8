// Keyboard and mouse input from the display, text input, capture, mouse tracking and hot keys.
#include <algorithm>
#include <cstdlib>

#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// A keyboard scan code with its extended mark, which end up in bits 16 to 23 and bit 24 of a key
// message's lParam. Code 0 stands for a key that ScanCodeOf does not know.
struct Scan {
    int code;
    bool extended;
};

// Finds the scan code for a virtual key. A side of 2 means the right-hand key of a pair; any other
// value gives the left-hand one.
Scan ScanCodeOf(int vk, int side) {
    static const char letters[] =
        "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 'A' && vk <= 'Z') return {static_cast<unsigned char>(letters[vk - 'A']), false};
    if (vk >= '1' && vk <= '9') return {vk - '1' + 0x02, false};
    if (vk == '0') return {0x0B, false};
    // F1 to F10 follow each other, so F3 is 0x3B + 2 = 0x3D. F11 and F12 lie elsewhere and are
    // handled below.
    if (vk >= VK_F1 && vk <= VK_F1 + 9) return {0x3B + (vk - VK_F1), false};
    switch (vk) {
        case VK_F1 + 10: return {0x57, false};
        case VK_F12: return {0x58, false};
        case VK_ESCAPE: return {0x01, false};
        case VK_BACK: return {0x0E, false};
        case VK_TAB: return {0x0F, false};
        case VK_RETURN: return {0x1C, false};
        case VK_SPACE: return {0x39, false};
        // The right Shift has a code of its own, while the right Ctrl and Alt share the left one's
        // code and differ by the extended mark.
        case VK_SHIFT: return {side == 2 ? 0x36 : 0x2A, false};
        case VK_CONTROL: return {0x1D, side == 2};
        case VK_MENU: return {0x38, side == 2};
        case VK_HOME: return {0x47, true};
        case VK_UP: return {0x48, true};
        case VK_PRIOR: return {0x49, true};
        case VK_LEFT: return {0x4B, true};
        case VK_RIGHT: return {0x4D, true};
        case VK_END: return {0x4F, true};
        case VK_DOWN: return {0x50, true};
        case VK_NEXT: return {0x51, true};
        case VK_INSERT: return {0x52, true};
        case VK_DELETE: return {0x53, true};
        default: return {0, false};
    }
}

// Records a key in the state that follows the display events directly. Shift, Ctrl and Alt are
// entered twice, under the general code and under that of their side, as readers ask for either.
void SetAsync(int vk, int side, bool down) {
    BYTE* keys = System().asyncKeys;
    auto set = [&](int code) {
        if (code < 0 || code > 255) return;
        if (down)
            keys[code] |= 0x80;
        else
            keys[code] &= static_cast<BYTE>(~0x80);
    };
    set(vk);
    if (vk == VK_SHIFT) set(side == 2 ? VK_RSHIFT : VK_LSHIFT);
    if (vk == VK_CONTROL) set(side == 2 ? VK_RCONTROL : VK_LCONTROL);
    if (vk == VK_MENU) set(side == 2 ? VK_RMENU : VK_LMENU);
}

// The index is not checked, so vk must be from 0 to 255.
bool AsyncDown(int vk) { return (System().asyncKeys[vk] & 0x80) != 0; }

Window* TopLevelByDisplay(std::uint32_t id) {
    // Windows not yet on the display all have the id 0, so without this test the first of them
    // would be found.
    if (id == 0) return nullptr;
    for (auto& [h, w] : System().windows) {
        if (!w->IsChild() && w->displayId == id) return w.get();
    }
    return nullptr;
}

// Keys go to the focus window, or to the active window when nothing has the focus.
HWND KeyTarget() {
    WindowSystem& sys = System();
    if (Find(sys.focus) != nullptr) return sys.focus;
    if (Find(sys.active) != nullptr) return sys.active;
    return nullptr;
}

UINT CurrentModifiers() {
    UINT m = 0;
    if (AsyncDown(VK_MENU)) m |= MOD_ALT;
    if (AsyncDown(VK_CONTROL)) m |= MOD_CONTROL;
    if (AsyncDown(VK_SHIFT)) m |= MOD_SHIFT;
    if (AsyncDown(VK_LWIN) || AsyncDown(VK_RWIN)) m |= MOD_WIN;
    return m;
}

// HandleMouse updates the button state before calling this, so a press carries its own button and
// a release no longer does.
WPARAM MouseKeys() {
    WPARAM k = 0;
    if (AsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
    if (AsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
    if (AsyncDown(VK_MBUTTON)) k |= MK_MBUTTON;
    if (AsyncDown(VK_SHIFT)) k |= MK_SHIFT;
    if (AsyncDown(VK_CONTROL)) k |= MK_CONTROL;
    return k;
}

// Queues the message instead of calling the window procedure, stamped with the present time and
// pointer position.
void PostTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(MonotonicMs());
    m.pt = System().pointer;
    Post(m);
}

// Called with the window now under the pointer. A tracked window that differs gets one
// WM_MOUSELEAVE, and the request is used up; a hover request on it stays alive.
void EndLeaveTracking(HWND target) {
    Tracking& t = System().tracking;
    if (t.window == nullptr || !t.leave || t.window == target) return;
    HWND left = t.window;
    t.leave = false;
    if (!t.hover) t = Tracking{};
    PostTo(left, WM_MOUSELEAVE, 0, 0);
}

// The menu's own loop takes the keys it uses from the queue, so the key state that GetKeyState
// answers follows them: the Alt of Alt+F, let go while the pull-down is open, is up afterwards
// (it stayed down, and Ctrl+Q and Ctrl+V read as Ctrl+Alt). An Alt pressed to close the menu
// opens no bar when it is let go.
void KeyTakenByMenu(int vk, int side, bool down) {
    WindowSystem& sys = System();
    BYTE* keys = sys.syncKeys;
    auto set = [&](int code) {
        if (down) {
            // The toggle bit flips when the key goes from up to down, not on repeats: 0x00 becomes
            // 0x81, stays 0x81 while held, is 0x01 after release and 0x80 at the next press.
            if ((keys[code] & 0x80) == 0) keys[code] ^= 0x01;
            keys[code] |= 0x80;
        } else {
            keys[code] &= static_cast<BYTE>(~0x80);
        }
    };
    // The range must be checked here, because set uses the code as an index without looking.
    if (vk <= 0 || vk > 255) return;
    set(vk);
    if (vk == VK_SHIFT) set(side == 2 ? VK_RSHIFT : VK_LSHIFT);
    if (vk == VK_CONTROL) set(side == 2 ? VK_RCONTROL : VK_LCONTROL);
    if (vk == VK_MENU) set(side == 2 ? VK_RMENU : VK_LMENU);
    if (down) sys.altAlone = false;
}

// A key passes through stages that may each use it up: the display's own keys, an open menu, the
// hot keys, and last the message to the window. The key state and altAlone are updated before
// these, so they stay right for keys that never become a message.
void HandleKey(const DisplayEvent& e, bool down) {
    WindowSystem& sys = System();
    SetAsync(e.vk, e.side, down);
    if (down) {
        // Pressing Alt starts a possible lone Alt, and any other key ends it. A repeat of Alt
        // changes nothing, so Alt held after Alt+F does not count as alone again.
        if (e.vk != VK_MENU)
            sys.altAlone = false;
        else if (!e.repeat)
            sys.altAlone = true;
    }
    // Must be read before the next line clears the mark.
    bool alone = !down && e.vk == VK_MENU && sys.altAlone;
    if (!down && e.vk == VK_MENU) sys.altAlone = false;
    if (HandleDisplayKey(e.vk, down, e.repeat)) return;
    if (MenuIsActive()) {
        MenuHandleKey(e.vk, e.ch, down);
        KeyTakenByMenu(e.vk, e.side, down);
        return;
    }
    HWND target = KeyTarget();
    if (!AcceptsInput(Find(target))) return;
    if (down) {
        UINT mods = CurrentModifiers();
        for (const HotKey& k : sys.hotKeys) {
            // The modifiers must match exactly, so a hot key on Ctrl does not fire with
            // Ctrl+Shift. MOD_NOREPEAT is no key and is left out of the comparison; a held key
            // with that flag goes on as an ordinary key message.
            if (k.vk == static_cast<UINT>(e.vk) && (k.modifiers & ~MOD_NOREPEAT) == mods &&
                !(e.repeat && (k.modifiers & MOD_NOREPEAT) != 0)) {
                PostTo(k.window, WM_HOTKEY, static_cast<WPARAM>(k.id), MAKELPARAM(mods & ~MOD_WIN, e.vk));
                return;
            }
        }
    }
    // When Alt is let go, SetAsync has already marked it as up, so the key itself has to be
    // checked as well.
    bool alt = AsyncDown(VK_MENU) || (!down && e.vk == VK_MENU);
    bool ctrl = AsyncDown(VK_CONTROL);
    UINT message;
    if (e.vk == VK_MENU)
        message = down ? WM_KEYDOWN : WM_KEYUP;
    else if (e.vk == VK_F10 || (alt && !ctrl))
        message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    else
        message = down ? WM_KEYDOWN : WM_KEYUP;
    Scan scan = ScanCodeOf(e.vk, e.side);
    // Bits 0 to 15 are a repeat count of 1. Bit 29 tells that Alt is down, bit 30 that the key was
    // down before, bit 31 that it is being let go. Pressing Escape gives 0x00010001 and letting it
    // go 0xC0010001.
    LPARAM lp = 1 | (static_cast<LPARAM>(scan.code & 0xFF) << 16) | (scan.extended ? LPARAM{1} << 24 : 0);
    if (alt && e.vk != VK_MENU) lp |= LPARAM{1} << 29;
    if (e.vk == VK_MENU && down) lp |= LPARAM{1} << 29;
    if (down && e.repeat) lp |= LPARAM{1} << 30;
    if (!down) lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    // Tells the receiver that Alt went down and up with no other key or mouse press between.
    if (alone) lp |= kAltAloneFlag;
    if (down) {
        // What TranslateMessage makes of the key: Alt+key by its character (menu mnemonics);
        // a plain key its character while text input is off (with it on, the text comes apart).
        bool textInput = sys.textInputOwner != nullptr;
        char16_t ch = 0;
        if (message == WM_SYSKEYDOWN)
            ch = e.ch;
        else if (message == WM_KEYDOWN && !ctrl && !textInput)
            ch = e.ch;
        // A 0 is stored as well, so a press without a character does not leave that of an earlier
        // press behind.
        sys.keyChars[e.vk & 0xFF] = ch;
    }
    PostTo(target, message, static_cast<WPARAM>(e.vk), lp);
}

void HandleText(const DisplayEvent& e) {
    if (MenuIsActive()) return;
    // Left Alt makes menu keys, not text.
    if (AsyncDown(VK_LMENU)) return;
    // Ctrl alone gives no text, but Ctrl with the right Alt passes, as that pair is how AltGr
    // arrives.
    if (AsyncDown(VK_CONTROL) && !AsyncDown(VK_MENU)) return;
    HWND target = KeyTarget();
    if (!AcceptsInput(Find(target))) return;
    for (char16_t c : e.text) {
        // Both halves of a surrogate pair are skipped, so such a character gives no message at all
        // instead of two broken ones.
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // characters beyond the basic plane
        if (c == 0) continue;
        PostTo(target, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
}

// The focus leaves the program: every key still down is let go with a key-up to the window that
// had the keyboard, as the real one will go to another program.
void ReleaseHeldKeys(HWND target) {
    WindowSystem& sys = System();
    auto mouseButton = [](int vk) {
        return vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON || vk == 5 || vk == 6;
    };
    for (int vk = 1; vk < 256; ++vk) {
        // The sided codes are skipped because the general Shift, Ctrl and Alt stand for them;
        // otherwise one key would send two key-ups.
        if (!AsyncDown(vk) || mouseButton(vk) || (vk >= VK_LSHIFT && vk <= VK_RMENU)) continue;
        int side = 0;
        // The side has to be found before SetAsync clears the key.
        if (vk == VK_SHIFT) side = AsyncDown(VK_RSHIFT) ? 2 : 1;
        if (vk == VK_CONTROL) side = AsyncDown(VK_RCONTROL) ? 2 : 1;
        if (vk == VK_MENU) side = AsyncDown(VK_RMENU) ? 2 : 1;
        SetAsync(vk, side, false);
        // With no window to tell, the state is still cleared.
        if (Find(target) == nullptr) continue;
        Scan scan = ScanCodeOf(vk, side);
        LPARAM lp = 1 | (static_cast<LPARAM>(scan.code & 0xFF) << 16) | (scan.extended ? LPARAM{1} << 24 : 0);
        lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
        PostTo(target, WM_KEYUP, static_cast<WPARAM>(vk), lp);
    }
    // Clears what the loop passed over, such as mouse buttons, for which no button-up message is
    // sent.
    std::fill(std::begin(sys.asyncKeys), std::end(sys.asyncKeys), BYTE{0});
    sys.altAlone = false;
}

// Finds the window for a mouse event, ends leave tracking elsewhere, then turns the event into a
// message in that window's client coordinates. The button state and the pointer are stored first,
// so they are right even if a menu or a blocked window ends the work early.
void HandleMouse(const DisplayEvent& e) {
    WindowSystem& sys = System();
    Window* top = TopLevelByDisplay(e.window);
    if (top == nullptr) return;
    using K = DisplayEvent::Kind;
    // The bars around scaled content are no part of it: a click there goes nowhere.
    if (e.outside && (e.kind == K::MouseDown || e.kind == K::MouseWheel)) return;
    // The position is relative to this display window; GetCursorPos needs both to work out a
    // screen position.
    sys.pointerDisplay = e.window;
    sys.pointer = POINT{e.x, e.y};
    if (e.kind == K::MouseDown) {
        sys.altAlone = false;
        int vk = e.button == 1 ? VK_RBUTTON : e.button == 2 ? VK_MBUTTON : VK_LBUTTON;
        SetAsync(vk, 0, true);
    } else if (e.kind == K::MouseUp) {
        int vk = e.button == 1 ? VK_RBUTTON : e.button == 2 ? VK_MBUTTON : VK_LBUTTON;
        SetAsync(vk, 0, false);
    }
    if (MenuHandleMouse(top, e)) return;
    HWND topHandle = top->handle;
    int cx = e.x;
    // The menu bar lies above the client area: with a bar 20 high, y = 15 gives -5 and hits no
    // child.
    int cy = e.y - top->MenuHeight();
    HWND target = nullptr;
    // A captured mouse goes to its window wherever the pointer is, so the coordinates worked out
    // below may be negative or past its edges.
    if (Find(sys.capture) != nullptr) {
        target = sys.capture;
    } else if (cx >= 0 && cy >= 0 && cx < top->clientWidth && cy < top->clientHeight && top->Visible()) {
        target = ChildWindowFromPoint(topHandle, POINT{cx, cy});
        Window* h = Find(target);
        while (h != nullptr && h->IsChild() && !h->Enabled()) h = Find(h->parent);
        target = h != nullptr ? h->handle : nullptr;
    }
    // Comes before the new message is posted, so the old window hears of the leaving first.
    EndLeaveTracking(target);
    sys.pointerWindow = target;
    Window* tw = Find(target);
    if (tw == nullptr) return;
    if (!AcceptsInput(tw)) {
        // A click on a blocked window brings forward the window that blocks it; moves and releases
        // are dropped quietly.
        if (e.kind == K::MouseDown) RaiseBlocking(TopLevelOf(tw));
        return;
    }
    // Capture can belong to another top-level window: map through the screen.
    POINT screen = ClientOriginOnScreen(top);
    screen.x += cx;
    screen.y += cy;
    POINT origin = ClientOriginOnScreen(tw);
    int lx = screen.x - origin.x;
    int ly = screen.y - origin.y;
    Tracking& tr = sys.tracking;
    std::uint64_t now = MonotonicMs();
    if (tr.window == target && tr.hover) {
        // Small trembling does not restart the hover time: a shift of 2 is ignored, one of 3 sets
        // a new origin and a new due time.
        if (std::abs(e.x - tr.hoverOrigin.x) > 2 || std::abs(e.y - tr.hoverOrigin.y) > 2) {
            tr.hoverOrigin = sys.pointer;
            tr.hoverDue = now + tr.hoverTime;
        }
    }
    LPARAM at = MAKELPARAM(lx, ly);
    switch (e.kind) {
        case K::MouseMove:
            SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            // WM_SETCURSOR was sent directly, and its handler may have destroyed the target.
            if (Find(target) != nullptr) PostTo(target, WM_MOUSEMOVE, MouseKeys(), at);
            break;
        case K::MouseDown: {
            Window* owner = TopLevelOf(tw);
            // The window is activated before the press is posted, so by the time the press is
            // handled the activation messages are done. They may also have destroyed the target.
            if (owner != nullptr && sys.active != owner->handle && Activatable(owner, nullptr)) {
                Activate(owner->handle, true);
                if (Find(target) == nullptr) return;
            }
            UINT downMsg = e.button == 1 ? WM_RBUTTONDOWN : e.button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
            SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, downMsg));
            tw = Find(target);
            if (tw == nullptr) return;
            bool dbl = false;
            // A double click needs a class that asked for it, the same window and button, at most
            // GetDoubleClickTime between the presses and at most 4 pixels of shift each way.
            if ((tw->windowClass->style & CS_DBLCLKS) != 0 && sys.lastDownWindow == target &&
                sys.lastDownButton == e.button && now - sys.lastDownTime <= GetDoubleClickTime() &&
                std::abs(lx - sys.lastDownPoint.x) <= 4 && std::abs(ly - sys.lastDownPoint.y) <= 4) {
                dbl = true;
            }
            if (dbl) {
                // Forgetting the first press makes a third quick click an ordinary one, not a
                // second double click.
                sys.lastDownWindow = nullptr;
                downMsg = e.button == 1 ? WM_RBUTTONDBLCLK : e.button == 2 ? WM_MBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            } else {
                sys.lastDownWindow = target;
                sys.lastDownButton = e.button;
                sys.lastDownTime = now;
                sys.lastDownPoint = POINT{lx, ly};
            }
            PostTo(target, downMsg, MouseKeys(), at);
            break;
        }
        case K::MouseUp: {
            UINT upMsg = e.button == 1 ? WM_RBUTTONUP : e.button == 2 ? WM_MBUTTONUP : WM_LBUTTONUP;
            PostTo(target, upMsg, MouseKeys(), at);
            break;
        }
        case K::MouseWheel: {
            // The wheel goes to the focus window even when the pointer is over another one.
            HWND wheelTarget = Find(sys.focus) != nullptr ? sys.focus : target;
            // One wheel step counts 120, so two steps up give 240. The position is in screen
            // coordinates here, unlike in the other mouse messages.
            PostTo(wheelTarget, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeys()), e.wheel * 120),
                   MAKELPARAM(screen.x, screen.y));
            break;
        }
        default: break;
    }
}

}  // namespace

// Sets the keyboard and button state back to nothing held. Text input is ended too, unless its
// owner still exists.
void ResetInput() {
    WindowSystem& sys = System();
    std::fill(std::begin(sys.syncKeys), std::end(sys.syncKeys), BYTE{0});
    std::fill(std::begin(sys.asyncKeys), std::end(sys.asyncKeys), BYTE{0});
    std::fill(std::begin(sys.keyChars), std::end(sys.keyChars), char16_t{0});
    sys.altAlone = false;
    ForgetTextInput();
}

namespace {

// Text input off on the display window that has it; nobody owns it.
void TextInputOff() {
    WindowSystem& sys = System();
    if (sys.textInputDisplay != 0 && CurrentDisplay() != nullptr) {
        CurrentDisplay()->SetTextInput(sys.textInputDisplay, false, RECT{});
    }
    sys.textInputOwner = nullptr;
    sys.textInputDisplay = 0;
}

}  // namespace

// Cleans up after an owner that is gone. A living owner keeps its text input; with no owner the
// display is switched off as well.
void ForgetTextInput() {
    WindowSystem& sys = System();
    if (sys.textInputOwner != nullptr && Find(sys.textInputOwner) != nullptr) return;
    TextInputOff();
}

// Turns text input on at the caret of the focus window, or moves it there; a null caret ends it.
// Calls for a window without the focus are ignored.
void TextInputAt(HWND window, const RECT* caret) {
    WindowSystem& sys = System();
    Display* d = CurrentDisplay();
    if (caret == nullptr) {
        // Only the owner can end it, so a window that gives up its caret late does not switch off
        // what the next one has begun.
        if (sys.textInputOwner == window) TextInputOff();
        return;
    }
    Window* w = Find(window);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr || d == nullptr || sys.focus != window) return;
    // Another display window had it, and it must be switched off there before this one is
    // recorded.
    if (sys.textInputDisplay != 0 && sys.textInputDisplay != top->displayId) TextInputOff();
    if (top->displayId == 0) {  // not on the display (hidden): keys give their characters
        // Without an owner HandleKey stores the character of each plain key itself, so typing
        // still works.
        sys.textInputOwner = nullptr;
        sys.textInputDisplay = 0;
        return;
    }
    POINT o = ClientOriginInTopLevel(w);
    o.y += top->MenuHeight();
    // From client coordinates to those of the display window, which starts at the menu bar.
    RECT at{caret->left + o.x, caret->top + o.y, caret->right + o.x, caret->bottom + o.y};
    sys.textInputOwner = window;
    sys.textInputDisplay = top->displayId;
    d->SetTextInput(top->displayId, true, at);
}

void ProcessDisplayEvent(const DisplayEvent& e) {
    WindowSystem& sys = System();
    using K = DisplayEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: HandleKey(e, true); break;
        case K::KeyUp: HandleKey(e, false); break;
        case K::Text: HandleText(e); break;
        case K::MouseMove:
        case K::MouseDown:
        case K::MouseUp:
        case K::MouseWheel: HandleMouse(e); break;
        case K::FocusGained: {
            Window* top = TopLevelByDisplay(e.window);
            // A gain for the window that is already active needs no work and sends no messages.
            if (top == nullptr || sys.active == top->handle) break;
            if (!AcceptsInput(top)) {
                RaiseBlocking(top);
                break;
            }
            if (Activatable(top, nullptr)) Activate(top->handle, true);
            break;
        }
        case K::FocusLost: {
            Window* top = TopLevelByDisplay(e.window);
            // When another of the program's windows has been activated meanwhile, a late loss from
            // the former one must not deactivate it.
            if (top == nullptr || sys.active != top->handle) break;
            // Has to come first: Activate clears the focus and the active window, and KeyTarget
            // would then find nobody to send the key-ups to.
            ReleaseHeldKeys(KeyTarget());
            Activate(nullptr, false);
            break;
        }
        case K::CloseRequest: {
            Window* top = TopLevelByDisplay(e.window);
            if (top == nullptr) break;
            if (!AcceptsInput(top)) {
                // A window that is gone must still close, once what holds it lets go: a
                // game with no window left would wait for ever.
                if (e.gone) System().goneWindows.push_back(top->handle);
                RaiseBlocking(top);
                break;
            }
            // Closing is asked for, not done: the window procedure gets SC_CLOSE and decides.
            PostTo(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        case K::Exposed: {
            Window* top = TopLevelByDisplay(e.window);
            if (top != nullptr) top->presentAll = true;
            if (top != nullptr && top == ScaledMain()) FollowMainScale();
            break;
        }
        case K::Moved: {
            Window* top = TopLevelByDisplay(e.window);
            if (top == nullptr) break;
            if (top == ScaledMain()) {
                FollowMainScale(true);
                // Fullscreen is only shown so: to the game the window stays where it was.
                if (CurrentDisplay()->IsFullscreen(top->displayId)) break;
            }
            const POINT at = GamePositionOf(top, POINT{e.x, e.y});
            // A position that is already stored, such as one set by SetWindowPos, sends no second
            // WM_MOVE.
            if (top->x == at.x && top->y == at.y) break;
            top->x = at.x;
            top->y = at.y;
            POINT o = ClientOriginOnScreen(top);
            SendMessageW(top->handle, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
            break;
        }
        case K::None: break;
    }
}

// Works through the close requests that ProcessDisplayEvent kept back. Windows still blocked stay
// in the list, those free again get their SC_CLOSE, and handles with no window left are dropped.
void CloseFreedGoneWindows() {
    auto& gone = System().goneWindows;
    for (std::size_t i = 0; i < gone.size();) {
        Window* w = Find(gone[i]);
        if (w != nullptr && !AcceptsInput(w)) {
            ++i;
            continue;
        }
        const HWND handle = gone[i];
        // The next entry moves into this place, so i is not advanced.
        gone.erase(gone.begin() + static_cast<std::ptrdiff_t>(i));
        if (w != nullptr) PostTo(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

}  // namespace detail

using namespace detail;

// Reads syncKeys, the state KeyTakenByMenu also keeps up. A held key sets the top bit, so the
// result is negative; bit 0 is the toggle: 0x81 gives 0x8001.
short GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    BYTE v = System().syncKeys[vk];
    return static_cast<short>(((v & 0x80) != 0 ? 0x8000 : 0) | (v & 0x01));
}

// Reads the state kept by SetAsync, which runs ahead of the queued key messages. It has no toggle,
// so bit 0 stays 0.
short GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return static_cast<short>((System().asyncKeys[vk] & 0x80) != 0 ? 0x8000 : 0);
}

HWND SetCapture(HWND window) {
    WindowSystem& sys = System();
    HWND old = Find(sys.capture) != nullptr ? sys.capture : nullptr;
    if (Checked(window) == nullptr) return nullptr;
    // Stored before the old window is told, so its WM_CAPTURECHANGED handler already finds the new
    // one.
    sys.capture = window;
    if (old != nullptr && old != window) {
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return old;
}

bool ReleaseCapture() {
    WindowSystem& sys = System();
    HWND old = sys.capture;
    // Cleared first, so a handler that releases the capture again finds none and the message is
    // not sent twice.
    sys.capture = nullptr;
    if (Find(old) != nullptr) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() { return Find(System().capture) != nullptr ? System().capture : nullptr; }

bool GetCursorPos(POINT* point) {
    if (point == nullptr) return false;
    WindowSystem& sys = System();
    *point = sys.pointer;
    for (auto& [h, w] : sys.windows) {
        // sys.pointer counts from the corner of the display window, so the position of the
        // top-level window is added without its menu height. With no display window the stored
        // value is returned unchanged.
        if (!w->IsChild() && w->displayId == sys.pointerDisplay && sys.pointerDisplay != 0) {
            point->x += w->x;
            point->y += w->y;
            break;
        }
    }
    return true;
}

UINT GetDoubleClickTime() { return 500; }

// There is one tracking record for the whole program, so a request for another window replaces the
// former one without a message. A query reads the record, a cancel clears the named parts if the
// window matches.
bool TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (track == nullptr || (track->cbSize != kTrackMouseEventSize && track->cbSize != sizeof(TRACKMOUSEEVENT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    WindowSystem& sys = System();
    Tracking& t = sys.tracking;
    if ((track->dwFlags & TME_QUERY) != 0) {
        track->hwndTrack = t.window;
        track->dwFlags = (t.hover ? TME_HOVER : 0) | (t.leave ? TME_LEAVE : 0);
        track->dwHoverTime = t.hoverTime;
        return true;
    }
    if (Checked(track->hwndTrack) == nullptr) return false;
    if ((track->dwFlags & TME_CANCEL) != 0) {
        if (t.window == track->hwndTrack) {
            if ((track->dwFlags & TME_HOVER) != 0) t.hover = false;
            if ((track->dwFlags & TME_LEAVE) != 0) t.leave = false;
            if (!t.hover && !t.leave) t = Tracking{};
        }
        return true;
    }
    if (t.window != track->hwndTrack) t = Tracking{};
    t.window = track->hwndTrack;
    if ((track->dwFlags & TME_HOVER) != 0) {
        t.hover = true;
        // HOVER_DEFAULT becomes 400 milliseconds, and a time of 0 is raised to 1.
        t.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : std::max<DWORD>(1, track->dwHoverTime);
        t.hoverDue = MonotonicMs() + t.hoverTime;
        t.hoverOrigin = sys.pointer;
    }
    if ((track->dwFlags & TME_LEAVE) != 0) {
        t.leave = true;
        // The pointer is not over the window, so no later move would report its leaving; it is
        // told at once.
        if (sys.pointerWindow != track->hwndTrack) {
            t.leave = false;
            // Saved because the record may be cleared before the message is posted.
            HWND w = t.window;
            if (!t.hover) t = Tracking{};
            PostTo(w, WM_MOUSELEAVE, 0, 0);
        }
    }
    return true;
}

bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT vk) {
    if (window != nullptr && Checked(window) == nullptr) return false;
    WindowSystem& sys = System();
    for (const HotKey& k : sys.hotKeys) {
        // Neither the key combination nor the pair of window and id may be taken. MOD_NOREPEAT
        // does not tell two combinations apart, so Ctrl+A with and without it clash. This way
        // HandleKey finds at most one match.
        if ((k.vk == vk && (k.modifiers & ~MOD_NOREPEAT) == (modifiers & ~MOD_NOREPEAT)) ||
            (k.window == window && k.id == id)) {
            SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return false;
        }
    }
    sys.hotKeys.push_back(HotKey{window, id, modifiers, vk});
    return true;
}

// A null window is allowed, as in RegisterHotKey, and matches the hot keys registered without one.
bool UnregisterHotKey(HWND window, int id) {
    if (window != nullptr && Checked(window) == nullptr) return false;
    auto& keys = System().hotKeys;
    auto it = std::find_if(keys.begin(), keys.end(), [&](const HotKey& k) { return k.window == window && k.id == id; });
    if (it == keys.end()) {
        SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
        return false;
    }
    keys.erase(it);
    return true;
}

}  // namespace Host
