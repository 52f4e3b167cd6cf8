// Feeds arbitrary bytes to the coder of packed pictures: compressed and expanded they come back
// as they were, and taken as a stream they expand or are refused, never written past the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzScratch.h"
#include "platform/ByteRuns.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> stream = Host::detail::CompressBytes(data, size);
    std::vector<std::uint8_t> back(size);
    Check(Host::detail::ExpandBytes(stream.data(), stream.size(), back.data(), back.size()));
    Check(std::vector<std::uint8_t>(data, data + size) == back);

    // The first two bytes say how much a stream of the rest must make.
    if (size >= 2) {
        const std::size_t wanted = data[0] | (static_cast<std::size_t>(data[1]) << 8);
        std::vector<std::uint8_t> out(wanted);
        Host::detail::ExpandBytes(data + 2, size - 2, out.data(), out.size());
    }
    return 0;
}
