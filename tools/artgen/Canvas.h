// A plain RGB picture in memory with the drawing operations the generator uses.
#pragma once

#include <cstdint>
#include <vector>

namespace ArtGen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kInk{16, 16, 20};  // outline colour of figures: dark but never pure black

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens
Rgb Hex(std::uint32_t rgb);

// Small deterministic generator, so the pictures never change from one build to the next.
class Random {
public:
    explicit Random(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next();
    int Range(int lo, int hi);  // inclusive
    double Unit();              // [0, 1)
private:
    std::uint32_t state;
};

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = kBlack);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgb Get(int x, int y) const;
    void Set(int x, int y, Rgb c);
    void Blend(int x, int y, Rgb c, double alpha);
    const std::vector<Rgb>& Pixels() const { return pixels; }

    void Fill(Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
    void FillPolygon(const std::vector<Point>& points, Rgb c);
    void Line(double x0, double y0, double x1, double y1, Rgb c, double thickness = 1.0);
    // Vertical gradient from top to bottom colour over rows y0..y1-1, dithered in a 4x4 pattern.
    void Gradient(int y0, int y1, Rgb top, Rgb bottom, int steps = 12);
    // Outlines every figure: a black pixel next to a figure pixel takes the outline colour.
    void Outline(Rgb ink = kInk);
    Canvas MirroredX() const;
    void Paste(const Canvas& source, int x, int y, bool skipBlack = false);
    Canvas Scaled(int factor) const;

private:
    int width, height;
    std::vector<Rgb> pixels;
};

}  // namespace ArtGen
