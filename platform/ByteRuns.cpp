/*
 * Packs bytes into literal runs and back-references, and expands them again. CompressBytes makes
 * one greedy pass, finding earlier matches through a hash table of positions, and writes each find
 * with PutSequence. ExpandBytes reads the same sequences back and checks each length and offset
 * before it copies. Both sides must agree on MinMatch and on the way lengths are continued.
 */
#include "platform/ByteRuns.h"

#include <algorithm>
#include <cstring>

namespace Host::detail {

namespace {

constexpr std::size_t MinMatch = 4;
// The farthest distance that the two offset bytes can hold.
constexpr std::size_t MaxOffset = 65535;
constexpr unsigned HashBits = 16;
constexpr std::uint32_t NoPosition = 0xFFFFFFFFu;

// A byte below 255 ends the length, so 300 becomes 255, 45 and exactly 255 becomes 255, 0; without
// that last zero the reader would take the next stream byte as more length.
void PutLength(std::vector<std::uint8_t>& out, std::size_t length) {
    while (length >= 255) {
        out.push_back(255);
        length -= 255;
    }
    out.push_back(static_cast<std::uint8_t>(length));
}

void PutSequence(std::vector<std::uint8_t>& out, const std::uint8_t* literals, std::size_t literalCount,
                 std::size_t offset, std::size_t matchLength) {
    const std::size_t extra = matchLength >= MinMatch ? matchLength - MinMatch : 0;
    // For 20 literals and a match of 30 the token is 0xFF, followed by 5, the literals, the offset
    // and 11 (30 - 4 - 15).
    out.push_back(static_cast<std::uint8_t>((std::min<std::size_t>(literalCount, 15) << 4) |
                                            (matchLength == 0 ? 0 : std::min<std::size_t>(extra, 15))));
    if (literalCount >= 15) PutLength(out, literalCount - 15);
    out.insert(out.end(), literals, literals + literalCount);
    if (matchLength == 0) return;  // the last sequence
    out.push_back(static_cast<std::uint8_t>(offset & 0xFF));
    out.push_back(static_cast<std::uint8_t>(offset >> 8));
    if (extra >= 15) PutLength(out, extra - 15);
}

// Adds the bytes of a length's continuation to length; false when the stream ends first.
bool TakeLength(const std::uint8_t* stream, std::size_t size, std::size_t* at, std::size_t* length) {
    std::uint8_t byte = 0;
    do {
        if (*at >= size) return false;
        byte = stream[(*at)++];
        *length += byte;
    } while (byte == 255);
    return true;
}

}  // namespace

std::vector<std::uint8_t> CompressBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size / 8 + 16);
    std::vector<std::uint32_t> table(std::size_t{1} << HashBits, NoPosition);
    std::size_t anchor = 0;
    std::size_t i = 0;
    // The size test comes first because size - MinMatch would wrap round for shorter input.
    while (size >= MinMatch && i <= size - MinMatch && i < NoPosition) {
        std::uint32_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        const std::uint32_t hash = (word * 2654435761u) >> (32 - HashBits);
        const std::uint32_t candidate = table[hash];
        table[hash] = static_cast<std::uint32_t>(i);
        // Different words can share a hash, so the bytes themselves are compared.
        if (candidate == NoPosition || i - candidate > MaxOffset ||
            std::memcmp(data + candidate, data + i, MinMatch) != 0) {
            ++i;
            continue;
        }
        // The match may run on past i into the bytes it is producing, which is how a long repeat
        // becomes a single sequence.
        std::size_t length = MinMatch;
        while (i + length < size && data[candidate + length] == data[i + length]) ++length;
        PutSequence(out, data + anchor, i - anchor, i - candidate, length);
        i += length;
        anchor = i;
    }
    // Written even with no literals left; empty input gives a single zero token.
    PutSequence(out, data + anchor, size - anchor, 0, 0);
    return out;
}

bool ExpandBytes(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out, std::size_t outSize) {
    std::size_t in = 0;
    std::size_t written = 0;
    while (in < streamSize) {
        const std::uint8_t token = stream[in++];
        std::size_t literals = token >> 4;
        if (literals == 15 && !TakeLength(stream, streamSize, &in, &literals)) return false;
        // Compared with the room left rather than by adding, so a huge length cannot overflow the
        // test.
        if (literals > streamSize - in || literals > outSize - written) return false;
        if (literals > 0) std::memcpy(out + written, stream + in, literals);  // out may be null when empty
        in += literals;
        written += literals;
        if (in == streamSize) break;  // the last sequence
        if (streamSize - in < 2) return false;
        const std::size_t offset = stream[in] | (static_cast<std::size_t>(stream[in + 1]) << 8);
        in += 2;
        std::size_t length = token & 15;
        if (length == 15 && !TakeLength(stream, streamSize, &in, &length)) return false;
        length += MinMatch;
        // The offset must point into bytes already written.
        if (offset == 0 || offset > written || length > outSize - written) return false;
        const std::uint8_t* from = out + written - offset;
        // A match nearer than its length repeats itself: copied from its start in spans that
        // double, each a whole number of its periods, never overlapping what they write.
        for (std::size_t done = 0; done < length;) {
            // With offset 2 and length 10 the spans are 2, 4 and 4.
            const std::size_t span = std::min(length - done, offset + done);
            std::memcpy(out + written + done, from, span);
            done += span;
        }
        written += length;
    }
    // A stream that ends early but cleanly still fails here if it made too few bytes.
    return written == outSize;
}

}  // namespace Host::detail
