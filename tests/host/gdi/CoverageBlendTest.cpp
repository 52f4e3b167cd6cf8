// The blend of a glyph's coverage into a surface: each pixel as one plain rule gives it, for
// boxes whose empty runs start and end anywhere, clipped on any side, on colour and mono.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiObjects.h"

using namespace Host;
using namespace Host::detail;

namespace {

// The rule, one pixel at a time.
std::uint32_t Blend(std::uint32_t p, std::uint32_t a, COLORREF colour, bool mono) {
    if (a == 0) return p;
    if (mono) return a >= 128 ? (colour == 0 ? 0u : 1u) : p;
    if (a == 255) return colour & 0xFFFFFF;
    auto channel = [&](int shift) {
        const std::uint32_t c = (colour >> shift) & 0xFF, d = (p >> shift) & 0xFF;
        return ((c * a + d * (255 - a) + 127) / 255) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Coverage with runs of zeros of every length between a few inked bytes.
std::vector<std::uint8_t> Coverage(int width, int height, unsigned seed) {
    std::vector<std::uint8_t> c(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 13;
        if (pick == 0) c[i] = 255;
        if (pick == 1 || pick == 2) c[i] = static_cast<std::uint8_t>(1 + (seed >> 8) % 254);
    }
    return c;
}

struct BlendCase {
    const char* name;
    int width;  // of the glyph box
    int x, y;   // where it goes on the 40 x 12 surface
    RECT clip;  // the DC's clip, in surface pixels
    bool mono;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class CoverageBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CoverageBlend, EveryPixelFollowsTheRule) {
    const BlendCase& c = GetParam();
    constexpr int kW = 40, kH = 12, kCell = 9;
    constexpr COLORREF kColour = 0x3080F0;
    Surface s;
    s.mono = c.mono;
    s.Resize(kW, kH);
    for (int i = 0; i < kW * kH; ++i) s.pixels[static_cast<std::size_t>(i)] = c.mono ? i % 3 == 0 : 0x102030u * (i % 7);
    const std::vector<std::uint32_t> before(s.pixels.begin(), s.pixels.end());
    const std::vector<std::uint8_t> cov = Coverage(c.width, kCell, static_cast<unsigned>(c.width * 31 + c.x));
    Target t;
    t.surface = &s;
    t.clip = c.clip;
    BlendCoverage(t, c.x, c.y, c.width, kCell, cov, c.mono ? 0xFFFFFF : kColour, nullptr);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kW + x;
            const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + kCell && x >= c.clip.left &&
                                x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
            const std::uint32_t a = inside ? cov[static_cast<std::size_t>(y - c.y) * c.width + (x - c.x)] : 0;
            ASSERT_EQ(s.pixels[i], Blend(before[i], a, c.mono ? 0xFFFFFF : kColour, c.mono)) << "at " << x << "," << y;
        }
    }
}

constexpr RECT kAll{0, 0, 40, 12};

INSTANTIATE_TEST_SUITE_P(Gdi, CoverageBlend,
                         ::testing::Values(BlendCase{"narrow", 5, 3, 1, kAll, false},
                                           BlendCase{"eight", 8, 0, 0, kAll, false},
                                           BlendCase{"nine", 9, 7, 2, kAll, false},
                                           BlendCase{"wide", 29, 4, 1, kAll, false},
                                           BlendCase{"left_edge_cut", 23, -6, 0, kAll, false},
                                           BlendCase{"right_and_bottom_cut", 21, 30, 6, kAll, false},
                                           BlendCase{"clipped_inside", 31, 2, 0, RECT{5, 2, 27, 8}, false},
                                           BlendCase{"mono", 19, 3, 1, kAll, true},
                                           BlendCase{"mono_clipped", 26, -3, 2, RECT{1, 0, 17, 12}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
