#include "platform/HostTypes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/ByteRuns.h"
#include "platform/Rects.h"

namespace Host {

namespace {
DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

namespace detail {

// The colours and each pixel's index among them, the indices' bytes compressed (CompressBytes)
// when that makes them smaller, else as they are.
struct PackedPixels {
    std::vector<std::uint32_t> colours;
    std::vector<std::uint16_t> indices;
    std::vector<std::uint8_t> compressed;
};

namespace {

// Frees the pixels, unless they went on to a larger block (Regrow).
struct FreePixels {
    bool owns = true;
    void operator()(std::uint32_t* p) const {
        if (owns) std::free(p);
    }
};

std::shared_ptr<std::uint32_t[]> Allocate(std::size_t n) {
    auto* memory = static_cast<std::uint32_t*>(std::malloc(n * sizeof(std::uint32_t)));
    if (memory == nullptr) throw std::bad_alloc();
    return std::shared_ptr<std::uint32_t[]>(memory, FreePixels{});
}

// The colours of the pixels in first-seen order and each pixel's index among them; false for
// more than 65536 colours. An open-addressed table, grown while it is at most half full.
bool Index(const std::uint32_t* pixels, std::size_t count, PackedPixels* out) {
    struct Slot {
        std::uint32_t colour = 0;
        std::int32_t index = -1;
    };
    // 4096 slots at first. The 2049th colour doubles the table to 8192, and 65536 colours end at
    // 17 bits, so at least half the slots stay empty and every probe ends.
    unsigned bits = 12;
    std::vector<Slot> table(std::size_t{1} << bits);
    std::size_t mask = table.size() - 1;
    auto slotOf = [&](std::uint32_t colour) -> Slot& {
        // The product wraps at 32 bits and its top bits choose the slot. Collisions step to the
        // next slot, and the mask wraps the end round, which needs a power-of-two size.
        std::size_t i = (colour * 2654435761u) >> (32 - bits);
        while (table[i].index >= 0 && table[i].colour != colour) i = (i + 1) & mask;
        return table[i];
    };
    out->indices.resize(count);
    std::uint16_t* indices = out->indices.data();
    // Differs from the first pixel by construction, so that pixel is looked up. Later runs of one
    // colour skip the table. Reading pixels[0] requires count above 0, which Pack checks.
    std::uint32_t last = ~pixels[0];
    std::uint16_t lastIndex = 0;
    for (std::size_t p = 0; p < count; ++p) {
        const std::uint32_t colour = pixels[p];
        if (colour != last) {
            Slot* slot = &slotOf(colour);
            if (slot->index < 0) {
                // Tested before adding, so the highest index is 65535 and still fits 16 bits.
                if (out->colours.size() == 65536) return false;
                slot->colour = colour;
                slot->index = static_cast<std::int32_t>(out->colours.size());
                out->colours.push_back(colour);
                if (out->colours.size() * 2 > table.size()) {
                    ++bits;
                    table.assign(std::size_t{1} << bits, Slot{});
                    mask = table.size() - 1;
                    for (std::size_t c = 0; c < out->colours.size(); ++c) {
                        Slot& moved = slotOf(out->colours[c]);
                        moved.colour = out->colours[c];
                        moved.index = static_cast<std::int32_t>(c);
                    }
                    // Refilling the table moved the entries, so the slot found earlier no longer
                    // belongs to this colour.
                    slot = &slotOf(colour);
                }
            }
            last = colour;
            lastIndex = static_cast<std::uint16_t>(slot->index);
        }
        indices[p] = lastIndex;
    }
    return true;
}

}  // namespace

// Leaves the version alone, since readers were already promised zeros and see no change.
void PixelStore::WritePendingZeros() const {
    std::memset(buffer.get(), 0, count * sizeof(std::uint32_t));
    zeroPending = false;
}

void PixelStore::Settle() const {
    if (packed && !buffer) {
        Unpack();
        return;
    }
    WritePendingZeros();
}

// The packed form stays beside the pixels until they are written: packing them again is then
// only letting the pixels go.
void PixelStore::Unpack() const {
    std::shared_ptr<std::uint32_t[]> pixels = Allocate(count);
    const std::uint32_t* colours = packed->colours.data();
    if (packed->compressed.empty()) {
        const std::uint16_t* indices = packed->indices.data();
        for (std::size_t i = 0; i < count; ++i) pixels[i] = colours[indices[i]];
    } else {
        // The indices are expanded into the upper half of the new pixels, then each pixel is
        // written over its own index or ones already read.
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixels.get());
        std::uint8_t* indices = bytes + count * sizeof(std::uint16_t);
        if (!ExpandBytes(packed->compressed.data(), packed->compressed.size(), indices, count * sizeof(std::uint16_t)))
            throw std::logic_error("packed pixels are damaged");
        for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t index = 0;
            std::memcpy(&index, indices + i * sizeof index, sizeof index);
            pixels[i] = colours[index];
        }
    }
    buffer = std::move(pixels);
}

bool PixelStore::Pack() {
    if (packed && !buffer) return true;
    if (count == 0 || zeroPending || buffer.use_count() > 1) return false;
    if (packed) {
        buffer.reset();
        return true;
    }
    auto result = std::make_shared<PackedPixels>();
    if (!Index(buffer.get(), count, result.get())) return false;
    result->colours.shrink_to_fit();
    const auto* indexBytes = reinterpret_cast<const std::uint8_t*>(result->indices.data());
    std::vector<std::uint8_t> compressed = CompressBytes(indexBytes, count * sizeof(std::uint16_t));
    if (compressed.size() < count * sizeof(std::uint16_t)) {
        compressed.shrink_to_fit();
        result->compressed = std::move(compressed);
        std::vector<std::uint16_t>().swap(result->indices);
    }
    packed = std::move(result);
    buffer.reset();
    return true;
}

void PixelStore::MakeOwn(bool keep) {
    ++version;
    if (count == 0) return;
    if (packed) {
        const bool packedOnly = !buffer;
        if (packedOnly) {
            if (keep) {
                Unpack();
            } else {
                buffer = Allocate(count);
            }
        }
        packed.reset();
        if (packedOnly) return;  // the new pixels are this store's alone
    }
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
    packed.reset();
    if (!buffer || buffer.use_count() > 1 || count != n) {
        // The old block is released before the new one is taken, so both never have to fit at
        // once. If Allocate throws, the store is left consistently empty.
        buffer.reset();
        count = 0;
        zeroPending = false;
        // The zeros are written when the pixels are first used, not by calloc: a mask that takes
        // a shared copy, or a copy that overwrites every pixel, never pays for them, and calloc
        // fills a block the heap had before (a 2 MB window copy, once the heap keeps such
        // blocks) at once.
        if (n > 0) buffer = Allocate(n);
        count = n;
        zeroPending = n > 0 && fill == 0;
        if (fill != 0) std::fill_n(buffer.get(), count, fill);
        return;
    }
    zeroPending = fill == 0;
    if (fill != 0) std::fill_n(buffer.get(), count, fill);
}

bool PixelStore::Regrow(std::size_t n) {
    if (n == 0 || count == 0 || packed || zeroPending || !buffer || buffer.use_count() > 1) return false;
    auto* owner = std::get_deleter<FreePixels>(buffer);
    if (owner == nullptr) return false;
    // realloc keeps the pages of a large block (the kernel moves them, no copy): a window
    // grown by a few rows touches only those.
    owner->owns = false;
    void* grown = std::realloc(buffer.get(), n * sizeof(std::uint32_t));
    if (grown == nullptr) {
        owner->owns = true;
        throw std::bad_alloc();
    }
    buffer.reset();
    buffer = std::shared_ptr<std::uint32_t[]>(static_cast<std::uint32_t*>(grown), FreePixels{});
    if (n > count) std::memset(buffer.get() + count, 0, (n - count) * sizeof(std::uint32_t));
    count = n;
    ++version;
    return true;
}

void PixelStore::ShareFrom(const PixelStore& other) {
    ++version;
    // Also unpacks the other store if need be, so that there is a plain buffer to share.
    other.data();  // pending zeros are written once, for both
    buffer = other.buffer;
    packed.reset();
    count = other.count;
    zeroPending = false;
}

// Negative sizes become 0, giving an empty store and no dirty area.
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
    return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap && b.top <= a.bottom + gap;
}

}  // namespace

void Surface::MarkDirty(const RECT& r) {
    // Clipped to the surface; what lies wholly outside leaves nothing to record.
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
            // For example, with parts spanning x 100 to 110 and 40 to 90 on the same rows, a new
            // 60 to 70 misses the first, merges with the second into 40 to 90, and then reaches
            // the first, giving 40 to 110.
            i = 0;  // the grown rectangle may now reach others
        } else {
            ++i;
        }
    }
    dirtyParts.push_back(c);
    // A seventeenth separate part collapses the list into the one union, which bounds the work of
    // later calls.
    if (dirtyParts.size() > MaxDirtyParts) dirtyParts.assign(1, dirty);
}

}  // namespace detail

}  // namespace Host
