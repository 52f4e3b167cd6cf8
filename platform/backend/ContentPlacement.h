// Where a window's content (menu bar and client area) sits in its display window and how large
// it is shown there; the rest of the display window is black.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/DisplayScale.h"
#include "platform/HostTypes.h"

namespace Host::detail {

// Fill: the largest scale that fits, whole or not. WholeOnly: the largest whole scale.
enum class ScaleMode { Fill, WholeOnly };

// Division rounding towards minus infinity.
inline std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The content, contentWidth x contentHeight, is shown as a picture of width x height window
// pixels with its top-left corner at (left, top). At a whole scale each content pixel is a
// square of scale x scale window pixels; otherwise the picture is that of the next whole scale
// filtered down to its size (ContentScaler.h).
struct ContentPlacement {
    DisplayScale scale;
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    int contentWidth = 1;
    int contentHeight = 1;

    bool IsWhole() const {
        return scale.IsWhole() && width == contentWidth * scale.num && height == contentHeight * scale.num;
    }
    // The content point a window pixel shows (the one under its centre; rounded towards minus
    // infinity, so that the bars left of and above the content map outside it); false when the
    // pixel is in the bars.
    bool ToContent(int x, int y, POINT* content) const {
        const std::int64_t dx = x - left;
        const std::int64_t dy = y - top;
        content->x = static_cast<int>(FloorDiv((2 * dx + 1) * contentWidth, 2 * static_cast<std::int64_t>(width)));
        content->y = static_cast<int>(FloorDiv((2 * dy + 1) * contentHeight, 2 * static_cast<std::int64_t>(height)));
        return dx >= 0 && dy >= 0 && dx < width && dy < height;
    }
    // Window offset of a content offset (another window's place about this content), and back.
    // Whole scales multiply and divide down; others round both ways, so that a place survives
    // the round trip.
    POINT OffsetToWindow(POINT at) const {
        if (IsWhole()) return POINT{at.x * scale.num, at.y * scale.num};
        return POINT{static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(at.x) * width + contentWidth,
                                               2 * static_cast<std::int64_t>(contentWidth))),
                     static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(at.y) * height + contentHeight,
                                               2 * static_cast<std::int64_t>(contentHeight)))};
    }
    POINT OffsetToContent(POINT at) const {
        if (IsWhole())
            return POINT{static_cast<int>(FloorDiv(at.x, scale.num)), static_cast<int>(FloorDiv(at.y, scale.num))};
        return POINT{static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(at.x) * contentWidth + width,
                                               2 * static_cast<std::int64_t>(width))),
                     static_cast<int>(FloorDiv(2 * static_cast<std::int64_t>(at.y) * contentHeight + height,
                                               2 * static_cast<std::int64_t>(height)))};
    }
};

// The largest whole scale (at least 1) at which the content fits the window.
inline int WholeScaleFitting(int contentWidth, int contentHeight, int windowWidth, int windowHeight) {
    if (contentWidth < 1 || contentHeight < 1) return 1;
    return std::max(1, std::min(windowWidth / contentWidth, windowHeight / contentHeight));
}

// The content shown as large as the window holds it with its shape kept, centred. Where the
// largest scale is whole, or only whole scales are wanted, that is the whole scale. A bar of a
// single pixel is not worth keeping: the picture then reaches that edge too.
inline ContentPlacement FitContent(int contentWidth, int contentHeight, int windowWidth, int windowHeight,
                                   ScaleMode mode = ScaleMode::Fill) {
    ContentPlacement p;
    p.contentWidth = std::max(1, contentWidth);
    p.contentHeight = std::max(1, contentHeight);
    const std::int64_t cw = p.contentWidth;
    const std::int64_t ch = p.contentHeight;
    const int k = WholeScaleFitting(p.contentWidth, p.contentHeight, windowWidth, windowHeight);
    const bool wholeFits = k * cw == windowWidth || k * ch == windowHeight;
    if (mode == ScaleMode::WholeOnly || wholeFits || windowWidth < cw || windowHeight < ch) {
        p.scale = DisplayScale::Whole(k);
        p.width = static_cast<int>(cw * k);
        p.height = static_cast<int>(ch * k);
    } else if (static_cast<std::int64_t>(windowWidth) * ch <= static_cast<std::int64_t>(windowHeight) * cw) {
        p.scale = DisplayScale::Of(windowWidth, cw);
        p.width = windowWidth;
        p.height = std::min(windowHeight, p.scale.Apply(p.contentHeight));
        if (windowHeight - p.height <= 1) p.height = windowHeight;
    } else {
        p.scale = DisplayScale::Of(windowHeight, ch);
        p.height = windowHeight;
        p.width = std::min(windowWidth, p.scale.Apply(p.contentWidth));
        if (windowWidth - p.width <= 1) p.width = windowWidth;
    }
    p.left = std::max(0, (windowWidth - p.width) / 2);
    p.top = std::max(0, (windowHeight - p.height) / 2);
    return p;
}

// A window sized to its content at a scale (a dialog following the main window): the content
// covers all of it.
inline ContentPlacement CoverWindow(int contentWidth, int contentHeight, int windowWidth, int windowHeight) {
    const int cw = std::max(1, contentWidth);
    const int ch = std::max(1, contentHeight);
    const int k = WholeScaleFitting(cw, ch, windowWidth, windowHeight);
    if (windowWidth == k * cw && windowHeight == k * ch) return FitContent(cw, ch, windowWidth, windowHeight);
    if (windowWidth < cw || windowHeight < ch) return FitContent(cw, ch, windowWidth, windowHeight);
    ContentPlacement p;
    p.contentWidth = cw;
    p.contentHeight = ch;
    p.width = windowWidth;
    p.height = windowHeight;
    p.scale = static_cast<std::int64_t>(windowWidth) * ch <= static_cast<std::int64_t>(windowHeight) * cw
                  ? DisplayScale::Of(windowWidth, cw)
                  : DisplayScale::Of(windowHeight, ch);
    return p;
}

}  // namespace Host::detail
