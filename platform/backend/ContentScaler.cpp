#include "platform/backend/ContentScaler.h"

#include <algorithm>

namespace Host::detail {

// Shown pixel i has its centre at (i + 1/2) * K * content / shown in the picture repeated to
// the next whole scale K; the two repeated pixels about that point are mixed by their distance.
// Both are the same content pixel unless the point falls between two content pixels' repeats.
void ContentScaler::Axis::Build(int contentLength, int shownLength) {
    content = std::max(1, contentLength);
    shown = std::max(1, shownLength);
    const std::int64_t k = (shown + content - 1) / content;
    const std::int64_t repeated = k * content;
    const std::int64_t span = 2 * static_cast<std::int64_t>(shown);
    from.resize(static_cast<std::size_t>(shown));
    weight.resize(static_cast<std::size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        const std::int64_t at = (2 * static_cast<std::int64_t>(i) + 1) * repeated - shown;  // >= 0
        const std::int64_t j = at / span;
        const std::int64_t rest = at % span;
        const int a = static_cast<int>(j / k);
        const bool between = j + 1 < repeated && (j + 1) / k != a;
        from[static_cast<std::size_t>(i)] = a;
        weight[static_cast<std::size_t>(i)] = between ? static_cast<std::uint16_t>((rest * 256 + shown) / span) : 0;
    }
}

bool ContentScaler::Axis::Reach(int begin, int end, int* first, int* last) const {
    begin = std::max(begin, 0);
    end = std::min(end, content);
    if (begin >= end) return false;
    // The last content pixel a shown pixel reads grows with it, and so does the first.
    int lo = 0;
    int hi = shown;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int reads = from[static_cast<std::size_t>(mid)] + (weight[static_cast<std::size_t>(mid)] > 0 ? 1 : 0);
        if (reads >= begin)
            hi = mid;
        else
            lo = mid + 1;
    }
    *first = lo;
    lo = *first;
    hi = shown;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (from[static_cast<std::size_t>(mid)] <= end - 1)
            lo = mid + 1;
        else
            hi = mid;
    }
    *last = lo;
    return *first < *last;
}

void ContentScaler::Prepare(const ContentPlacement& placement) {
    const ContentPlacement& p = placement;
    if (prepared && p.width == placed.width && p.height == placed.height && p.contentWidth == placed.contentWidth &&
        p.contentHeight == placed.contentHeight && p.left == placed.left && p.top == placed.top) {
        return;
    }
    columns.Build(p.contentWidth, p.width);
    rows.Build(p.contentHeight, p.height);
    placed = p;
    prepared = true;
    acrossRow[0] = acrossRow[1] = -1;
}

bool ContentScaler::WindowArea(const RECT& contentArea, RECT* windowArea) const {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    if (!columns.Reach(contentArea.left, contentArea.right, &x0, &x1) ||
        !rows.Reach(contentArea.top, contentArea.bottom, &y0, &y1)) {
        return false;
    }
    *windowArea = RECT{placed.left + x0, placed.top + y0, placed.left + x1, placed.top + y1};
    return true;
}

const std::uint32_t* ContentScaler::Across(const ContentFrame& frame, int contentRow, int x0, int x1) {
    for (int s = 0; s < 2; ++s) {
        if (acrossRow[s] == contentRow) return across[s].data();
    }
    // Rows are asked for top to bottom: the lower of the two kept is no longer needed.
    const int s = acrossRow[0] <= acrossRow[1] ? 0 : 1;
    std::vector<std::uint32_t>& out = across[s];
    out.resize(static_cast<std::size_t>(x1 - x0));
    const std::uint32_t* src = frame.Row(contentRow);
    const int* from = columns.from.data();
    const std::uint16_t* weight = columns.weight.data();
    for (int i = x0; i < x1; ++i) {
        const int a = from[i];
        const unsigned w = weight[i];
        out[static_cast<std::size_t>(i - x0)] = w == 0 ? src[a] : Mix(src[a], src[a + 1], w);
    }
    acrossRow[s] = contentRow;
    return out.data();
}

}  // namespace Host::detail
