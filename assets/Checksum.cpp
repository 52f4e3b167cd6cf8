#include "assets/Checksum.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/FileAccess.h"

namespace Tobbel {

namespace {

constexpr std::size_t ChunkSize = 10240;  // a multiple of 16: each chunk restarts at byte 0

std::string ToText(const std::array<unsigned char, 16>& fold) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(32);
    for (unsigned char b : fold) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

// Byte k of a block goes to accumulator byte k mod 16; blocks start at a multiple of 16.
void Fold(std::array<unsigned char, 16>& fold, const unsigned char* data, std::size_t size) {
    std::uint64_t low = 0, high = 0;
    std::size_t k = 0;
    for (; k + 16 <= size; k += 16) {
        std::uint64_t a, b;
        std::memcpy(&a, data + k, 8);
        std::memcpy(&b, data + k + 8, 8);
        low ^= a;
        high ^= b;
    }
    unsigned char words[16];
    std::memcpy(words, &low, 8);
    std::memcpy(words + 8, &high, 8);
    for (int j = 0; j < 16; ++j) fold[static_cast<std::size_t>(j)] ^= words[j];
    for (; k < size; ++k) fold[k % 16] ^= data[k];
}

}  // namespace

std::string BytesChecksum(const unsigned char* data, std::size_t size) {
    std::array<unsigned char, 16> fold{};
    if (data) Fold(fold, data, size);
    return ToText(fold);
}

std::string FileChecksum(const std::string& path, std::uint64_t maxBytes) {
    std::array<unsigned char, 16> fold{};
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    // Only a regular file is read, opened without waiting: a FIFO would block the game for
    // ever and a link to a device such as /dev/zero never ends. Either folds nothing, so the
    // picture counts as damaged.
    Host::RegularFileReader file(native);
    if (!file.IsOpen() || file.Size() > maxBytes) return ToText(fold);
    std::vector<unsigned char> chunk(ChunkSize);
    for (std::uint64_t offset = 0;;) {
        std::size_t got = 0;
        bool failed = false;
        while (got < ChunkSize) {
            const std::int64_t n = file.ReadAt(offset + got, chunk.data() + got, ChunkSize - got);
            if (n < 0) failed = true;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (failed) break;  // a failed read is not folded
        // A file that grows while it is read past the limit counts as unreadable.
        if (static_cast<std::uint64_t>(offset) + got > maxBytes) {
            fold = {};
            break;
        }
        Fold(fold, chunk.data(), got);
        if (got < ChunkSize) break;
        offset += ChunkSize;
    }
    return ToText(fold);
}

}  // namespace Tobbel
