// Overlap and BottomContact, the only collision rules of the game world.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "framework/Collision.h"
#include "framework/Sprite.h"

namespace {

using VeskUtility::BottomContact;
using VeskUtility::Overlap;
using VeskUtility::Sprite;

std::unique_ptr<Sprite> Make(int x, int y, int width, int height) {
    auto sprite = std::make_unique<Sprite>(width, height, nullptr);
    sprite->x = x;
    sprite->y = y;
    return sprite;
}

struct OverlapCase {
    const char* what;
    int ax, ay, aw, ah, inset;
    int bx, by, bw, bh;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const OverlapCase& c) { return os << c.what; }

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, Rule) {
    const OverlapCase& c = GetParam();
    const auto a = Make(c.ax, c.ay, c.aw, c.ah);
    const auto b = Make(c.bx, c.by, c.bw, c.bh);
    EXPECT_EQ(Overlap(*a, c.inset, *b), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(
        // The coin (100, 500)-(124, 524) against the player's shrunk rectangle (95, 523)-(133, 577).
        OverlapCase{"coin shares one pixel row with the player", 100, 500, 24, 24, 0, 90, 518, 48, 64, true},
        OverlapCase{"coin just above the player's shrunk top", 100, 500, 24, 24, 0, 90, 519, 48, 64, false},
        // Horizontal edge: the player's shrunk left edge is x + 5.
        OverlapCase{"coin's last column meets the shrunk left edge", 100, 530, 24, 24, 0, 118, 518, 48, 64, true},
        OverlapCase{"coin's right edge is exclusive", 100, 530, 24, 24, 0, 119, 518, 48, 64, false},
        // The inset applies to the first sprite only; the second is always shrunk by 5.
        OverlapCase{"inset 5 on the player against a bee", 90, 518, 48, 64, 5, 127, 500, 40, 30, true},
        OverlapCase{"inset 5 pulls the player's right edge in", 90, 518, 48, 64, 5, 128, 500, 40, 30, false},
        OverlapCase{"inset 0 reaches the same bee", 90, 518, 48, 64, 0, 128, 500, 40, 30, true},
        OverlapCase{"rectangles far apart", 0, 0, 24, 24, 0, 400, 400, 48, 64, false},
        OverlapCase{"negative coordinates", -30, -30, 40, 40, 0, -20, -20, 20, 20, true},
        OverlapCase{"a sprite no larger than its shrink border is empty", 100, 100, 10, 10, 0, 100, 100, 10, 10, false},
        OverlapCase{"an inset past half the size leaves nothing", 100, 100, 20, 20, 12, 90, 90, 40, 40, false}));

// A 64-pixel tile at x = 0 and y = 576, a 48 x 64 player standing on it at y = 512.
struct ContactCase {
    int playerX;
    int playerY;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const ContactCase& c) { return os << c.playerX << ", " << c.playerY; }

class BottomContactTileTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(BottomContactTileTest, PlayerOnTile) {
    const ContactCase& c = GetParam();
    const auto tile = Make(0, 576, 64, 64);
    const auto player = Make(c.playerX, c.playerY, 48, 64);
    EXPECT_EQ(BottomContact(*tile, *player), c.expected) << "player at " << c.playerX << ", " << c.playerY;
}

INSTANTIATE_TEST_SUITE_P(Horizontal, BottomContactTileTest,
                         ::testing::Values(ContactCase{-37, 512, false}, ContactCase{-36, 512, true},
                                           ContactCase{0, 512, true}, ContactCase{30, 512, true},
                                           ContactCase{52, 512, true}, ContactCase{53, 512, false}));

// The player's bottom must lie within the tile's rows, both ends included.
INSTANTIATE_TEST_SUITE_P(Vertical, BottomContactTileTest,
                         ::testing::Values(ContactCase{0, 511, false}, ContactCase{0, 513, true},
                                           ContactCase{0, 576, true}, ContactCase{0, 577, false}));

TEST(BottomContactTest, EveryPlayerPositionFromMinus36To52Touches) {
    const auto tile = Make(0, 576, 64, 64);
    for (int x = -60; x <= 80; ++x) {
        const auto player = Make(x, 520, 48, 64);
        EXPECT_EQ(BottomContact(*tile, *player), x >= -36 && x <= 52) << "x = " << x;
    }
}

TEST(BottomContactTest, NarrowFirstSpriteUsesItsOwnEdges) {
    // a narrower than half of b: a's left or right edge must fall into b's middle half.
    const auto post = Make(100, 100, 10, 50);  // 10 < 48 / 2
    struct Case {
        int bx;
        bool expected;
    };
    // b's middle half spans bx + 12 .. bx + 36.
    for (const Case c : {Case{64, true}, Case{63, false}, Case{98, true}, Case{99, false}, Case{80, true}}) {
        const auto player = Make(c.bx, 90, 48, 60);
        EXPECT_EQ(BottomContact(*post, *player), c.expected) << "bx = " << c.bx;
    }
}

TEST(BottomContactTest, PlatformAboveThePlayersHead) {
    // The game also asks with (player, platform): the platform's bottom within the player's height.
    const auto platform = Make(200, 300, 64, 32);
    EXPECT_TRUE(BottomContact(*Make(200, 320, 48, 64), *platform));
    EXPECT_TRUE(BottomContact(*Make(200, 332, 48, 64), *platform));
    EXPECT_FALSE(BottomContact(*Make(200, 333, 48, 64), *platform));
}

}  // namespace
