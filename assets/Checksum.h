// Picture checksums: a 16-byte exclusive-or fold of a whole file, as 32 upper-case hex digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace Tobbel {

// The checksum text of the file at path; 32 zeros when it cannot be opened, and without
// reading a byte when it is larger than maxBytes.
std::string FileChecksum(const std::string& path, std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

// The checksum text of a block of bytes, as FileChecksum computes it for a file holding them.
std::string BytesChecksum(const unsigned char* data, std::size_t size);

// The expected checksum of a picture's file name (no folder, exact case); "" when not listed.
std::string ExpectedChecksum(const std::string& fileName);

}  // namespace Tobbel
