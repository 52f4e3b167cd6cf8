// Pixels, rectangles and lines, and the fills they and the text are drawn with.
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Rects.h"
#include "platform/gdi/GdiObjects.h"

namespace Host {

namespace detail {
namespace {

// A surface value read back as a colour.
COLORREF ReadColour(const Surface& s, std::uint32_t v) {
    if (s.mono) return v ? 0xFFFFFF : 0x000000;
    return v & 0xFFFFFF;
}

// Weighted brightness from 0 to 255; the weights add up to 100. Pure green gives 150 and pure red
// 76.
std::uint32_t Luma(COLORREF c) { return (GetRValue(c) * 30u + GetGValue(c) * 59u + GetBValue(c) * 11u) / 100u; }

}  // namespace

// Turns a colour into what the surface stores. A mask takes 1 for brightness of 128 and up, so
// pure green sets a pixel and pure red clears it.
std::uint32_t ToSurfaceValue(const Surface& surface, COLORREF colour) {
    if (surface.mono) return Luma(colour) >= 128 ? 1u : 0u;
    return colour & 0xFFFFFF;
}

// For code that writes pixels itself instead of through FillArea, which marks its own area. The
// rectangle is logical; it is moved by the origin and clipped before it is marked.
void Touch(Target& target, RECT logical) {
    if (!target.marksDirty) return;
    RECT r{logical.left + target.origin.x, logical.top + target.origin.y, logical.right + target.origin.x,
           logical.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (!IsEmpty(r)) target.surface->MarkDirty(r);
}

// Clipping to the target is the only bounds check, so callers may pass areas that lie partly or
// wholly outside it. An empty area does nothing.
void FillArea(Target& target, RECT area, COLORREF colour) {
    RECT r{area.left + target.origin.x, area.top + target.origin.y, area.right + target.origin.x,
           area.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (IsEmpty(r)) return;
    Surface& s = *target.surface;
    std::uint32_t v = ToSurfaceValue(s, colour);
    // The overwrite pointer is taken only if every pixel is about to be replaced. A partial fill
    // has to keep the rest, so it uses the ordinary one.
    const bool whole = r.left == 0 && r.top == 0 && r.right == s.width && r.bottom == s.height;
    std::uint32_t* pixels = whole ? s.pixels.DataForOverwrite() : s.pixels.data();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * s.width;
        std::fill(row + r.left, row + r.right, v);
    }
    if (target.marksDirty) s.MarkDirty(r);
}

// Paints colour through a mask of width * height bytes, row by row, whose top left corner is at
// logical (x, y). The optional clip is logical too and narrows the target's own clip.
void BlendCoverage(Target& target, int x, int y, int width, int height, const std::vector<std::uint8_t>& coverage,
                   COLORREF colour, const RECT* clip) {
    RECT area{x, y, x + width, y + height};
    if (clip) area = Intersect(area, *clip);
    RECT r{area.left + target.origin.x, area.top + target.origin.y, area.right + target.origin.x,
           area.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (IsEmpty(r)) return;
    Surface& s = *target.surface;
    const std::uint32_t cr = GetRValue(colour), cg = GetGValue(colour), cb = GetBValue(colour);
    const std::uint32_t monoValue = ToSurfaceValue(s, colour);
    const std::uint32_t solid = colour & 0xFFFFFF;
    const bool mono = s.mono;
    // The pixels are taken once, not row by row: most of a glyph's box is empty and skipped
    // eight coverage bytes at a time.
    std::uint32_t* pixels = s.pixels.data();
    const int n = r.right - r.left;
    // Skips the mask columns that were clipped off on the left. With origin 10, x = -3 and a clip
    // starting at 10, r.left is 10 and the first column read is 3. gy does the same for rows.
    const int firstColumn = r.left - target.origin.x - x;
    for (int sy = r.top; sy < r.bottom; ++sy) {
        const int gy = sy - target.origin.y - y;
        std::uint32_t* row = pixels + static_cast<std::size_t>(sy) * s.width + r.left;
        const std::uint8_t* cov = coverage.data() + static_cast<std::size_t>(gy) * width + firstColumn;
        for (int i = 0; i < n; ++i) {
            // The test keeps the eight-byte read inside the visible part of the row; the last few
            // pixels are handled singly. Adding 7 here and 1 in the loop header moves on by eight.
            if (i + 8 <= n) {
                std::uint64_t eight;
                std::memcpy(&eight, cov + i, sizeof eight);
                if (eight == 0) {
                    i += 7;
                    continue;
                }
            }
            const std::uint32_t a = cov[i];
            if (a == 0) continue;
            std::uint32_t& p = row[i];
            if (mono) {
                // A mask cannot hold a blend, so coverage of half or more sets the pixel and less
                // leaves it.
                if (a >= 128) p = monoValue;
                continue;
            }
            // Gives the same result as the blend below, without the divisions.
            if (a == 255) {
                p = solid;
                continue;
            }
            // Surface values keep red in the low byte. Adding 127 rounds the division: 255 over 0
            // at coverage 128 gives 32767 / 255 = 128.
            std::uint32_t pr = p & 0xFF, pg = (p >> 8) & 0xFF, pb = (p >> 16) & 0xFF;
            pr = (cr * a + pr * (255 - a) + 127) / 255;
            pg = (cg * a + pg * (255 - a) + 127) / 255;
            pb = (cb * a + pb * (255 - a) + 127) / 255;
            p = pr | (pg << 8) | (pb << 16);
        }
    }
    if (target.marksDirty) s.MarkDirty(r);
}

}  // namespace detail

using namespace detail;

// CLR_INVALID stands for a bad DC or a point outside the clip. It cannot be confused with a pixel,
// since ReadColour returns 24 bits at most.
COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    Target t;
    if (!ResolveTarget(*dc, &t)) return CLR_INVALID;
    int sx = x + t.origin.x, sy = y + t.origin.y;
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return CLR_INVALID;
    const Surface& s = *t.surface;
    return ReadColour(s, s.pixels[static_cast<std::size_t>(sy) * s.width + sx]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    Target t;
    if (!ResolveTarget(*dc, &t)) return CLR_INVALID;
    int sx = x + t.origin.x, sy = y + t.origin.y;
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return CLR_INVALID;
    Surface& s = *t.surface;
    std::uint32_t v = ToSurfaceValue(s, colour);
    s.pixels[static_cast<std::size_t>(sy) * s.width + sx] = v;
    Touch(t, RECT{x, y, x + 1, y + 1});
    // Returns the colour actually stored, which may differ from the one asked for: red set on a
    // mask comes back as black.
    return ReadColour(s, v);
}

bool Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    bool pen = dc->pen && !dc->pen->isNull;
    bool brush = dc->brush && !dc->brush->isNull;
    if (!pen) {
        // Without a pen the filled area is one pixel smaller each way.
        if (brush) FillArea(t, RECT{left, top, right - 1, bottom - 1}, dc->brush->colour);
        return true;
    }
    int w = dc->pen->penWidth;
    int inset = w / 2;  // a wide pen is centred on the outline
    // For a pen of 3 with left 10 and right 20, outer runs from 9 to 21 and inner from 12 to 18,
    // so the left stripe covers 9 to 11, centred on 10.
    RECT outer{left - (w - 1) / 2, top - (w - 1) / 2, right + inset, bottom + inset};
    if (w == 1) outer = RECT{left, top, right, bottom};
    RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    if (brush && inner.left < inner.right && inner.top < inner.bottom) FillArea(t, inner, dc->brush->colour);
    COLORREF c = dc->pen->colour;
    // The pen's stripes meet and leave no inside, so the whole shape takes the pen's colour.
    if (inner.left >= inner.right || inner.top >= inner.bottom) {
        FillArea(t, outer, c);
        return true;
    }
    // The top and bottom stripes span the full width and the side ones fit between them, so no
    // pixel is filled twice.
    FillArea(t, RECT{outer.left, outer.top, outer.right, inner.top}, c);
    FillArea(t, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, c);
    FillArea(t, RECT{outer.left, inner.top, inner.left, inner.bottom}, c);
    FillArea(t, RECT{inner.right, inner.top, outer.right, inner.bottom}, c);
    return true;
}

namespace {

// Accepts either a real handle or a system colour index plus one: a value of 6 means index 5. Null
// falls through to FindObject and fails there.
std::shared_ptr<GdiObject> BrushFor(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(COLOR_MENUBAR) + 1)
        return FindObject(GetSysColorBrush(static_cast<int>(value) - 1));
    auto o = FindObject(brush);
    if (o && o->kind != ObjectKind::Brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return o;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    auto b = BrushFor(brush);
    if (!b) return 0;
    Target t;
    if (!ResolveTarget(*dc, &t)) return 0;
    // Edges given the wrong way round fill as on Win32: from the smaller edge plus one up to
    // and including the larger one.
    RECT r = *rect;
    // Left 10 and right 4 become 5 and 11, which fills pixels 5 to 10.
    if (r.right < r.left) r = RECT{r.right + 1, r.top, r.left + 1, r.bottom};
    if (r.bottom < r.top) r = RECT{r.left, r.bottom + 1, r.right, r.top + 1};
    if (!b->isNull) FillArea(t, r, b->colour);
    return 1;
}

// Draws a frame one pixel thick just inside the rectangle. A null brush or an empty rectangle
// counts as success and draws nothing.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    auto b = BrushFor(brush);
    if (!b) return 0;
    Target t;
    if (!ResolveTarget(*dc, &t)) return 0;
    const RECT& r = *rect;
    if (b->isNull || r.left >= r.right || r.top >= r.bottom) return 1;
    FillArea(t, RECT{r.left, r.top, r.right, r.top + 1}, b->colour);
    FillArea(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->colour);
    FillArea(t, RECT{r.left, r.top, r.left + 1, r.bottom}, b->colour);
    FillArea(t, RECT{r.right - 1, r.top, r.right, r.bottom}, b->colour);
    return 1;
}

bool DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return false;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    const RECT& r = *rect;
    if (r.left >= r.right || r.top >= r.bottom) return true;
    Surface& s = *t.surface;
    std::uint32_t mask = s.mono ? 1u : 0xFFFFFFu;
    // Dotted outline drawn by inverting every other pixel; drawing it twice removes it.
    auto invert = [&](int x, int y) {
        int sx = x + t.origin.x, sy = y + t.origin.y;
        if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return;
        std::uint32_t& p = s.pixels[static_cast<std::size_t>(sy) * s.width + sx];
        p = (~p) & mask;
    };
    for (int x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        // In a rectangle one row high both edges are the same pixels, and a second inversion would
        // undo the first. The side edges below have the same guard for a single column.
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    // The corner rows belong to the loop above, so the sides start below the top one and stop
    // short of the bottom one. Even distances from the top keep the dots in step with the top left
    // corner.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if (((y - r.top) & 1) != 0) continue;
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
    Touch(t, r);
    return true;
}

bool MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return true;
}

bool LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    POINT from = dc->position;
    // The position moves before anything can fail, so a null pen or an unresolved target still
    // leaves it at the new point.
    dc->position = POINT{x, y};
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    if (!dc->pen || dc->pen->isNull) return true;
    COLORREF c = dc->pen->colour;
    int w = dc->pen->penWidth;
    // Bresenham, end point excluded.
    int x0 = from.x, y0 = from.y;
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1) err
    // starts at 2 and the loop draws (0, 0), (1, 0) and (2, 1). A line of zero length draws
    // nothing.
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int stepX = x0 < x ? 1 : -1, stepY = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        int o = (w - 1) / 2;
        // Each step stamps a w by w square: a width of 3 covers one pixel on either side, a width
        // of 2 adds one to the right and below.
        FillArea(t, RECT{x0 - o, y0 - o, x0 - o + w, y0 - o + w}, c);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += stepY;
        }
    }
    return true;
}

}  // namespace Host
