// Window rectangles, coordinates, moving, sizing and showing windows.
#include <algorithm>
#include <utility>

#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

// The style alone decides. A child has no frame, and WS_BORDER by itself is not enough for one.
bool IsDecorated(DWORD style, DWORD) {
    if ((style & WS_CHILD) != 0) return false;
    return (style & WS_CAPTION) == WS_CAPTION || (style & (WS_THICKFRAME | WS_DLGFRAME)) != 0;
}

// Gives the real frame once the window is on the display and the default one before that, so sizes
// worked out ahead of the first showing can differ from later ones.
Decorations DecorationsOf(Window* window) {
    if (window == nullptr || window->IsChild()) return {};
    Display* d = CurrentDisplay();
    if (d == nullptr) return {};
    bool decorated = IsDecorated(window->style, window->exStyle);
    if (!decorated) return {};
    if (window->displayId != 0) return d->WindowDecorations(window->displayId, true);
    return d->DefaultDecorations();
}

// The x and y of a top-level window mark the corner inside its frame, above the menu bar, so the
// frame is added outwards. At (100, 100) with a 200 by 100 client, no menu and a frame of 4 at the
// sides and bottom and 30 at the top, the result is 96, 70, 304, 204. A child has no frame and
// gives its client area.
RECT WindowRectOf(Window* w) {
    if (w->IsChild()) {
        POINT o = ClientOriginOnScreen(w);
        return RECT{o.x, o.y, o.x + w->clientWidth, o.y + w->clientHeight};
    }
    Decorations d = DecorationsOf(w);
    return RECT{w->x - d.left, w->y - d.top, w->x + w->clientWidth + d.right,
                w->y + w->MenuHeight() + w->clientHeight + d.bottom};
}

// Adds up positions from the window to its top-level window, each child being placed in the client
// area of its parent. A child at (10, 20) in a top-level window at (100, 50) with a menu 20 high
// starts at (110, 90).
POINT ClientOriginOnScreen(Window* w) {
    POINT p{0, 0};
    for (Window* cur = w; cur != nullptr; cur = cur->IsChild() ? Find(cur->parent) : nullptr) {
        if (cur->IsChild()) {
            p.x += cur->x;
            p.y += cur->y;
        } else {
            p.x += cur->x;
            p.y += cur->y + cur->MenuHeight();
        }
    }
    return p;
}

// Stops below the top-level window, so the menu bar is not counted; a caller that needs display
// window coordinates adds MenuHeight itself, as TextInputAt does.
POINT ClientOriginInTopLevel(Window* w) {
    POINT p{0, 0};
    for (Window* cur = w; cur != nullptr && cur->IsChild(); cur = Find(cur->parent)) {
        p.x += cur->x;
        p.y += cur->y;
    }
    return p;
}

// The display window covers menu bar and client area together. A client area may be 0 wide or
// high, but the display is given at least 1.
void SyncDisplayBounds(Window* w) {
    if (w->IsChild() || w->displayId == 0) return;
    const POINT at = DisplayPositionOf(w);
    CurrentDisplay()->SetBounds(w->displayId, at.x, at.y, std::max(1, w->clientWidth),
                                std::max(1, w->MenuHeight() + w->clientHeight));
}

// Changes the client size and marks what must be repainted, without sending WM_SIZE; SetWindowPos
// does that later. Only top-level windows have their framebuffer replaced here. Negative sizes
// count as 0.
void ResizeClient(Window* w, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == w->clientWidth && height == w->clientHeight) return;
    if (!w->IsChild()) {
        // Keep what overlaps; the rest starts black and is repainted.
        Surface fresh;
        Surface& old = *w->framebuffer;
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // At the same width the rows stay where they are: the same memory, a few rows more or less.
        const bool regrown = width == old.width && !old.mono && old.pixels.Regrow(count);
        if (regrown) {
            fresh.width = width;
            fresh.height = height;
            fresh.pixels = std::move(old.pixels);
            fresh.MarkAllDirty();
        } else {
            fresh.Resize(width, height, 0);
        }
        // A framebuffer nobody drew in yet is all zeros: the new one is, without a copy.
        const bool drawn = !regrown && !old.pixels.ZerosPending();
        const int cw = drawn ? std::min(width, old.width) : 0;
        const int ch = drawn ? std::min(height, old.height) : 0;
        if (cw > 0 && ch > 0) {
            const std::uint32_t* from = std::as_const(old.pixels).data();
            std::uint32_t* to = fresh.pixels.data();
            for (int row = 0; row < ch; ++row) {
                // The rows are copied one at a time because the widths differ: going from 300 to
                // 200 wide, row 2 is read at pixel 600 and written at 400.
                std::copy_n(from + static_cast<std::ptrdiff_t>(row) * old.width, cw,
                            to + static_cast<std::ptrdiff_t>(row) * width);
            }
        }
        *w->framebuffer = std::move(fresh);
        w->presentAll = true;
        w->barDirty = true;
    }
    int oldWidth = w->clientWidth;
    int oldHeight = w->clientHeight;
    w->clientWidth = width;
    w->clientHeight = height;
    UINT classStyle = w->windowClass ? w->windowClass->style : 0;
    // Either flag repaints the whole client area, whichever side changed.
    if ((classStyle & (CS_HREDRAW | CS_VREDRAW)) != 0) {
        InvalidateClient(w, nullptr, true, true);
    } else {
        // Just the new strips need painting. From 100 by 50 to 120 by 60 these are x 100 to 120
        // over the full height and y 50 to 60 over the full width. When a side shrinks, its strip
        // has its start past its end and is empty.
        RECT right{oldWidth, 0, width, height};
        RECT bottom{0, oldHeight, width, height};
        InvalidateClient(w, &right, true, true);
        InvalidateClient(w, &bottom, true, true);
    }
    if (w->invalid) {
        // Clip the invalid area to the new size.
        w->invalidRect.right = std::min<LONG>(w->invalidRect.right, width);
        w->invalidRect.bottom = std::min<LONG>(w->invalidRect.bottom, height);
        // The shrinking cut away everything that was waiting to be painted.
        if (w->invalidRect.left >= w->invalidRect.right || w->invalidRect.top >= w->invalidRect.bottom) {
            w->invalid = false;
        }
    }
}

// The display window a new top-level window is a dialog of: its owner's, else, for a dialog
// frame that has none (the name form), the main window's.
std::uint32_t DialogOwnerDisplay(const Window* w) {
    // An owner that is not on the display yet gives 0; the main window is not tried in its place.
    if (const Window* owner = Find(w->owner)) return owner->displayId;
    if ((w->exStyle & WS_EX_DLGMODALFRAME) == 0) return 0;
    const Window* main = Find(System().scaledMain);
    // The main window itself must not become a dialog of its own display window.
    return main != nullptr && main != w ? main->displayId : 0;
}

}  // namespace detail

using namespace detail;

bool GetWindowRect(HWND window, RECT* rect) {
    Window* w = Checked(window);
    if (w == nullptr || rect == nullptr) return false;
    *rect = WindowRectOf(w);
    return true;
}

bool GetClientRect(HWND window, RECT* rect) {
    Window* w = Checked(window);
    if (w == nullptr || rect == nullptr) return false;
    *rect = RECT{0, 0, w->clientWidth, w->clientHeight};
    return true;
}

bool ScreenToClient(HWND window, POINT* point) {
    Window* w = Checked(window);
    if (w == nullptr || point == nullptr) return false;
    POINT o = ClientOriginOnScreen(w);
    point->x -= o.x;
    point->y -= o.y;
    return true;
}

bool ClientToScreen(HWND window, POINT* point) {
    Window* w = Checked(window);
    if (w == nullptr || point == nullptr) return false;
    POINT o = ClientOriginOnScreen(w);
    point->x += o.x;
    point->y += o.y;
    return true;
}

// Null stands for the screen, whose origin is (0, 0). The shift is the difference of the two
// client origins: from (110, 90) to (100, 70) it is (10, 20), so the point (5, 5) becomes (15,
// 25).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (from != nullptr) {
        Window* f = Checked(from);
        if (f == nullptr) return 0;
        a = ClientOriginOnScreen(f);
    }
    if (to != nullptr) {
        Window* t = Checked(to);
        if (t == nullptr) return 0;
        b = ClientOriginOnScreen(t);
    }
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The low word holds the x shift and the high word the y shift. 0 is returned on failure, but
    // also when both origins are the same.
    return MAKELPARAM(dx, dy);
}

// Turns a wanted client rectangle into the outer rectangle that SetWindowPos expects for a
// top-level window. It uses the default frame, as there is no window to ask.
bool AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if ((style & WS_CHILD) != 0) return true;
    DWORD full = style;
    // A window that is neither child nor popup gets a caption even if its style does not name one.
    if ((style & WS_POPUP) == 0) full |= WS_CAPTION;
    Decorations d{};
    if (IsDecorated(full, exStyle)) {
        if (!InitDisplay()) return false;
        d = CurrentDisplay()->DefaultDecorations();
    }
    rect->left -= d.left;
    rect->top -= d.top + (menu ? kMenuBarHeight : 0);
    rect->right += d.right;
    rect->bottom += d.bottom;
    return true;
}

// Works in a fixed order: z-order, position and size, showing or activation, then the messages.
// For a top-level window x, y, width and height are those of the outer frame and are converted to
// the stored client values; for a child they are used as they are.
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    WindowSystem& sys = System();

    if ((flags & SWP_NOZORDER) == 0 && !w->IsChild()) {
        if (insertAfter == HWND_TOPMOST) {
            w->exStyle |= WS_EX_TOPMOST;
            if (w->displayId != 0) CurrentDisplay()->SetTopmost(w->displayId, true);
        } else if (insertAfter == HWND_NOTOPMOST) {
            w->exStyle &= ~WS_EX_TOPMOST;
            if (w->displayId != 0) CurrentDisplay()->SetTopmost(w->displayId, false);
        }
        auto& t = sys.topLevels;
        // Taken out first so that the handle is in the list once. The front of the list is the
        // top: WindowFromPoint and ActivateAnother search from there.
        t.erase(std::remove(t.begin(), t.end(), window), t.end());
        if (insertAfter == HWND_BOTTOM) {
            t.push_back(window);
        } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            t.insert(t.begin(), window);
        } else {
            auto pos = std::find(t.begin(), t.end(), insertAfter);
            // Goes directly behind insertAfter. If that handle is not in the list, the window goes
            // to the top.
            t.insert(pos == t.end() ? t.begin() : pos + 1, window);
        }
        if (w->displayId != 0 && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) &&
            (flags & SWP_NOACTIVATE) != 0 && w->Visible()) {
            // Brought forward without taking the keyboard.
        }
    } else if ((flags & SWP_NOZORDER) == 0 && w->IsChild()) {
        if (Window* p = Find(w->parent)) {
            auto& c = p->children;
            // The order of this list also serves as the Tab order in GetNextDlgTabItem and as the
            // search order in ChildWindowFromPoint, so moving a child here changes those too.
            c.erase(std::remove(c.begin(), c.end(), window), c.end());
            if (insertAfter == HWND_BOTTOM) {
                c.push_back(window);
            } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
                c.insert(c.begin(), window);
            } else {
                auto pos = std::find(c.begin(), c.end(), insertAfter);
                // Unlike a top-level window, a child goes last when insertAfter is not found.
                c.insert(pos == c.end() ? c.end() : pos + 1, window);
            }
        }
    }

    bool moved = false;
    bool sized = false;
    // Kept from before the move, in the parent's coordinates for a child, so the place it leaves
    // can be repainted.
    RECT oldRect{w->x, w->y, w->x + w->clientWidth, w->y + w->clientHeight};
    if ((flags & SWP_NOMOVE) == 0) {
        int nx = x;
        int ny = y;
        if (!w->IsChild()) {
            Decorations d = DecorationsOf(w);
            // From the frame corner to the corner inside it: with a frame of 4 at the left and 30
            // at the top, (96, 70) is stored as (100, 100).
            nx += d.left;
            ny += d.top;
        }
        if (nx != w->x || ny != w->y) {
            w->x = nx;
            w->y = ny;
            moved = true;
        }
    }
    if ((flags & SWP_NOSIZE) == 0) {
        int cw = width;
        int ch = height;
        if (!w->IsChild()) {
            Decorations d = DecorationsOf(w);
            cw -= d.left + d.right;
            // The reverse of WindowRectOf: an outer size of 208 by 134 with that frame and no menu
            // leaves a client area of 200 by 100.
            ch -= d.top + d.bottom + w->MenuHeight();
        }
        cw = std::max(0, cw);
        ch = std::max(0, ch);
        if (cw != w->clientWidth || ch != w->clientHeight) {
            ResizeClient(w, cw, ch);
            sized = true;
        }
    }
    if ((moved || sized) && w->IsChild() && w->Visible()) {
        if (Window* p = Find(w->parent)) {
            RECT newRect{w->x, w->y, w->x + w->clientWidth, w->y + w->clientHeight};
            // A child shares its surroundings with the parent, which has to paint both the place
            // left and the place taken.
            InvalidateClient(p, &oldRect, true, false);
            InvalidateClient(p, &newRect, true, false);
            if (moved) InvalidateClient(w, nullptr, true, true);
        }
    }
    if (moved || sized) SyncDisplayBounds(w);
    if ((flags & SWP_FRAMECHANGED) != 0) InvalidateClient(w, nullptr, true, false);

    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(window, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(window, SW_HIDE);
    } else if ((flags & (SWP_NOACTIVATE | SWP_NOZORDER)) == 0 && !w->IsChild() &&
               (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) && w->Visible()) {
        // Needs both SWP_NOACTIVATE and SWP_NOZORDER to be absent. MoveWindow sets both, so it
        // does not activate.
        Activate(window, true);
    }
    // The move is told before the size, as Win32 does.
    if ((w = Find(window)) == nullptr) return true;
    if (moved) {
        // A child reports its place in the parent, a top-level window the screen position of its
        // client area, below the menu bar.
        POINT o = w->IsChild() ? POINT{w->x, w->y} : ClientOriginOnScreen(w);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
    // The WM_MOVE handler may have destroyed the window.
    if ((w = Find(window)) == nullptr) return true;
    if (sized) {
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
    }
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // The null passed as insertAfter equals HWND_TOP; SWP_NOZORDER keeps it from raising the
    // window.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW goes
// out before the visible bit changes, so its handler still sees the old state and may destroy the
// window.
bool ShowWindow(HWND window, int command) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    bool wasVisible = w->Visible();
    WindowSystem& sys = System();
    if (command == SW_HIDE) {
        if (!wasVisible) return false;
        SendMessageW(window, WM_SHOWWINDOW, 0, 0);
        if ((w = Find(window)) == nullptr) return true;
        w->style &= ~WS_VISIBLE;
        if (w->IsChild()) {
            if (Window* p = Find(w->parent)) {
                RECT r{w->x, w->y, w->x + w->clientWidth, w->y + w->clientHeight};
                InvalidateClient(p, &r, true, false);
            }
            // A hidden child must not keep the keyboard, so its top-level window takes over.
            if (sys.focus != nullptr && IsWithin(sys.focus, window)) SetFocus(TopLevelHandle(window));
        } else {
            if (MenuOwner() == window) MenuCloseAll();
            if (w->displayId != 0) CurrentDisplay()->ShowWindow(w->displayId, false, false);
            w->displayShown = false;
            // Done last: by now the window no longer counts as visible, so the search for a
            // successor cannot pick it.
            if (sys.active == window) ActivateAnother(window);
        }
        return true;
    }
    // Every other command apart from SW_HIDE shows the window without activating it.
    bool activate = command == SW_SHOW || command == SW_SHOWNORMAL;
    if (!wasVisible) {
        SendMessageW(window, WM_SHOWWINDOW, 1, 0);
        if ((w = Find(window)) == nullptr) return false;
        w->style |= WS_VISIBLE;
        InvalidateClient(w, nullptr, true, true);
        if (!w->IsChild()) {
            Display* d = CurrentDisplay();
            // The display window is made at the first showing and kept when hidden, so later
            // showings skip this block.
            if (w->displayId == 0) {
                AdoptMainWindow(w);
                const POINT at = DisplayPositionOf(w);
                DisplayWindowSpec shape;
                shape.title = w->text;
                shape.x = at.x;
                shape.y = at.y;
                shape.scale = DisplayScaleOf(w);
                shape.width = std::max(1, w->clientWidth);
                shape.height = std::max(1, w->MenuHeight() + w->clientHeight);
                shape.decorated = IsDecorated(w->style, w->exStyle);
                // Popup is kept for windows without a frame; a WS_POPUP window with a caption is
                // shown as a decorated one.
                shape.popup = (w->style & WS_POPUP) != 0 && !shape.decorated;
                shape.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
                shape.dialogOf = DialogOwnerDisplay(w);
                w->displayId = d->CreateWindow(shape);
                SetUpMainDisplay(w);
                w->presentAll = true;
                w->barDirty = true;
                if (w->iconSmall != nullptr || w->iconBig != nullptr) {
                    // Icons set while there was no display window are passed through WM_SETICON
                    // again. The big one stands in when there is no small one.
                    SendMessageW(window, WM_SETICON, ICON_SMALL,
                                 reinterpret_cast<LPARAM>(w->iconSmall ? w->iconSmall : w->iconBig));
                    if ((w = Find(window)) == nullptr) return false;
                }
            }
            // Present the first frame before the window appears.
            PresentWindow(w);
            // While a modal window is up, no window but the one on top of the stack may take the
            // activation by being shown.
            bool mayActivate = activate && (w->exStyle & WS_EX_NOACTIVATE) == 0 && w->Enabled() &&
                               (sys.modalStack.empty() || sys.modalStack.back() == window);
            d->ShowWindow(w->displayId, true, mayActivate);
            w->displayShown = true;
            w->presentAll = true;  // the display gets the whole frame at the next presentation
            // Comes after displayShown is set, since Activate raises just windows that are shown.
            if (mayActivate) Activate(window, true);
        }
        return false;
    }
    // The window was visible already, so all that can be left to do is the activation, under the
    // same conditions as above.
    if (activate && !w->IsChild() && sys.active != window && w->Enabled() && (w->exStyle & WS_EX_NOACTIVATE) == 0 &&
        (sys.modalStack.empty() || sys.modalStack.back() == window)) {
        Activate(window, true);
    }
    return true;
}

bool IsWindowVisible(HWND window) {
    Window* w = Find(window);
    return w != nullptr && IsEffectivelyVisible(w);
}

// The point is in client coordinates of parent. Outside its client area the result is null;
// inside, it is the deepest visible child there, or parent itself. Disabled children are found as
// well, and the callers in WindowFromPoint and HandleMouse climb out of them.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = Checked(parent);
    if (p == nullptr) return nullptr;
    if (point.x < 0 || point.y < 0 || point.x >= p->clientWidth || point.y >= p->clientHeight) {
        return nullptr;
    }
    // The first child in z-order (creation order) that holds the point, searched deeply.
    for (HWND c : p->children) {
        Window* cw = Find(c);
        if (cw == nullptr || !cw->Visible()) continue;
        // The right and bottom edges do not belong to the child: one at x = 10 and 20 wide holds
        // 10 to 29.
        if (point.x >= cw->x && point.y >= cw->y && point.x < cw->x + cw->clientWidth &&
            point.y < cw->y + cw->clientHeight) {
            POINT inner{point.x - cw->x, point.y - cw->y};
            HWND deeper = ChildWindowFromPoint(c, inner);
            return deeper != nullptr ? deeper : c;
        }
    }
    return parent;
}

// Searches the top-level windows from front to back by client area. A point on a menu bar or frame
// does not count as a hit, so the search goes on to the windows behind.
HWND WindowFromPoint(POINT screen) {
    for (HWND t : System().topLevels) {
        Window* w = Find(t);
        if (w == nullptr || !w->Visible()) continue;
        POINT o = ClientOriginOnScreen(w);
        POINT local{screen.x - o.x, screen.y - o.y};
        if (local.x < 0 || local.y < 0 || local.x >= w->clientWidth || local.y >= w->clientHeight) {
            continue;
        }
        HWND hit = ChildWindowFromPoint(t, local);
        // Disabled children let the point through to their parent.
        Window* h = Find(hit);
        while (h != nullptr && h->IsChild() && !h->Enabled()) h = Find(h->parent);
        return h != nullptr ? h->handle : t;
    }
    return nullptr;
}

UINT GetDpiForSystem() {
    Display* d = InitDisplay() ? CurrentDisplay() : nullptr;
    const int dpi = d != nullptr ? d->DesktopDpi() : 0;
    // Without a display, or with one that gives no value, the usual 96 is reported.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// Frame sizes come from the default decorations of the display and are 0 without one. An index
// that is not listed gives 0 too.
int GetSystemMetrics(int index) {
    Display* d = InitDisplay() ? CurrentDisplay() : nullptr;
    Decorations deco = d != nullptr ? d->DefaultDecorations() : Decorations{};
    switch (index) {
        case SM_CXSCREEN: return d != nullptr ? d->ScreenSize().cx : 0;
        case SM_CYSCREEN: return d != nullptr ? d->ScreenSize().cy : 0;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return 17;
        // The top of the frame holds caption and border, so a border as thick as the bottom one is
        // taken off: 30 at the top and 4 at the bottom give 26.
        case SM_CYCAPTION: return std::max(0, deco.top - deco.bottom);
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXFIXEDFRAME:
        case SM_CXFRAME: return deco.left;
        case SM_CYFIXEDFRAME:
        case SM_CYFRAME: return deco.bottom;
        case SM_CXICON:
        case SM_CYICON: return 32;
        case SM_CYMENU: return kMenuBarHeight;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        default: return 0;
    }
}

}  // namespace Host
