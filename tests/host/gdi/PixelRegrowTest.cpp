// Pixel memory made larger or smaller in place: the first pixels kept, new ones zeros, and
// refused (nothing changed) where the pixels are not this store's alone to move.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/HostTypes.h"

using Host::detail::PixelStore;

namespace {

PixelStore Numbered(std::size_t n) {
    PixelStore s;
    s.Reset(n, 0);
    std::uint32_t* p = s.data();
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint32_t>(i + 1);
    return s;
}

struct RegrowCase {
    const char* name;
    std::size_t from;
    std::size_t to;
};

void PrintTo(const RegrowCase& c, std::ostream* out) { *out << c.name; }

class Regrowing : public ::testing::TestWithParam<RegrowCase> {};

TEST_P(Regrowing, KeepsTheFirstPixelsAndZerosTheNewOnes) {
    const RegrowCase& c = GetParam();
    PixelStore s = Numbered(c.from);
    const std::uint64_t before = s.Version();
    ASSERT_TRUE(s.Regrow(c.to));
    ASSERT_EQ(s.size(), c.to);
    EXPECT_GT(s.Version(), before);
    const PixelStore& read = s;
    for (std::size_t i = 0; i < c.to; ++i) {
        const std::uint32_t expected = i < c.from ? static_cast<std::uint32_t>(i + 1) : 0;
        ASSERT_EQ(read[i], expected) << i;
    }
    // Still the store's own memory: it takes writes and is freed once (ASan, valgrind).
    s.data()[c.to - 1] = 7;
    EXPECT_EQ(read[c.to - 1], 7u);
}

// A window 800 pixels wide grown by 40 rows (a large block), small ones, shrinking.
INSTANTIATE_TEST_SUITE_P(Host, Regrowing,
                         ::testing::Values(RegrowCase{"LargeGrown", 800 * 600, 800 * 640},
                                           RegrowCase{"LargeShrunk", 800 * 640, 800 * 600},
                                           RegrowCase{"SmallGrown", 3, 50}, RegrowCase{"SmallShrunk", 50, 3},
                                           RegrowCase{"SameSize", 64, 64}));

TEST(RegrowRefused, SharedPendingPackedOrEmptyPixelsStayAsTheyAre) {
    // Shared with a copy: the copy must not lose its pixels.
    PixelStore shared = Numbered(100);
    PixelStore copy;
    copy.ShareFrom(shared);
    EXPECT_FALSE(shared.Regrow(200));
    EXPECT_EQ(shared.size(), 100u);
    EXPECT_EQ(std::as_const(copy)[99], 100u);
    EXPECT_EQ(std::as_const(shared)[99], 100u);

    // Zeros not yet written: a fresh store is cheaper, and the caller makes one.
    PixelStore pending;
    pending.Reset(100, 0);
    EXPECT_FALSE(pending.Regrow(200));
    EXPECT_EQ(pending.size(), 100u);
    EXPECT_TRUE(pending.ZerosPending());

    // Packed: the pixels are not in one block to move.
    PixelStore packed;
    packed.Reset(4096, 0x123456);
    ASSERT_TRUE(packed.Pack());
    EXPECT_FALSE(packed.Regrow(8192));
    EXPECT_TRUE(packed.Packed());
    EXPECT_EQ(std::as_const(packed)[4095], 0x123456u);

    PixelStore empty;
    EXPECT_FALSE(empty.Regrow(10));
    EXPECT_TRUE(empty.empty());
    PixelStore some = Numbered(10);
    EXPECT_FALSE(some.Regrow(0));
    EXPECT_EQ(some.size(), 10u);
}

}  // namespace
