// Invalid areas, painting, window DCs and the presentation of framebuffers on the display.
#include <algorithm>

#include "platform/Rects.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// Finds where a window draws: the framebuffer of its top-level window, its client origin there and
// the part it may touch. These coordinates leave out the menu bar, which PresentWindow adds later.
// A hidden child still resolves and returns true, but with an empty clip, so its drawing has
// nowhere to land.
bool ResolveSurface(HWND handle, WindowSurface* out) {
    Window* w = Find(handle);
    if (w == nullptr || out == nullptr) return false;
    Window* top = TopLevelOf(w);
    if (top == nullptr || top->framebuffer == nullptr) return false;
    Surface* fb = top->framebuffer.get();
    POINT origin = ClientOriginInTopLevel(w);
    RECT clip{origin.x, origin.y, origin.x + w->clientWidth, origin.y + w->clientHeight};
    // A child shows only where every ancestor's client area lets it. A child 40 wide at x 90 in a
    // parent 100 wide keeps columns 90 to 99. The walk ends at the top-level window, which is not
    // a child.
    for (Window* cur = w; cur != nullptr && cur->IsChild(); cur = Find(cur->parent)) {
        if (!cur->Visible()) {
            clip = RECT{0, 0, 0, 0};
            break;
        }
        Window* p = Find(cur->parent);
        if (p == nullptr) break;
        POINT po = ClientOriginInTopLevel(p);
        clip = Intersect(clip, RECT{po.x, po.y, po.x + p->clientWidth, po.y + p->clientHeight});
    }
    // The framebuffer has a size of its own, so the clip is held to it as well and not only to the
    // client areas.
    clip = Intersect(clip, RECT{0, 0, fb->width, fb->height});
    out->surface = fb;
    out->origin = origin;
    out->clip = clip;
    return true;
}

}  // namespace

// Gives the drawing code the function that turns a window handle into a surface.
void RegisterSurfaceResolver() { SetWindowSurfaceResolver(&ResolveSurface); }

// Adds to the window's single invalid rectangle. The rectangle is in client coordinates and
// clipped to the client area, and null means all of it. Erasing is only ever switched on here, so
// a later call without it does not cancel an earlier request.
void InvalidateClient(Window* w, const RECT* rect, bool erase, bool children) {
    if (w == nullptr) return;
    RECT whole{0, 0, w->clientWidth, w->clientHeight};
    RECT r = rect != nullptr ? Intersect(*rect, whole) : whole;
    if (!IsEmpty(r)) {
        Unite(&w->invalidRect, &w->invalid, r);
        if (erase) w->eraseNeeded = true;
    }
    if (!children) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        Window* cw = Find(c);
        if (cw == nullptr) continue;
        RECT cr{cw->x, cw->y, cw->x + cw->clientWidth, cw->y + cw->clientHeight};
        RECT hit = Intersect(cr, r);
        if (IsEmpty(hit)) continue;
        // The overlap is moved into the child's own coordinates before going deeper. With a child
        // at 20,30 and an invalid area of 0,0 to 40,40, the overlap 20,30 to 40,40 becomes 0,0 to
        // 20,10.
        RECT local{hit.left - cw->x, hit.top - cw->y, hit.right - cw->x, hit.bottom - cw->y};
        InvalidateClient(cw, &local, erase, true);
    }
}

// Searches depth first and answers the parent before its children, because BeginPaint on a parent
// invalidates the children it covers. A hidden window rules out everything below it. The filter
// names one exact window, yet the search still descends through windows that do not match, or a
// filtered child would not be reached.
HWND FindPaintWindowIn(HWND handle, HWND filter) {
    Window* w = Find(handle);
    if (w == nullptr || !w->Visible()) return nullptr;
    if (w->invalid && (filter == nullptr || filter == handle)) return handle;
    for (HWND c : w->children) {
        HWND found = FindPaintWindowIn(c, filter);
        if (found != nullptr) return found;
    }
    return nullptr;
}

HWND FindPaintWindow(HWND filter) {
    for (HWND t : System().topLevels) {
        HWND found = FindPaintWindowIn(t, filter);
        if (found != nullptr) return found;
    }
    return nullptr;
}

// The composed copy already holds the menu bar in its top rows, so it goes out without a separate
// bar. Otherwise the bar, if it has any height, and the framebuffer are handed over as two pieces.
ContentFrame PresentedFrame(const Window* top) {
    if (top == nullptr || top->framebuffer == nullptr) return {};
    if (top->composed != nullptr) return ContentFrame{nullptr, top->composed.get()};
    return ContentFrame{top->bar.height > 0 ? &top->bar : nullptr, top->framebuffer.get()};
}

// The display reads the bar and the framebuffer themselves; only while pull-downs are open is
// the content composed into a copy of its own, with them drawn over it.
void PresentWindow(Window* top) {
    // Children have no presentation of their own: they draw into the framebuffer of their
    // top-level window.
    if (top == nullptr || top->IsChild() || top->framebuffer == nullptr) return;
    Surface& fb = *top->framebuffer;
    const int menuHeight = top->MenuHeight();
    const int width = top->clientWidth;
    const int height = menuHeight + top->clientHeight;
    // A new size makes every earlier partial update useless, so the whole content is sent again.
    if (top->presentedWidth != width || top->presentedHeight != height) {
        top->presentedWidth = width;
        top->presentedHeight = height;
        top->presentAll = true;
    }
    if (top->bar.width != width || top->bar.height != menuHeight) top->bar.Resize(width, menuHeight, 0);
    // Most wake-ups find nothing drawn, no menu open and none closed since: nothing to send.
    if (!top->presentAll && !top->barDirty && !fb.hasDirty && top->overlays.empty() && !MenuIsActive()) return;
    RECT area{};
    bool hasArea = false;
    RECT client{};
    bool hasClient = false;
    // Presenting everything goes through the same two routes as smaller changes: the bar by its
    // dirty flag, the client by its rectangle.
    if (top->presentAll) {
        top->barDirty = true;
        Unite(&client, &hasClient, RECT{0, menuHeight, width, height});
    }
    // Read after presentAll may have set the flag and before it is cleared below, so a full
    // presentation counts as a menu change too.
    const bool menuChanged = top->barDirty;  // every change of the open menu marks the bar
    if (menuHeight > 0 && top->barDirty) {
        MenuDrawBar(top, &top->bar);
        Unite(&area, &hasArea, RECT{0, 0, width, menuHeight});
    }
    top->barDirty = false;
    std::vector<RECT> parts;
    // The framebuffer counts rows from below the bar, the presented content from the top of the
    // bar. With a bar 20 high, dirty rows 0 to 10 become 20 to 30.
    if (fb.hasDirty) {
        RECT d = fb.dirty;
        Unite(&client, &hasClient, RECT{d.left, d.top + menuHeight, d.right, d.bottom + menuHeight});
        for (const RECT& p : fb.dirtyParts)
            parts.push_back(RECT{p.left, p.top + menuHeight, p.right, p.bottom + menuHeight});
        // Cleared only after the parts have been copied out, so the next call sees just what is
        // drawn from now on.
        fb.ClearDirty();
    }
    std::vector<RECT> overlays = MenuOverlayRects(top);
    // Comparing the counts first keeps the loop's index valid in both lists.
    bool overlaysChanged = overlays.size() != top->overlays.size();
    for (std::size_t i = 0; !overlaysChanged && i < overlays.size(); ++i) {
        const RECT& a = overlays[i];
        const RECT& b = top->overlays[i];
        overlaysChanged = a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
    }
    if (overlaysChanged || menuChanged) {
        // Highlights may have moved inside the same rectangles: redraw them all.
        for (const RECT& r : top->overlays) Unite(&client, &hasClient, r);
        for (const RECT& r : overlays) Unite(&client, &hasClient, r);
    }
    const bool shown = top->displayId != 0 && top->displayShown && CurrentDisplay() != nullptr;
    // Two small changes in opposite corners would otherwise be joined into one rectangle covering
    // nearly the whole window. Returning early leaves nothing stale: the overlays are empty and
    // unchanged, so there is no composed copy to update, and presentAll is already false.
    if (parts.size() > 1 && !top->presentAll && !menuChanged && !overlaysChanged && overlays.empty()) {
        // Only drawing changed, in places apart: each goes to the display on its own.
        std::vector<RECT> areas;
        for (const RECT& p : parts) {
            RECT r = Intersect(p, RECT{0, menuHeight, width, height});
            if (!IsEmpty(r)) areas.push_back(r);
        }
        if (!areas.empty() && shown) CurrentDisplay()->PresentAreas(top->displayId, PresentedFrame(top), areas);
        return;
    }
    if (hasClient) {
        // Copying fresh content over an open pull-down would wipe part of it. The area therefore
        // grows to take in a pull-down it touches, which is drawn again after the copy.
        for (const RECT& r : overlays) {
            if (!IsEmpty(Intersect(r, client))) Unite(&client, &hasClient, r);
        }
        // Pull-downs may reach past the window, and the bar is accounted for separately, so the
        // area is cut back to the client rows.
        client = Intersect(client, RECT{0, menuHeight, width, height});
        Unite(&area, &hasArea, client);
    }
    if (overlays.empty()) {
        top->composed.reset();
    } else {
        const ContentFrame plain{menuHeight > 0 ? &top->bar : nullptr, &fb};
        RECT copy = area;
        // A new copy starts out blank, so it has to be filled completely. An existing one needs
        // only the changed area.
        if (top->composed == nullptr || top->composed->width != width || top->composed->height != height) {
            top->composed = std::make_unique<Surface>();
            top->composed->Resize(width, height, 0);
            copy = RECT{0, 0, width, height};
        }
        Surface& c = *top->composed;
        copy = Intersect(copy, RECT{0, 0, width, height});
        // Row hides whether a line comes from the bar or the framebuffer. The copy has no padding
        // between rows, so row y starts at y times width.
        for (int y = copy.top; y < copy.bottom; ++y) {
            const std::uint32_t* src = plain.Row(y);
            std::copy(src + copy.left, src + copy.right,
                      c.pixels.data() + static_cast<std::ptrdiff_t>(y) * width + copy.left);
        }
        if (hasClient) MenuDrawOverlays(top, &c, client);
    }
    // Kept for the comparison in the next call. The list is moved away only here because the steps
    // above still read it.
    top->overlays = std::move(overlays);
    top->presentAll = false;
    // By now PresentedFrame returns the composed copy if pull-downs are open, so the display gets
    // them drawn in.
    if (hasArea && shown) CurrentDisplay()->Present(top->displayId, PresentedFrame(top), area);
}

void PresentAll() {
    // By index, without a copy: this runs at every wake-up, and presenting opens or closes no window.
    const std::vector<HWND>& tops = System().topLevels;
    for (std::size_t i = 0; i < tops.size(); ++i) PresentWindow(Find(tops[i]));
    System().lastPresent = MonotonicMs();
}

}  // namespace detail

using namespace detail;

// Without a window, every top-level window is invalidated whole with its children and the
// rectangle is ignored. With one, its children are left alone; RedrawWindow can include them.
bool InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (window == nullptr) {
        for (HWND t : System().topLevels) InvalidateClient(Find(t), nullptr, erase != 0, true);
        return true;
    }
    Window* w = Checked(window);
    if (w == nullptr) return false;
    InvalidateClient(w, rect, erase != 0, false);
    return true;
}

bool ValidateRect(HWND window, const RECT* rect) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    if (rect == nullptr) {
        w->invalid = false;
        w->eraseNeeded = false;
        return true;
    }
    // Only a rectangle covering the whole invalid area validates it.
    const RECT& inv = w->invalidRect;
    // The invalid area is one rectangle and cannot have a hole or a bite taken out. If it is 10,10
    // to 50,50, validating 0,0 to 40,60 changes nothing, since 40 does not reach 50.
    if (rect->left <= inv.left && rect->top <= inv.top && rect->right >= inv.right && rect->bottom >= inv.bottom) {
        w->invalid = false;
        w->eraseNeeded = false;
    }
    return true;
}

// Reports the area without validating it. If asked to erase, it sends the erase message now, and a
// nonzero answer from the procedure means the background is done.
bool GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    if (rect != nullptr) *rect = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    if (erase && w->invalid && w->eraseNeeded) {
        HDC dc = GetDC(window);
        w->eraseNeeded = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        ReleaseDC(window, dc);
    }
    if ((w = Find(window)) == nullptr) return false;
    return w->invalid;
}

bool RedrawWindow(HWND window, const RECT* rect, void*, UINT flags) {
    Window* w = window == nullptr ? nullptr : Checked(window);
    if (window != nullptr && w == nullptr) return false;
    // Without a window only the erase flag is passed on, and the other flags have no effect.
    if (w == nullptr) return InvalidateRect(nullptr, rect, (flags & RDW_ERASE) != 0);
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) != 0) {
        // Erasing is the default here: it is left out only when RDW_NOERASE is given without
        // RDW_ERASE.
        InvalidateClient(w, rect, (flags & RDW_ERASE) != 0 || (flags & RDW_NOERASE) == 0, children);
        if ((flags & RDW_FRAME) != 0 && !w->IsChild()) w->barDirty = true;
    }
    if ((flags & RDW_VALIDATE) != 0) ValidateRect(window, rect);
    // Comes last so that it paints what the flags above have just invalidated.
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0) UpdateWindow(window);
    return true;
}

bool UpdateWindow(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    // Paint the window, then its children, synchronously.
    for (int guard = 0; guard < 64; ++guard) {
        HWND target = FindPaintWindowIn(window, nullptr);
        if (target == nullptr) break;
        SendMessageW(target, WM_PAINT, 0, 0);
        Window* tw = Find(target);
        if (tw != nullptr && tw->invalid) {
            // The procedure did not paint: validate so that we never loop.
            tw->invalid = false;
            tw->eraseNeeded = false;
        }
        // The procedure may have destroyed the window, which leaves nothing to update.
        if (Find(window) == nullptr) break;
    }
    return true;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    Window* w = Checked(window);
    if (w == nullptr || paint == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    RECT area = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    bool erase = w->invalid && w->eraseNeeded;
    // Cleared before any message goes out, so whatever the program invalidates while erasing or
    // painting stays marked for the next WM_PAINT.
    w->invalid = false;
    w->eraseNeeded = false;
    // Painting the parent covers its children: they paint again over it.
    if (!IsEmpty(area)) {
        std::vector<HWND> kids = w->children;
        for (HWND c : kids) {
            Window* cw = Find(c);
            if (cw == nullptr || !cw->Visible()) continue;
            RECT cr{cw->x, cw->y, cw->x + cw->clientWidth, cw->y + cw->clientHeight};
            RECT hit = Intersect(cr, area);
            if (IsEmpty(hit)) continue;
            RECT local{hit.left - cw->x, hit.top - cw->y, hit.right - cw->x, hit.bottom - cw->y};
            InvalidateClient(cw, &local, true, true);
        }
    }
    HDC dc = CreateWindowDC(window);
    paint->hdc = dc;
    paint->rcPaint = area;
    paint->fErase = 0;
    // The two erase fields describe the erase message while it runs. fErase ends up true when the
    // procedure returned zero, which tells the program that the background is still its job.
    if (erase && dc != nullptr) {
        w->erasing = true;
        w->eraseArea = area;
        paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        // The erase handler may have destroyed the window, so it is looked up again before the
        // flag is written.
        if ((w = Find(window)) != nullptr) w->erasing = false;
    }
    return dc;
}

// Only gives the device context back. BeginPaint has already validated the window, so an area
// invalidated since then survives.
bool EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr || paint->hdc == nullptr) return false;
    ReleaseWindowDC(paint->hdc);
    (void)window;
    return true;
}

// There is no device context for the whole screen: a null window is refused with an error code.
HDC GetDC(HWND window) {
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (Checked(window) == nullptr) return nullptr;
    return CreateWindowDC(window);
}

int ReleaseDC(HWND, HDC hdc) { return ReleaseWindowDC(hdc) ? 1 : 0; }

}  // namespace Host
