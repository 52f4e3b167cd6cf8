// The picture of a window's content at a scale that is not whole, as both displays show it:
// each content pixel is first repeated to the next whole scale (nearest neighbour) and that
// picture is filtered down to the shown size (linear). Edges are then at most one window pixel
// soft, every content pixel is about as wide as its neighbours, and a uniform area keeps its
// exact colour (pure black stays pure black). Pixels are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/Display.h"

namespace Host::detail {

class ContentScaler {
public:
    // Sets the sampling up for a placement; cheap when it is the one already set up.
    void Prepare(const ContentPlacement& placement);
    // The window pixels (of the picture, clipped to it) that a content area shows in, the
    // filter's reach included; false when none.
    bool WindowArea(const RECT& contentArea, RECT* windowArea) const;
    // Calls put(windowY, pixels) for each row of windowArea (inside the picture), with
    // windowArea's width of pixels.
    template <class Put>
    void Render(const ContentFrame& frame, const RECT& windowArea, Put put);

    // Mixes two pixels, weight of q out of 256, each channel rounded down.
    static std::uint32_t Mix(std::uint32_t p, std::uint32_t q, unsigned weight) {
        const unsigned keep = 256 - weight;
        const std::uint32_t rb = (((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
        const std::uint32_t g = (((p & 0x00FF00u) * keep + (q & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
        return rb | g;
    }

private:
    // One direction: for each shown pixel the content pixel it starts from and the weight (of
    // 256) of the next one.
    struct Axis {
        int content = 0;
        int shown = 0;
        std::vector<int> from;
        std::vector<std::uint16_t> weight;
        void Build(int contentLength, int shownLength);
        // The shown pixels [first, last) that content pixels [begin, end) reach.
        bool Reach(int begin, int end, int* first, int* last) const;
    };
    Axis columns;
    Axis rows;
    ContentPlacement placed;
    bool prepared = false;
    // Content rows filtered across, for the columns of the area being rendered.
    std::vector<std::uint32_t> across[2];
    int acrossRow[2] = {-1, -1};

    const std::uint32_t* Across(const ContentFrame& frame, int contentRow, int x0, int x1);
};

template <class Put>
void ContentScaler::Render(const ContentFrame& frame, const RECT& windowArea, Put put) {
    const int x0 = std::max<int>(windowArea.left - placed.left, 0);
    const int x1 = std::min<int>(windowArea.right - placed.left, columns.shown);
    const int y0 = std::max<int>(windowArea.top - placed.top, 0);
    const int y1 = std::min<int>(windowArea.bottom - placed.top, rows.shown);
    if (x0 >= x1 || y0 >= y1 || frame.Width() < columns.content || frame.Height() < rows.content) return;
    acrossRow[0] = acrossRow[1] = -1;
    std::vector<std::uint32_t> mixed(static_cast<std::size_t>(x1 - x0));
    for (int y = y0; y < y1; ++y) {
        const int a = rows.from[static_cast<std::size_t>(y)];
        const unsigned w = rows.weight[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = Across(frame, a, x0, x1);
        if (w == 0) {
            put(placed.top + y, upper);
            continue;
        }
        const std::uint32_t* lower = Across(frame, a + 1, x0, x1);
        for (int i = 0; i < x1 - x0; ++i) mixed[static_cast<std::size_t>(i)] = Mix(upper[i], lower[i], w);
        put(placed.top + y, mixed.data());
    }
}

}  // namespace Host::detail
