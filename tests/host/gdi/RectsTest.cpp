// The one set of rectangle helpers: what two rectangles share, and what holds them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Rects.h"

using namespace Host;
using Host::detail::Intersect;
using Host::detail::IsEmpty;
using Host::detail::Unite;

namespace {

// Compares all four edges exactly, so two empty rectangles with different edges count as
// different. That is how the tests can demand {0, 0, 0, 0} and not just some rectangle without
// area.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct IntersectCase {
    const char* name;
    RECT a;
    RECT b;
    RECT shared;
};
void PrintTo(const IntersectCase& c, std::ostream* out) { *out << c.name; }

class RectIntersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersect, GivesTheSharedPartOrTheZeroRectangle) {
    const IntersectCase& c = GetParam();
    EXPECT_TRUE(Same(Intersect(c.a, c.b), c.shared));
    EXPECT_TRUE(Same(Intersect(c.b, c.a), c.shared)) << "either order";
}

INSTANTIATE_TEST_SUITE_P(
    Rects, RectIntersect,
    ::testing::Values(IntersectCase{"Overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
                      IntersectCase{"Inside", {0, 0, 100, 100}, {10, 20, 30, 40}, {10, 20, 30, 40}},
                      // Right and bottom lie outside: rectangles that touch share nothing.
                      IntersectCase{"TouchingEdges", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},
                      IntersectCase{"Apart", {0, 0, 10, 10}, {50, 50, 60, 60}, {0, 0, 0, 0}},
                      IntersectCase{"OneEmpty", {5, 5, 5, 9}, {0, 0, 10, 10}, {0, 0, 0, 0}},
                      IntersectCase{"Negative", {-20, -20, 5, 5}, {-10, -30, 0, 0}, {-10, -20, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectUnite, HoldsEveryNonEmptyRectangleAndIgnoresEmptyOnes) {
    RECT all{};
    // The flag says whether anything has been taken in yet; a zero rectangle alone could not tell
    // that from a real result.
    bool has = false;
    // Left equals right, so this one is empty although it is 5 high.
    Unite(&all, &has, RECT{3, 3, 3, 8});
    EXPECT_FALSE(has) << "an empty rectangle adds nothing";
    Unite(&all, &has, RECT{10, 10, 20, 20});
    ASSERT_TRUE(has);
    EXPECT_TRUE(Same(all, RECT{10, 10, 20, 20})) << "the first one is taken as it is";
    Unite(&all, &has, RECT{0, 15, 5, 30});
    // Zero width again, but with far-out edges: if it were counted, left and top of the result
    // would become -100.
    Unite(&all, &has, RECT{-100, -100, -100, 50});
    // The smallest left and top and the largest right and bottom of the two that count: min(10,
    // 0), min(10, 15), max(20, 5), max(20, 30).
    EXPECT_TRUE(Same(all, RECT{0, 10, 20, 30}));
    EXPECT_FALSE(IsEmpty(all));
}

}  // namespace
