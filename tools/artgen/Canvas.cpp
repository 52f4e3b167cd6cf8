/*
 * Keeps a picture as one row-major array of colours and draws on it. The shape, line, gradient and
 * paste operations put pixels down through Set, which drops coordinates outside the picture, so
 * figures may hang over an edge. Pure black doubles as "empty": reads outside the picture return
 * it, Outline looks for it around figures, and Paste can skip it. Figures are therefore drawn
 * first in colours other than pure black, then outlined, then pasted. Colour arithmetic runs in
 * double and comes back to bytes through one clamp.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {
// Rounds to nearest after the range checks, so the cast never sees a value that does not fit:
// 127.5 gives 128, and 254.7 gives 255.
std::uint8_t Clamp8(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}
// Holds each threshold from 0 to 15 once, so a fraction of n/16 switches on exactly n of the 16
// pixels in a tile.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}

// Up to 1 the channels are scaled; above 1 the excess is the share of white mixed in, so 1.5 goes
// halfway to white and 2 or more is white.
Rgb Shade(Rgb c, double factor) {
    if (factor <= 1.0) return {Clamp8(c.r * factor), Clamp8(c.g * factor), Clamp8(c.b * factor)};
    const double t = factor - 1.0;
    return Mix(c, Rgb{255, 255, 255}, std::min(t, 1.0));
}

Rgb Hex(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// A xorshift step. Zero would map to itself for ever, which is why the constructor replaces a zero
// seed. Changing the shifts or the number of calls changes every picture drawn from the sequence.
std::uint32_t Random::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Needs hi >= lo; hi = lo - 1 would make the divisor zero.
int Random::Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }

// Uses the upper 24 bits, so the largest result is 16777215/16777216 and 1.0 is never reached.
double Random::Unit() { return (Next() >> 8) / 16777216.0; }

Canvas::Canvas(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

Rgb Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kBlack;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Canvas::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = c;
}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    Set(x, y, Mix(Get(x, y), c, alpha));
}

void Canvas::Fill(Rgb c) { std::fill(pixels.begin(), pixels.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) Set(xx, yy, c);
}

// Tests pixel centres, hence the 0.5. With centre (2, 2) and radii 1, pixels 1 and 2 on each axis
// lie 0.5 from the centre and are painted, giving an even 2 x 2 block.
void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
    }
}

// Scanline fill by the even-odd rule: the outline closes itself from last point to first, and
// areas it encloses twice stay unpainted.
void Canvas::FillPolygon(const std::vector<Point>& points, Rgb c) {
    if (points.size() < 3) return;
    double minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int y = std::max(0, static_cast<int>(std::floor(minY)));
         y <= std::min(height - 1, static_cast<int>(std::ceil(maxY))); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // One end of the edge counts and the other does not, so a vertex lying exactly on the
            // scanline is not counted twice where two edges pass through it. Horizontal edges
            // never match, which also keeps b.y - a.y from being zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Crossings arrive in edge order; sorting lets them be taken in pairs as the left and
        // right ends of a span. The right end is exclusive, so neighbouring shapes sharing an edge
        // do not overlap.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::lround(xs[i])); x < static_cast<int>(std::lround(xs[i + 1])); ++x)
                Set(x, y, c);
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgb c, double thickness) {
    const double len = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // Two samples per pixel along the longer axis leave no gaps; the minimum of 1 avoids dividing
    // by zero for a line of no length.
    const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        if (thickness <= 1.0)
            Set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
        else
            FillEllipse(x, y, thickness / 2, thickness / 2, c);
    }
}

// Needs steps of at least 1. Each row falls between two neighbouring bands, and the pattern
// decides per pixel which one shows. Over rows 0 to 95 with 12 steps, row 4 gives t = 0.5, so
// thresholds below 8 take the next band: in that row, every other pixel.
void Canvas::Gradient(int y0, int y1, Rgb top, Rgb bottom, int steps) {
    const int span = std::max(1, y1 - y0);
    std::vector<Rgb> bands;
    for (int k = 0; k <= steps + 1; ++k)
        bands.push_back(Mix(top, bottom, std::min(1.0, static_cast<double>(k) / steps)));
    for (int y = y0; y < y1; ++y) {
        const double t = static_cast<double>(y - y0) / span * steps;
        const int band = static_cast<int>(t);
        const double frac = t - band;
        for (int x = 0; x < width; ++x) {
            const int k = band + (frac * 16 > kBayer[y & 3][x & 3] ? 1 : 0);
            Set(x, y, bands[static_cast<std::size_t>(k)]);
        }
    }
}

void Canvas::Outline(Rgb ink) {
    // Ink goes into a copy while the tests read the untouched picture; otherwise fresh ink would
    // count as figure and the outline would spread across the background.
    std::vector<Rgb> out = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!(Get(x, y) == kBlack)) continue;
            const bool touches =
                (x > 0 && !(Get(x - 1, y) == kBlack)) || (x + 1 < width && !(Get(x + 1, y) == kBlack)) ||
                (y > 0 && !(Get(x, y - 1) == kBlack)) || (y + 1 < height && !(Get(x, y + 1) == kBlack));
            if (touches) out[static_cast<std::size_t>(y) * width + x] = ink;
        }
    }
    // Must come before the second pass, which looks for pixels shut in by the new ink. That pass
    // can work in place, because a pixel it fills has no black neighbour left to affect.
    pixels = out;
    // a single background pixel shut in by outline reads as outline: fill it
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
            if (Get(x, y) == kBlack && !(Get(x - 1, y) == kBlack) && !(Get(x + 1, y) == kBlack) &&
                !(Get(x, y - 1) == kBlack) && !(Get(x, y + 1) == kBlack))
                Set(x, y, ink);
}

Canvas Canvas::MirroredX() const {
    Canvas m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.Set(width - 1 - x, y, Get(x, y));
    return m;
}

// With skipBlack, pure black pixels leave the target as it was, so black inside a figure would
// become a hole.
void Canvas::Paste(const Canvas& source, int x, int y, bool skipBlack) {
    for (int yy = 0; yy < source.Height(); ++yy)
        for (int xx = 0; xx < source.Width(); ++xx) {
            const Rgb c = source.Get(xx, yy);
            if (skipBlack && c == kBlack) continue;
            Set(x + xx, y + yy, c);
        }
}

// Integer division repeats each source pixel as a factor x factor block, without blending; at
// factor 3, columns 0 to 2 all read source column 0.
Canvas Canvas::Scaled(int factor) const {
    Canvas s(width * factor, height * factor);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.Set(x, y, Get(x / factor, y / factor));
    return s;
}

}  // namespace ArtGen
