// The coder that keeps packed pictures small: every kind of data comes back byte for byte, data
// that repeats shrinks, and a damaged stream is refused instead of writing past its buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/ByteRuns.h"

using Host::detail::CompressBytes;
using Host::detail::ExpandBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Random(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(generator());
    return out;
}

// A period of random bytes repeated: matches at that distance, and none when it is too far.
Bytes Repeating(std::size_t n, std::size_t period) {
    const Bytes unit = Random(period, 7);
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = unit[i % period];
    return out;
}

// Random stretches between runs of one byte, with lengths about the token's limits (15, 270).
Bytes Mixed() {
    Bytes out;
    const std::size_t lengths[] = {1, 3, 4, 14, 15, 16, 18, 19, 269, 270, 271, 272, 525, 526, 1000};
    unsigned seed = 1;
    for (std::size_t literal : lengths) {
        for (std::size_t run : lengths) {
            const Bytes part = Random(literal, seed++);
            out.insert(out.end(), part.begin(), part.end());
            out.insert(out.end(), run, static_cast<std::uint8_t>(seed));
        }
    }
    return out;
}

struct RoundTrip {
    const char* name;
    Bytes data;
    bool shrinks;
};
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class ByteRunsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ByteRunsRoundTrip, ComesBackAsItWas) {
    const RoundTrip& c = GetParam();
    const Bytes stream = CompressBytes(c.data.data(), c.data.size());
    Bytes back(c.data.size(), 0xAB);
    ASSERT_TRUE(ExpandBytes(stream.data(), stream.size(), back.data(), back.size()));
    EXPECT_EQ(back, c.data);
    if (c.shrinks) {
        EXPECT_LT(stream.size() * 4, c.data.size()) << stream.size() << " bytes";
    }
    // One byte more or less than what it makes is refused.
    Bytes other(c.data.size() + 1);
    EXPECT_FALSE(ExpandBytes(stream.data(), stream.size(), other.data(), other.size()));
    if (!c.data.empty()) {
        EXPECT_FALSE(ExpandBytes(stream.data(), stream.size(), other.data(), c.data.size() - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Gdi, ByteRunsRoundTrip,
                         ::testing::Values(RoundTrip{"Empty", {}, false}, RoundTrip{"OneByte", {42}, false},
                                           RoundTrip{"ShorterThanAMatch", {1, 1, 1}, false},
                                           RoundTrip{"ALongRunOfOneByte", Bytes(100000, 0), true},
                                           RoundTrip{"RandomBytes", Random(70000, 3), false},
                                           RoundTrip{"APeriodOfThree", Repeating(70000, 3), true},
                                           RoundTrip{"APeriodWithinReach", Repeating(200000, 60000), false},
                                           RoundTrip{"APeriodOutOfReach", Repeating(140000, 70000), false},
                                           RoundTrip{"StretchesAboutTheLimits", Mixed(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ByteRunsDamaged, StreamsCutOrPointingBeforeTheStartAreRefused) {
    const Bytes data = Mixed();
    const Bytes stream = CompressBytes(data.data(), data.size());
    Bytes out(data.size());
    // (The closing token of data that ends in a match holds no bytes: cut alone, nothing is lost.)
    for (std::size_t cut : {std::size_t{2}, std::size_t{3}, stream.size() / 2}) {
        EXPECT_FALSE(ExpandBytes(stream.data(), stream.size() - cut, out.data(), out.size())) << "cut by " << cut;
    }
    // A match of the first sequence reaching back before the start.
    const Bytes before = {0x10, 'a', 0x05, 0x00};
    Bytes small(8);
    EXPECT_FALSE(ExpandBytes(before.data(), before.size(), small.data(), small.size()));
    // A length that runs on past the stream's end.
    const Bytes endless = {0xF0, 0xFF, 0xFF};
    EXPECT_FALSE(ExpandBytes(endless.data(), endless.size(), small.data(), small.size()));
}

}  // namespace
