// Scaled presentation: the main window's scale, fullscreen, its keys, and the other top-level
// windows following its scale.
#include <algorithm>

#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// Asks the display for the current state instead of a remembered one. The other windows are not
// touched here; FollowMainScale notices the change.
void ToggleFullscreen(Window* main) {
    Display* d = CurrentDisplay();
    if (main == nullptr || main->displayId == 0 || d == nullptr) return;
    d->SetFullscreen(main->displayId, !d->IsFullscreen(main->displayId));
}

}  // namespace

// Gives the main window only while it is on the display. The callers rely on this and use
// CurrentDisplay without a check once they have a result.
Window* ScaledMain() {
    Window* w = Find(System().scaledMain);
    return w != nullptr && w->displayId != 0 ? w : nullptr;
}

// The main window reports its start scale until it is on the display, then its real one. Other
// windows take the main window's scale, or the default if there is none.
DisplayScale DisplayScaleOf(Window* window) {
    WindowSystem& sys = System();
    if (window == nullptr) return DisplayScale{};
    if (window->handle == sys.scaledMain) {
        if (window->displayId == 0) return DisplayScale::Whole(sys.startScale);
        return CurrentDisplay()->Placement(window->displayId).scale;
    }
    Window* main = ScaledMain();
    return main != nullptr ? CurrentDisplay()->Placement(main->displayId).scale : DisplayScale{};
}

// Keeps a window at the same spot relative to the main window's picture. If the content is shown
// at twice its size, a window 10,20 from the main one lies 40 lower and 20 further right, counted
// from where the content begins in the display window.
POINT DisplayPositionOf(Window* window) {
    Window* main = ScaledMain();
    if (main == nullptr || main == window) return POINT{window->x, window->y};
    Display* d = CurrentDisplay();
    const ContentPlacement p = d->Placement(main->displayId);
    const POINT origin = d->WindowPosition(main->displayId);
    const POINT offset = p.OffsetToWindow(POINT{window->x - main->x, window->y - main->y});
    return POINT{origin.x + p.left + offset.x, origin.y + p.top + offset.y};
}

// The reverse of DisplayPositionOf: it takes off the display origin and the margin first, then
// scales back. The two must be changed together, or a window would drift on each round trip.
POINT GamePositionOf(Window* window, POINT at) {
    Window* main = ScaledMain();
    if (main == nullptr || main == window) return at;
    Display* d = CurrentDisplay();
    const ContentPlacement p = d->Placement(main->displayId);
    const POINT origin = d->WindowPosition(main->displayId);
    const POINT offset = p.OffsetToContent(POINT{at.x - origin.x - p.left, at.y - origin.y - p.top});
    return POINT{main->x + offset.x, main->y + offset.y};
}

// The first decorated window without an owner becomes the main one, provided a start scale of at
// least 1 was set. A living main window is never replaced, but once it is gone another may take
// its place.
void AdoptMainWindow(Window* window) {
    WindowSystem& sys = System();
    if (sys.startScale < 1 || Find(sys.scaledMain) != nullptr) return;
    if (window->owner != nullptr || !IsDecorated(window->style, window->exStyle)) return;
    sys.scaledMain = window->handle;
}

void SetUpMainDisplay(Window* window) {
    WindowSystem& sys = System();
    if (window->handle != sys.scaledMain || window->displayId == 0) return;
    Display* d = CurrentDisplay();
    d->SetResizable(window->displayId, true);
    d->SetScaleMode(window->displayId, sys.startWholeOnly ? ScaleMode::WholeOnly : ScaleMode::Fill);
    if (sys.startFullscreen) d->SetFullscreen(window->displayId, true);
    // Recorded after fullscreen has been applied, so FollowMainScale does not take the starting
    // state for a change.
    sys.mainScale = d->Placement(window->displayId).scale;
    sys.mainFullscreen = d->IsFullscreen(window->displayId);
}

void FollowMainScale(bool moved) {
    WindowSystem& sys = System();
    Window* main = ScaledMain();
    if (main == nullptr) return;
    Display* d = CurrentDisplay();
    const DisplayScale scale = d->Placement(main->displayId).scale;
    const bool fullscreen = d->IsFullscreen(main->displayId);
    const bool changed = scale != sys.mainScale || fullscreen != sys.mainFullscreen;
    // Going fullscreen and back moves the content; the display may report the new place later.
    if (!changed && !(moved && sys.followOnMove)) return;
    // Set when fullscreen has just switched, which lets one later call with moved set pass the
    // test above even though scale and mode are the same. That call clears it again. Without it,
    // the other windows would keep positions worked out from the old place.
    sys.followOnMove = changed && fullscreen != sys.mainFullscreen;
    sys.mainScale = scale;
    sys.mainFullscreen = fullscreen;
    for (auto& [h, w] : sys.windows) {
        if (w->IsChild() || w.get() == main || w->displayId == 0) continue;
        d->SetScale(w->displayId, scale);
        SyncDisplayBounds(w.get());
        // The display shows each window at a new scale, so a partial update would not be enough.
        w->presentAll = true;
    }
}

// Has to run while the window is still on the display. It saves what LastMainPresentation returns
// once the main window is gone.
void NoteMainClosing(Window* window) {
    WindowSystem& sys = System();
    if (window->handle != sys.scaledMain || window->displayId == 0) return;
    sys.lastWindowedScale = CurrentDisplay()->WindowedScale(window->displayId);
    sys.lastFullscreen = CurrentDisplay()->IsFullscreen(window->displayId);
}

bool HandleDisplayKey(int vk, bool down, bool repeat) {
    WindowSystem& sys = System();
    // The release of a key taken below is taken too, or the program would see a key go up that
    // never went down. This comes before the main window is looked up, so it works even if that
    // window has closed meanwhile. Zero stands for no key waiting.
    if (!down && vk == sys.swallowKeyUp && vk != 0) {
        sys.swallowKeyUp = 0;
        return true;
    }
    Window* main = ScaledMain();
    if (!down || main == nullptr) return false;
    const bool alt = (sys.asyncKeys[VK_MENU] & 0x80) != 0;
    const bool ctrl = (sys.asyncKeys[VK_CONTROL] & 0x80) != 0;
    const bool f11 = vk == VK_F11;
    // Ctrl must be up because AltGr commonly arrives as Ctrl and Alt together.
    const bool altEnter = vk == VK_RETURN && alt && !ctrl;
    if (!f11 && !altEnter) return false;
    sys.swallowKeyUp = vk;
    sys.altAlone = false;  // Alt let go after Alt+Enter opens no menu
    // A held key is still kept from the program but toggles once, or the window would flip back
    // and forth.
    if (!repeat) ToggleFullscreen(main);
    return true;
}

}  // namespace detail

using namespace detail;

void ScaleNextMainWindow(int scale, bool fullscreen, bool wholeScalesOnly) {
    WindowSystem& sys = System();
    // Zero and negative values become 1, so calling this always lets AdoptMainWindow choose a
    // window.
    sys.startScale = std::max(1, scale);
    sys.startFullscreen = fullscreen;
    sys.startWholeOnly = wholeScalesOnly;
}

DisplayScale GetDisplayScale(HWND window) {
    Window* w = Find(window);
    if (w == nullptr || w->IsChild()) return DisplayScale{};
    return DisplayScaleOf(w);
}

// Works for the main window alone. The others follow before the call returns, so they are never
// left at the old scale.
bool SetDisplayScale(HWND window, int scale) {
    Window* main = ScaledMain();
    if (main == nullptr || main->handle != window || scale < 1) return false;
    CurrentDisplay()->SetScale(main->displayId, DisplayScale::Whole(scale));
    main->presentAll = true;
    FollowMainScale();
    return true;
}

bool SetFullscreen(HWND window, bool fullscreen) {
    Window* main = ScaledMain();
    if (main == nullptr || main->handle != window) return false;
    // The toggle can only flip, so it is used just when the state differs. Asking for the current
    // state succeeds and does nothing.
    if (CurrentDisplay()->IsFullscreen(main->displayId) != fullscreen) ToggleFullscreen(main);
    return true;
}

MainPresentation LastMainPresentation() {
    WindowSystem& sys = System();
    // A living main window is asked directly; otherwise the values saved by NoteMainClosing are
    // used.
    if (Window* main = ScaledMain()) {
        return MainPresentation{CurrentDisplay()->WindowedScale(main->displayId),
                                CurrentDisplay()->IsFullscreen(main->displayId)};
    }
    return MainPresentation{sys.lastWindowedScale, sys.lastFullscreen};
}

bool IsFullscreen(HWND window) {
    Window* main = ScaledMain();
    return main != nullptr && main->handle == window && CurrentDisplay()->IsFullscreen(main->displayId);
}

}  // namespace Host
