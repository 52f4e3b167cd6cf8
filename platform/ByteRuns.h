// A small LZ77 coder for pixel memory kept aside: a picture's 16-bit colour indices, which the
// generated art repeats in long stretches, shrink to a tenth or less and expand again fast.
//
// The stream is a list of sequences: a token byte (literal count in the high four bits, match
// length minus four in the low four, 15 meaning more follows in bytes of up to 255), the
// literal bytes, then a two-byte offset back into what was written (low byte first) and the
// match length's extra bytes. The last sequence has literals only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Host::detail {

std::vector<std::uint8_t> CompressBytes(const std::uint8_t* data, std::size_t size);

// Expands a stream into exactly outSize bytes; false, with out's contents unspecified, when the
// stream is damaged or does not make exactly that many.
bool ExpandBytes(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out, std::size_t outSize);

}  // namespace Host::detail
