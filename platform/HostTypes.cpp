#include "platform/HostTypes.h"

#include <algorithm>

namespace Host {

namespace {
DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

namespace detail {

void Surface::Resize(int w, int h, std::uint32_t fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    MarkAllDirty();
}

void Surface::MarkDirty(const RECT& r) {
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
           std::min<LONG>(r.bottom, height)};
    if (c.left >= c.right || c.top >= c.bottom) return;
    if (!hasDirty) {
        dirty = c;
        hasDirty = true;
        return;
    }
    dirty.left = std::min(dirty.left, c.left);
    dirty.top = std::min(dirty.top, c.top);
    dirty.right = std::max(dirty.right, c.right);
    dirty.bottom = std::max(dirty.bottom, c.bottom);
}

}  // namespace detail

}  // namespace Host
