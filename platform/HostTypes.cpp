#include "platform/HostTypes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/gdi/Rects.h"

namespace Host {

namespace {
DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

namespace detail {

void PixelStore::WritePendingZeros() const {
    std::memset(buffer.get(), 0, count * sizeof(std::uint32_t));
    zeroPending = false;
}

void PixelStore::MakeOwn(bool keep) {
    ++version;
    if (count == 0) return;
    if (buffer.use_count() > 1) {
        std::shared_ptr<std::uint32_t[]> shared = std::move(buffer);
        buffer.reset(new std::uint32_t[count]);
        if (keep && !zeroPending) std::copy_n(shared.get(), count, buffer.get());
    }
    if (keep && zeroPending) WritePendingZeros();
    zeroPending = false;
}

void PixelStore::Reset(std::size_t n, std::uint32_t fill) {
    ++version;
    if (!buffer || buffer.use_count() > 1 || count != n) {
        buffer.reset();
        count = 0;
        zeroPending = false;
        // The zeros are written when the pixels are first used, not by calloc: a mask that takes
        // a shared copy, or a copy that overwrites every pixel, never pays for them, and calloc
        // fills a block the heap had before (a 2 MB window copy, once the heap keeps such
        // blocks) at once.
        if (n > 0) {
            auto* memory = static_cast<std::uint32_t*>(std::malloc(n * sizeof(std::uint32_t)));
            if (memory == nullptr) throw std::bad_alloc();
            buffer = std::shared_ptr<std::uint32_t[]>(memory, [](std::uint32_t* p) { std::free(p); });
        }
        count = n;
        zeroPending = n > 0 && fill == 0;
        if (fill != 0) std::fill_n(buffer.get(), count, fill);
        return;
    }
    zeroPending = fill == 0;
    if (fill != 0) std::fill_n(buffer.get(), count, fill);
}

void PixelStore::ShareFrom(const PixelStore& other) {
    ++version;
    other.data();  // pending zeros are written once, for both
    buffer = other.buffer;
    count = other.count;
    zeroPending = false;
}

void Surface::Resize(int w, int h, std::uint32_t fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.Reset(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    MarkAllDirty();
}

namespace {

// Rectangles that overlap or lie within a few pixels of each other are sent as one.
bool Near(const RECT& a, const RECT& b) {
    constexpr LONG gap = 16;
    return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap &&
           b.top <= a.bottom + gap;
}

}  // namespace

void Surface::MarkDirty(const RECT& r) {
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
           std::min<LONG>(r.bottom, height)};
    if (c.left >= c.right || c.top >= c.bottom) return;
    if (!hasDirty) {
        dirty = c;
        hasDirty = true;
        dirtyParts.assign(1, c);
        return;
    }
    dirty = Union(dirty, c);
    for (std::size_t i = 0; i < dirtyParts.size();) {
        if (Near(dirtyParts[i], c)) {
            c = Union(dirtyParts[i], c);
            dirtyParts.erase(dirtyParts.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the grown rectangle may now reach others
        } else {
            ++i;
        }
    }
    dirtyParts.push_back(c);
    if (dirtyParts.size() > MaxDirtyParts) dirtyParts.assign(1, dirty);
}

}  // namespace detail

}  // namespace Host
