// The player on the virtual display: dropped in at level start, walking with the arrows,
// jumping onto a platform and bumping his head under one, falling into a pit, the joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "WorldFixture.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/animations/SpriteJumping.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

class PlayerMovementTest : public WorldFixture {
protected:
    // Puts the standing player at x on the ground, drawn there.
    static void StandAt(FormTobbel& game, int x) {
        game.BeginFrame(false);
        game.EraseSprite(*game.player);
        game.player->x = x;
        game.player->y = 518;
        game.DrawSprite(*game.player);
        game.EndFrame();
    }

    static bool PlayerAnimated(FormTobbel& game) {
        return std::any_of(game.frameAnimations.begin(), game.frameAnimations.end(),
                           [&](const auto& animation) { return animation->sprite == game.player.get(); });
    }

    // Holds the key for that many processed input calls (two ticks each).
    static void Walk(int vk, int moves) {
        Hold(vk);
        Advance(static_cast<std::uint64_t>(moves) * 2 * TickMs);
        Release(vk);
    }
};

TEST_F(PlayerMovementTest, DroppedInFacingRightHeFallsSixStepsAndLandsOnTheGround) {
    FormTobbel& game = StartGame();
    ASSERT_TRUE(game.player);
    EXPECT_EQ(game.player->x, 376);
    EXPECT_EQ(game.player->y, 466);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    EXPECT_TRUE(game.inAir);
    ASSERT_EQ(game.movements.size(), 1u + game.bees.size() + game.ufos.size());
    EXPECT_EQ(PlayerMissing(game, 3), 0);

    std::vector<int> heights{game.player->y};
    int landedAfter = 0;
    for (int waited = 0; waited < 1000 && game.inAir; waited += TickMs) {
        Advance(TickMs);
        landedAfter = waited + TickMs;
        if (game.player->y != heights.back()) heights.push_back(game.player->y);
    }
    EXPECT_FALSE(game.inAir);
    // The sixth step draws him at 514 and finds the ground: he stands at 518.
    EXPECT_EQ(heights, (std::vector<int>{466, 474, 482, 490, 498, 506, 518}));
    EXPECT_GE(landedAfter, 400);
    EXPECT_LE(landedAfter, 460);
    // The jump object is gone; the enemies keep moving.
    for (const auto& movement : game.movements) {
        EXPECT_EQ(dynamic_cast<Tobbel::SpriteJumping*>(movement.get()), nullptr);
    }
    // The feet sank into the tile; he is drawn there at his next drawing.
    EXPECT_EQ(FigureMissing("player.bmp", 48, 64, 3, 376, 514), 0);
    Walk(VkRight, 1);
    EXPECT_EQ(FigureMissing("player.bmp", 48, 64, 3, 384, 518, {0, 0, 800, 576}), 0);
}

TEST_F(PlayerMovementTest, RightWalksEightPixelsEveryTwoTicksWithTheWalkingAnimation) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);  // a processed call without keys stops the idle animation
    EXPECT_EQ(game.sheets[Tobbel::PlayerSheet].firstFrame, -1);

    Hold(VkRight);
    std::set<int> frames;
    std::vector<int> xs{game.player->x};
    for (int tick = 0; tick < 20; ++tick) {
        Advance(TickMs);
        frames.insert(game.player->FrameIndex());
        if (game.player->x != xs.back()) xs.push_back(game.player->x);
    }
    EXPECT_EQ(xs.size(), 11u);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 8);
    EXPECT_EQ(frames, (std::set<int>{3, 4}));  // 400 ms of walking: frame 4 after 300 ms
    EXPECT_TRUE(PlayerAnimated(game));
    EXPECT_EQ(PlayerMissing(game, game.player->FrameIndex()), 0);
    // Where he stood the scene shows again.
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 376, 486, 80, 24), 0);

    Release(VkRight);
    const int frame = game.player->FrameIndex();
    Advance(4 * TickMs);
    EXPECT_FALSE(PlayerAnimated(game));
    EXPECT_EQ(game.player->FrameIndex(), frame);
    EXPECT_EQ(game.sheets[Tobbel::PlayerSheet].firstFrame, -1);
}

TEST_F(PlayerMovementTest, LeftTurnsHimAroundAndWalkingOnTheSpotAtTheEdgeLeavesNoTrace) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    StandAt(game, 8);
    Hold(VkLeft);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, 0);
    std::set<int> frames;
    for (int tick = 0; tick < 50; ++tick) {
        Advance(TickMs);
        frames.insert(game.player->FrameIndex());
        EXPECT_EQ(game.player->x, 0);
    }
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(PlayerAnimated(game));
    // Only the frame now shown is on the screen: where it is black, the sky shows.
    PictureReader& figure = Picture("player.bmp");
    PictureReader& sky = Picture("sfondopre1.bmp");
    const int frame = game.player->FrameIndex();
    int wrong = 0;
    for (int row = 0; row < 58; ++row) {
        for (int column = 0; column < 48; ++column) {
            const Host::COLORREF pixel = figure.Pixel(column, frame * 64 + row);
            const Host::COLORREF expected = pixel != 0 ? pixel : sky.Pixel(column, 518 + row);
            wrong += Pixel(column, 518 + row) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    Release(VkLeft);
}

TEST_F(PlayerMovementTest, LeftRightAfterANewGameWalksWithoutTurningUntilHeStopsOnce) {
    FormTobbel& game = Open();
    Type(u"g");
    Hold(VkLeft);
    Advance(2 * TickMs);  // the first tick takes the time, the second handles the key
    EXPECT_EQ(game.player->x, 368);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    Advance(12 * TickMs);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    EXPECT_FALSE(PlayerAnimated(game));
    Release(VkLeft);
    Advance(2 * TickMs);
    EXPECT_EQ(game.sheets[Tobbel::PlayerSheet].firstFrame, -1);
    Hold(VkLeft);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->FrameIndex(), 0);
    EXPECT_TRUE(PlayerAnimated(game));
    Release(VkLeft);
}

TEST_F(PlayerMovementTest, AtTheRightEdgeHeStopsWhileTheOverrunKeepsCounting) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    StandAt(game, 736);
    Hold(VkRight);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, 744);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, 752);
    const int overrun = game.scrollOverrun;
    Advance(10 * TickMs);
    EXPECT_EQ(game.player->x, 752);
    EXPECT_EQ(game.scrollOverrun, overrun + 5 * 8);
    EXPECT_EQ(game.scrollX, 0);
    Release(VkRight);
    // Back to the left the overrun counts down again; the view never scrolls.
    Walk(VkLeft, 3);
    EXPECT_EQ(game.player->x, 728);
    EXPECT_EQ(game.scrollOverrun, overrun + 5 * 8 - 3 * 8);
    EXPECT_EQ(game.scrollX, 0);
}

TEST_F(PlayerMovementTest, AJumpBesideAPlatformThenLeftAtTheTopLandsOnIt) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    Hold(VkUp);
    Advance(2 * TickMs);
    Release(VkUp);
    EXPECT_TRUE(game.inAir);
    ASSERT_TRUE(AdvanceUntil([&] { return game.player->y <= 414; }, 2000));
    Hold(VkLeft);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 2000));
    Release(VkLeft);
    EXPECT_EQ(game.player->y, 394);
    EXPECT_LE(game.player->x + 36, 384);  // his middle is over the platform of columns 4 and 5
    const std::optional<Host::POINT> ground = game.FindGround();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->y, 452);
    // He stays up there.
    Advance(20 * TickMs);
    EXPECT_EQ(game.player->y, 394);
    EXPECT_FALSE(game.inAir);
}

TEST_F(PlayerMovementTest, UnderAPlatformHeBumpsHisHeadAndFallsBack) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    StandAt(game, 336);
    Hold(VkUp);
    Advance(2 * TickMs);
    Release(VkUp);
    int highest = game.player->y;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            highest = std::min(highest, game.player->y);
            return !game.inAir;
        },
        3000));
    EXPECT_EQ(highest, 478);
    EXPECT_EQ(game.player->y, 518);
}

TEST_F(PlayerMovementTest, UpInTheAirDoesNothingAndDownCutsARisingJumpShort) {
    FormTobbel& game = StartGame();
    // Falling at level start: up starts no jump, down changes nothing.
    Hold(VkUp);
    Advance(2 * TickMs);
    Release(VkUp);
    Hold(VkDown);
    Advance(2 * TickMs);
    Release(VkDown);
    Land(game);
    EXPECT_EQ(game.player->y, 518);
    Advance(2 * TickMs);

    Hold(VkUp);
    Advance(2 * TickMs);
    Release(VkUp);
    const auto jumps = [&] {
        return std::count_if(game.movements.begin(), game.movements.end(), [](const auto& movement) {
            return dynamic_cast<Tobbel::SpriteJumping*>(movement.get()) != nullptr;
        });
    };
    ASSERT_TRUE(AdvanceUntil([&] { return game.player->y <= 494; }, 1000));
    Hold(VkUp);  // a second up while rising adds no jump
    Advance(2 * TickMs);
    Release(VkUp);
    EXPECT_EQ(jumps(), 1);
    Hold(VkDown);
    Advance(2 * TickMs);
    Release(VkDown);
    int highest = game.player->y;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            highest = std::min(highest, game.player->y);
            return !game.inAir;
        },
        3000));
    EXPECT_GE(highest, 478);  // far below the 406 of a full jump
    EXPECT_EQ(game.player->y, 518);
}

TEST_F(PlayerMovementTest, WalkingOffAPlatformStartsTheFallInTheSameCall) {
    FormTobbel& game = StartGame();
    Land(game);
    // On the platform of columns 4 and 5, at its right end.
    game.BeginFrame(false);
    game.EraseSprite(*game.player);
    game.player->x = 368;
    game.player->y = 394;
    game.DrawSprite(*game.player);
    game.EndFrame();
    Advance(2 * TickMs);
    ASSERT_FALSE(game.inAir);
    Hold(VkRight);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, 376);
    EXPECT_TRUE(game.inAir);
    EXPECT_EQ(game.player->y, 394);
    Release(VkRight);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 2000));
    EXPECT_EQ(game.player->y, 518);
}

TEST_F(PlayerMovementTest, WalkingIntoAPitCostsALife) {
    FormTobbel& game = StartAtLevel(2);
    Land(game);
    EXPECT_EQ(game.player->y, 518);
    Hold(VkLeft);
    ASSERT_TRUE(AdvanceUntil([&] { return game.inAir; }, 1000));
    Release(VkLeft);
    EXPECT_EQ(game.player->x, 344);  // his middle left the tile of column 6
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState != GameState::Playing; }, 2000));
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_EQ(game.player->y, 574);  // the next step would leave the view
    ASSERT_FALSE(Host::Testing::SoundsPlayed().empty());
    EXPECT_EQ(Host::Testing::SoundsPlayed().back().resourceId, TobbelResources::LostLifeSoundId);
}

struct FootingCase {
    int level;
    int x;
    bool stands;
};

class FootingTest : public PlayerMovementTest, public ::testing::WithParamInterface<FootingCase> {};

// The middle half of his feet (x + 12 to x + 36) must meet a ground tile.
TEST_P(FootingTest, GroundUnderHisFeet) {
    const FootingCase& c = GetParam();
    FormTobbel& game = StartAtLevel(c.level);
    game.player->x = c.x;
    game.player->y = 518;
    const std::optional<Host::POINT> ground = game.FindGround();
    EXPECT_EQ(ground.has_value(), c.stands);
    if (c.stands && ground) {
        EXPECT_EQ(ground->y, 576);
        EXPECT_LE(ground->x, c.x + 36);
        EXPECT_GE(ground->x + 64, c.x + 12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, FootingTest,
    ::testing::Values(FootingCase{1, 0, true}, FootingCase{1, 200, true}, FootingCase{1, 752, true},
                      FootingCase{2, 244, true}, FootingCase{2, 248, false}, FootingCase{2, 344, false},
                      FootingCase{2, 348, true}, FootingCase{7, 436, true}, FootingCase{7, 440, false},
                      FootingCase{7, 752, false}, FootingCase{9, 300, true}, FootingCase{10, 300, false}));

TEST_F(PlayerMovementTest, TheJoystickSteersOnlyWhenSwitchedOn) {
    Host::Testing::SetJoystickSlots(2);
    Host::Testing::PlugJoystick(0, 0, 1000);
    Host::Testing::MoveJoystick(0, 0, 500);  // full left
    FormTobbel& game = StartGame();
    Land(game);
    const int start = game.player->x;
    Advance(4 * TickMs);
    EXPECT_EQ(game.player->x, start);

    game.joystickEnabled = true;
    Advance(4 * TickMs);
    EXPECT_EQ(game.player->x, start - 16);

    Host::Testing::MoveJoystick(0, 500, 0);  // up: a jump
    Advance(2 * TickMs);
    EXPECT_TRUE(game.inAir);
    EXPECT_EQ(game.player->x, start - 16);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 3000));

    // Unplugged: no direction is taken and the keyboard still works.
    Host::Testing::UnplugJoystick(0);
    Walk(VkRight, 2);
    EXPECT_EQ(game.player->x, start);
}

}  // namespace
}  // namespace TobbelTest
