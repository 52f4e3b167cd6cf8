// Focus and activation: which window has the keyboard, which top-level window is active, and
// enabling, which decides who may have either.
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

// Tells whether a window may be handed the activation without being asked for by name. Pass the
// window that is going away as leaving, or null to rule none out.
bool Activatable(Window* w, HWND leaving) {
    if (w == nullptr || w->handle == leaving || w->destroying || w->IsChild()) return false;
    if (!w->Visible() || !w->Enabled() || (w->exStyle & WS_EX_NOACTIVATE) != 0) return false;
    // WS_CAPTION is two bits, so the whole mask is compared: a popup with just WS_BORDER has one
    // of them and is refused.
    if ((w->style & WS_POPUP) != 0 && (w->style & WS_CAPTION) != WS_CAPTION) return false;
    return true;
}

// Answers input meant for a window that may not have it. While modalStack has entries its top one
// is brought forward and nothing else is searched, even if that handle no longer finds a window.
void RaiseBlocking(Window* refused) {
    WindowSystem& sys = System();
    if (!sys.modalStack.empty()) {
        if (Window* m = Find(sys.modalStack.back())) {
            if (m->displayId != 0) CurrentDisplay()->Raise(m->displayId);
            Activate(m->handle, true);
        }
        return;
    }
    // A disabled window hands the activation to the window that disabled it (shown above it).
    for (HWND t : sys.topLevels) {
        Window* w = Find(t);
        if (w != refused && Activatable(w, nullptr)) {
            if (w->displayId != 0) CurrentDisplay()->Raise(w->displayId);
            Activate(t, true);
            return;
        }
    }
}

// The order is: close menus, store the new active window, tell the old one, raise the new one,
// tell it, then settle the focus. Every message runs a window procedure that may activate or
// destroy something, so the state is looked up again after each. A null or dead window just
// deactivates and clears the focus.
void Activate(HWND window, bool setFocus) {
    WindowSystem& sys = System();
    HWND old = sys.active;
    Window* w = Find(window);
    if (old == window && w != nullptr) {
        if (setFocus && (sys.focus == nullptr || !IsWithin(sys.focus, window))) {
            SetFocus(FocusOnActivation(window));
        }
        return;
    }
    if (MenuIsActive()) MenuCloseAll();
    // Stored before any message goes out, so handlers see the new state and a nested activation
    // shows up as a difference afterwards.
    sys.active = w != nullptr ? window : nullptr;
    if (Find(old) != nullptr) {
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(sys.active));
    }
    if (sys.active != window && w != nullptr) return;  // activation changed meanwhile
    if (w == nullptr) {
        if (sys.focus != nullptr) {
            HWND f = sys.focus;
            // Cleared before the message, so a handler that asks for the focus already gets null.
            sys.focus = nullptr;
            if (Find(f) != nullptr) SendMessageW(f, WM_KILLFOCUS, 0, 0);
        }
        return;
    }
    if (w->displayId != 0 && w->displayShown) CurrentDisplay()->Raise(w->displayId);
    SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    if (sys.active != window || Find(window) == nullptr) return;
    if (sys.focus != nullptr && !IsWithin(sys.focus, window)) {
        // The procedure did not take the focus: it cannot stay in an inactive window.
        if (setFocus) {
            SetFocus(FocusOnActivation(window));
        } else {
            HWND f = sys.focus;
            sys.focus = nullptr;
            if (Find(f) != nullptr) SendMessageW(f, WM_KILLFOCUS, 0, 0);
        }
    }
}

// Candidates are tried in order: the modal stack from its top, the owner of the leaving window,
// then the first fit one in topLevels. With none, next stays null and Activate leaves nothing
// active.
void ActivateAnother(HWND leaving) {
    WindowSystem& sys = System();
    Window* l = Find(leaving);
    HWND next = nullptr;
    for (auto it = sys.modalStack.rbegin(); it != sys.modalStack.rend() && next == nullptr; ++it) {
        if (Activatable(Find(*it), leaving)) next = *it;
    }
    if (next == nullptr && l != nullptr && Activatable(Find(l->owner), leaving)) next = l->owner;
    if (next == nullptr) {
        for (HWND t : sys.topLevels) {
            if (Activatable(Find(t), leaving)) {
                next = t;
                break;
            }
        }
    }
    Activate(next, true);
}

// Takes the focus out of a window and what is inside it. For a child of the active top-level
// window it goes to that top-level window; otherwise nobody has it afterwards.
void DropFocusWithin(HWND window) {
    WindowSystem& sys = System();
    if (sys.focus == nullptr || !IsWithin(sys.focus, window)) return;
    Window* w = Find(window);
    HWND fallback = nullptr;
    if (w != nullptr && w->IsChild()) {
        HWND top = TopLevelHandle(window);
        if (top != nullptr && sys.active == top) fallback = top;
    }
    if (fallback != nullptr) {
        SetFocus(fallback);
        return;
    }
    HWND f = sys.focus;
    sys.focus = nullptr;
    if (Find(f) != nullptr) SendMessageW(f, WM_KILLFOCUS, 0, 0);
}

}  // namespace detail

using namespace detail;

// The result is the former state, not success: true means the window was disabled before.
bool EnableWindow(HWND window, BOOL enable) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    bool wasDisabled = !w->Enabled();
    // Nothing to do when the state is already right: enabling an enabled window compares true with
    // false and returns false, with no message sent.
    if ((enable != 0) != wasDisabled) return wasDisabled;
    WindowSystem& sys = System();
    if (!enable) {
        // A window being disabled is told to end what it has going (menus, capture) first.
        SendMessageW(window, WM_CANCELMODE, 0, 0);
        // The WM_CANCELMODE handler may have destroyed the window, so the old pointer must not be
        // used.
        if ((w = Find(window)) == nullptr) return wasDisabled;
        // The bit is set before menu, focus and capture are taken away, so handlers run by those
        // steps find the window disabled.
        w->style |= WS_DISABLED;
        if (MenuOwner() != nullptr && IsWithin(MenuOwner(), window)) MenuCloseAll();
        if (sys.focus != nullptr && IsWithin(sys.focus, window)) SetFocus(nullptr);
        if (sys.capture != nullptr && IsWithin(sys.capture, window)) ReleaseCapture();
    } else {
        w->style &= ~WS_DISABLED;
    }
    // Nothing is repainted for it: the controls repaint themselves on WM_ENABLE.
    if (Find(window) == nullptr) return wasDisabled;
    SendMessageW(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    Window* w = Find(window);
    return w != nullptr && w->Enabled();
}

// Returns the window that had the focus; null means either that there was none or that the request
// was refused. A window outside the top modal window is refused. If its top-level window is not
// active, that one is activated first, which may already place the focus.
HWND SetFocus(HWND window) {
    WindowSystem& sys = System();
    HWND old = Find(sys.focus) != nullptr ? sys.focus : nullptr;
    if (window == nullptr) {
        sys.focus = nullptr;
        if (old != nullptr) SendMessageW(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = Checked(window);
    if (w == nullptr || w->destroying || !IsEffectivelyEnabled(w)) return nullptr;
    Window* top = TopLevelOf(w);
    if (top == nullptr) return nullptr;
    if (!sys.modalStack.empty() && top->handle != sys.modalStack.back()) return nullptr;
    if (sys.focus == window) return window;
    if (sys.active != top->handle) {
        HWND savedPending = sys.pendingFocus;
        // While Activate runs, FocusOnActivation answers with this window instead of the last
        // focus. The former value is put back because such calls can nest.
        sys.pendingFocus = window;
        Activate(top->handle, true);
        sys.pendingFocus = savedPending;
        if (sys.focus == window) return old;
        // Handlers run by the activation may have destroyed the window or activated another one;
        // then the focus is not forced.
        if (Find(window) == nullptr || sys.active != TopLevelHandle(window)) return nullptr;
        // Read again, as the activation may have moved the focus since.
        old = Find(sys.focus) != nullptr ? sys.focus : nullptr;
    }
    sys.focus = window;
    top->lastFocus = window;
    if (old != nullptr && old != window) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler can move the focus on; the window is then not told that it has it.
    if (sys.focus == window && Find(window) != nullptr) {
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

namespace detail {

// Picks the window to focus in a top-level window that becomes active: the one SetFocus is waiting
// for, else the last one focused there if it can still take it, else the top-level window itself.
HWND FocusOnActivation(HWND topLevel) {
    WindowSystem& sys = System();
    if (sys.pendingFocus != nullptr && IsWithin(sys.pendingFocus, topLevel)) return sys.pendingFocus;
    Window* top = Find(topLevel);
    Window* last = top != nullptr ? Find(top->lastFocus) : nullptr;
    if (last != nullptr && !last->destroying && IsWithin(last->handle, topLevel) && IsEffectivelyEnabled(last) &&
        IsEffectivelyVisible(last)) {
        return last->handle;
    }
    return topLevel;
}

}  // namespace detail

HWND GetFocus() { return Find(System().focus) != nullptr ? System().focus : nullptr; }

// A child stands for its top-level window. Null is returned on refusal and also when nothing was
// active before.
HWND SetActiveWindow(HWND window) {
    WindowSystem& sys = System();
    HWND old = Find(sys.active) != nullptr ? sys.active : nullptr;
    Window* w = Checked(window);
    if (w == nullptr) return nullptr;
    Window* top = TopLevelOf(w);
    if (top == nullptr || !top->Enabled() || top->destroying) return nullptr;
    if (!sys.modalStack.empty() && top->handle != sys.modalStack.back()) return nullptr;
    Activate(top->handle, true);
    return old;
}

HWND GetActiveWindow() { return Find(System().active) != nullptr ? System().active : nullptr; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

bool SetForegroundWindow(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    HWND top = TopLevelHandle(window);
    // A null result is no proof of failure, as no window may have been active before, so
    // sys.active decides.
    if (SetActiveWindow(top) == nullptr && System().active != top) return false;
    return System().active == top;
}

}  // namespace Host
