// The player on the virtual display: dropped in at level start, walking with the arrows,
// jumping onto a platform and bumping his head under one, falling into a pit, the joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/animations/SpriteJumping.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

// Under a platform the rise ends at the first step that takes him to 484 or above.
constexpr int HeadBumpY = 478;

class PlayerMovementTest : public WorldFixture {
protected:
    // Looks for an entry that points to the player's own sprite object. A changed frame index
    // alone does not count as animated.
    static bool PlayerAnimated(FormTobbel& game) {
        return std::any_of(game.frameAnimations.begin(), game.frameAnimations.end(),
                           [&](const auto& animation) { return animation->sprite == game.player.get(); });
    }
};

TEST_F(PlayerMovementTest, DroppedInFacingRightHeFallsSixStepsAndLandsOnTheGround) {
    FormTobbel& game = StartGame();
    ASSERT_TRUE(game.player);
    EXPECT_EQ(game.player->x, DropInX);
    EXPECT_EQ(game.player->y, DropInY);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    EXPECT_TRUE(game.inAir);
    // One movement for the player's drop, plus one for each bee and each ufo.
    ASSERT_EQ(game.movements.size(), 1u + game.bees.size() + game.ufos.size());
    EXPECT_EQ(PlayerMissing(game, 3), 0);

    std::vector<int> heights{game.player->y};
    int landedAfter = 0;
    // The limit of 1000 ms of virtual time makes a player who never lands fail the checks below
    // instead of looping forever. landedAfter ends as the time at the close of the tick in which
    // he landed.
    for (int waited = 0; waited < 1000 && game.inAir; waited += TickMs) {
        Advance(TickMs);
        landedAfter = waited + TickMs;
        if (game.player->y != heights.back()) heights.push_back(game.player->y);
    }
    EXPECT_FALSE(game.inAir);
    // The sixth step draws him at 514 and finds the ground: he stands at 518.
    EXPECT_EQ(heights, (std::vector<int>{DropInY, 474, 482, 490, 498, 506, GroundY}));
    EXPECT_GE(landedAfter, 400);
    EXPECT_LE(landedAfter, 460);
    // The jump object is gone; the enemies keep moving.
    for (const auto& movement : game.movements) {
        // The cast gives null for any movement of another type, so this holds for the enemies and
        // fails if the finished jump is still in the list.
        EXPECT_EQ(dynamic_cast<Tobbel::SpriteJumping*>(movement.get()), nullptr);
    }
    // The feet sank into the tile; he is drawn there at his next drawing.
    EXPECT_EQ(FigureMissing("player.bmp", 48, 64, 3, DropInX, GroundY - 4), 0);
    Walk(VkRight, 1);
    EXPECT_EQ(FigureMissing("player.bmp", 48, 64, 3, DropInX + 8, GroundY, {0, 0, 800, GroundTileY}), 0);
}

TEST_F(PlayerMovementTest, RightWalksEightPixelsEveryTwoTicksWithTheWalkingAnimation) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);  // a processed call without keys stops the idle animation
    // -1 stands for no running frame range on the player's sheet; the walking tests wait for it so
    // that the next key starts a fresh animation.
    EXPECT_EQ(game.sheets[Tobbel::PlayerSheet].firstFrame, -1);

    Hold(VkRight);
    std::set<int> frames;
    std::vector<int> xs{game.player->x};
    for (int tick = 0; tick < 20; ++tick) {
        Advance(TickMs);
        frames.insert(game.player->FrameIndex());
        if (game.player->x != xs.back()) xs.push_back(game.player->x);
    }
    // He moves on every second tick: 20 ticks give 10 moves, and the starting place makes 11
    // entries.
    EXPECT_EQ(xs.size(), 11u);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 8);
    EXPECT_EQ(frames, (std::set<int>{3, 4}));  // 400 ms of walking: frame 4 after 300 ms
    EXPECT_TRUE(PlayerAnimated(game));
    EXPECT_EQ(PlayerMissing(game, game.player->FrameIndex()), 0);
    // Where he stood the scene shows again.
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 376, 486, 80, 24), 0);

    Release(VkRight);
    // Letting go ends the animation but does not reset the picture: he keeps the frame he had at
    // that moment.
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
    // One step of 8 from the edge, so the two ticks below bring him exactly to 0 and all later
    // steps are on the spot.
    PlaceStanding(game, 8);
    Hold(VkLeft);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, 0);
    std::set<int> frames;
    // 50 ticks are 1000 ms. At 300 ms a frame that is long enough to see all three left-facing
    // frames.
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
    // The last 6 of the 64 rows are left out, because his feet sink into the ground tile and the
    // sky picture is not what lies behind them there.
    for (int row = 0; row < 58; ++row) {
        for (int column = 0; column < 48; ++column) {
            // The frames stand one below the other in the sheet, 64 rows each, so frame 2 begins
            // at row 128.
            const Host::COLORREF pixel = figure.Pixel(column, frame * 64 + row);
            const Host::COLORREF expected = pixel != 0 ? pixel : sky.Pixel(column, GroundY + row);
            wrong += Pixel(column, GroundY + row) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    Release(VkLeft);
}

TEST_F(PlayerMovementTest, LeftRightAfterANewGameWalksWithoutTurningUntilHeStopsOnce) {
    FormTobbel& game = Open();
    Type(u"g");
    // The key goes down before any processed call without keys, so the frame range has not been
    // set to -1 yet. That is why he moves left below while still showing frame 3, which faces
    // right.
    Hold(VkLeft);
    Advance(2 * TickMs);  // the first tick takes the time, the second handles the key
    EXPECT_EQ(game.player->x, DropInX - 8);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    Advance(12 * TickMs);
    EXPECT_EQ(game.player->FrameIndex(), 3);
    EXPECT_FALSE(PlayerAnimated(game));
    Release(VkLeft);
    // These two ticks without a key set the range to -1; from then on pressing left turns him to
    // frame 0 and starts the animation.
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
    PlaceStanding(game, RightEdgeX - 16);
    Hold(VkRight);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, RightEdgeX - 8);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, RightEdgeX);
    // Taken on arrival at the edge, so that the next checks measure what is added while he pushes
    // against it.
    const int overrun = game.scrollOverrun;
    Advance(10 * TickMs);
    EXPECT_EQ(game.player->x, RightEdgeX);
    // Ten ticks are five steps; each adds 8 to the overrun although he stays in place.
    EXPECT_EQ(game.scrollOverrun, overrun + 5 * 8);
    EXPECT_EQ(game.scrollX, 0);
    Release(VkRight);
    // Back to the left the overrun counts down again; the view never scrolls.
    Walk(VkLeft, 3);
    // He leaves the edge with the first step back; the overrun does not have to be used up first.
    // Three steps take 24 off the 40 gathered, which leaves 16 above the value on arrival.
    EXPECT_EQ(game.player->x, RightEdgeX - 24);
    EXPECT_EQ(game.scrollOverrun, overrun + 5 * 8 - 3 * 8);
    EXPECT_EQ(game.scrollX, 0);
}

TEST_F(PlayerMovementTest, AJumpBesideAPlatformThenLeftAtTheTopLandsOnIt) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    Tap(VkUp);
    EXPECT_TRUE(game.inAir);
    // y grows downwards. A full jump peaks at 406, so 414 is one step of 8 below the top.
    ASSERT_TRUE(AdvanceUntil([&] { return game.player->y <= 414; }, 2000));
    Hold(VkLeft);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 2000));
    Release(VkLeft);
    EXPECT_EQ(game.player->y, PlatformY);
    // Tiles are 64 wide, so column 5 ends at 6 * 64 = 384. x + 36 is the right end of the part of
    // his feet that needs ground.
    EXPECT_LE(game.player->x + 36, 384);  // his middle is over the platform of columns 4 and 5
    const std::optional<Host::POINT> ground = game.FindGround();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->y, PlatformTileY);
    // He stays up there.
    Advance(20 * TickMs);
    EXPECT_EQ(game.player->y, PlatformY);
    EXPECT_FALSE(game.inAir);
}

TEST_F(PlayerMovementTest, UnderAPlatformHeBumpsHisHeadAndFallsBack) {
    FormTobbel& game = StartGame();
    Land(game);
    Advance(2 * TickMs);
    // The middle of his feet then spans 348 to 372, well inside the platform's 256 to 384, so he
    // rises straight against it.
    PlaceStanding(game, 336);
    Tap(VkUp);
    int highest = game.player->y;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            // The condition also records the smallest y each time it is evaluated, because the
            // peak has passed by the time he lands.
            highest = std::min(highest, game.player->y);
            return !game.inAir;
        },
        3000));
    EXPECT_EQ(highest, HeadBumpY);
    EXPECT_EQ(game.player->y, GroundY);
}

TEST_F(PlayerMovementTest, UpInTheAirDoesNothingAndDownCutsARisingJumpShort) {
    FormTobbel& game = StartGame();
    // Falling at level start: up starts no jump, down changes nothing.
    Tap(VkUp);
    Tap(VkDown);
    Land(game);
    EXPECT_EQ(game.player->y, GroundY);
    Advance(2 * TickMs);

    Tap(VkUp);
    const auto jumps = [&] {
        return std::count_if(game.movements.begin(), game.movements.end(), [](const auto& movement) {
            return dynamic_cast<Tobbel::SpriteJumping*>(movement.get()) != nullptr;
        });
    };
    // Three steps of 8 above the ground: 518 - 24 = 494. He is surely still rising when the next
    // keys arrive.
    ASSERT_TRUE(AdvanceUntil([&] { return game.player->y <= 494; }, 1000));
    Tap(VkUp);  // a second up while rising adds no jump
    EXPECT_EQ(jumps(), 1);
    Tap(VkDown);
    int highest = game.player->y;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            highest = std::min(highest, game.player->y);
            return !game.inAir;
        },
        3000));
    // 478 is two more steps above 494, which leaves room for the step under way when down is
    // tapped.
    EXPECT_GE(highest, 478);  // far below the 406 of a full jump
    EXPECT_EQ(game.player->y, GroundY);
}

TEST_F(PlayerMovementTest, WalkingOffAPlatformStartsTheFallInTheSameCall) {
    FormTobbel& game = StartGame();
    Land(game);
    // On the platform of columns 4 and 5, at its right end.
    constexpr int PlatformEndX = 368;
    // At 368 the middle of his feet starts at 380, still over the tile that ends at 384. One step
    // further it starts at 388 and nothing carries him.
    PlaceStanding(game, PlatformEndX, PlatformY);
    Advance(2 * TickMs);
    ASSERT_FALSE(game.inAir);
    Hold(VkRight);
    Advance(2 * TickMs);
    EXPECT_EQ(game.player->x, PlatformEndX + 8);
    EXPECT_TRUE(game.inAir);
    // The step off the edge sets inAir at once, but his height does not change until the first
    // falling step.
    EXPECT_EQ(game.player->y, PlatformY);
    Release(VkRight);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 2000));
    EXPECT_EQ(game.player->y, GroundY);
}

TEST_F(PlayerMovementTest, WalkingIntoAPitCostsALife) {
    FormTobbel& game = StartAtLevel(2);
    Land(game);
    EXPECT_EQ(game.player->y, GroundY);
    Hold(VkLeft);
    ASSERT_TRUE(AdvanceUntil([&] { return game.inAir; }, 1000));
    Release(VkLeft);
    // Column 6 starts at 384. At 352 his middle reaches 388 and still stands; at 344 it reaches
    // 380 and he falls.
    EXPECT_EQ(game.player->x, 344);  // his middle left the tile of column 6
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState != GameState::Playing; }, 2000));
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    // Seven steps of 8 below the ground height: 518 + 56 = 574, where his figure of 64 rows ends
    // at 638.
    EXPECT_EQ(game.player->y, 574);  // the next step would leave the view
    // back() on an empty list is undefined, so the test must stop here if no sound was played.
    ASSERT_FALSE(Host::Testing::SoundsPlayed().empty());
    EXPECT_EQ(Host::Testing::SoundsPlayed().back().resourceId, TobbelResources::LostLifeSoundId);
}

struct FootingCase {
    const char* name;
    int level;
    int x;
    bool stands;
};

void PrintTo(const FootingCase& c, std::ostream* out) { *out << c.name; }

class FootingTest : public PlayerMovementTest, public ::testing::WithParamInterface<FootingCase> {};

// The middle half of his feet (x + 12 to x + 36) must meet a ground tile.
TEST_P(FootingTest, GroundUnderHisFeet) {
    const FootingCase& c = GetParam();
    FormTobbel& game = StartAtLevel(c.level);
    // The place is set directly, without walking, so the result depends on FindGround alone and
    // not on a fall that has already begun.
    game.player->x = c.x;
    game.player->y = GroundY;
    const std::optional<Host::POINT> ground = game.FindGround();
    EXPECT_EQ(ground.has_value(), c.stands);
    // A failed expectation does not end the test, so ground is tested again before it is
    // dereferenced.
    if (c.stands && ground) {
        EXPECT_EQ(ground->y, GroundTileY);
        // Together the two checks say that the tile and the middle of his feet overlap; touching
        // at a single coordinate counts, as both comparisons include equality.
        EXPECT_LE(ground->x, c.x + 36);
        EXPECT_GE(ground->x + 64, c.x + 12);
    }
}

// The pit of level 2 runs from 256 to 384. 244 + 12 = 256 still touches its left tile and 248 + 12
// = 260 does not; 344 + 36 = 380 falls short of the right tile and 348 + 36 = 384 reaches it. In
// level 7 the edge is at 448: 436 + 12 touches it, 440 + 12 does not.
INSTANTIATE_TEST_SUITE_P(Places, FootingTest,
                         ::testing::Values(FootingCase{"Level1LeftEdge", 1, 0, true},
                                           FootingCase{"Level1Middle", 1, 200, true},
                                           FootingCase{"Level1RightEdge", 1, RightEdgeX, true},
                                           FootingCase{"Level2LastPlaceBeforeAPit", 2, 244, true},
                                           FootingCase{"Level2FirstPlaceOverThePit", 2, 248, false},
                                           FootingCase{"Level2LastPlaceOverThePit", 2, 344, false},
                                           FootingCase{"Level2FirstPlaceAfterThePit", 2, 348, true},
                                           FootingCase{"Level7LastPlaceBeforeTheWidePit", 7, 436, true},
                                           FootingCase{"Level7FirstPlaceOverTheWidePit", 7, 440, false},
                                           FootingCase{"Level7RightEdgeIsOverThePit", 7, RightEdgeX, false},
                                           FootingCase{"Level9HasTheGroundOfLevel1", 9, 300, true},
                                           FootingCase{"Level10HasThePitsOfLevel2", 10, 300, false}),
                         [](const ::testing::TestParamInfo<FootingCase>& info) {
                             return std::string(info.param.name);
                         });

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
    // Four ticks are two steps of 8, at the same pace as with the keyboard.
    EXPECT_EQ(game.player->x, start - 16);

    // x goes back to the middle value 500, so the jump is straight up and his x stays the same
    // below.
    Host::Testing::MoveJoystick(0, 500, 0);  // up: a jump
    Advance(2 * TickMs);
    EXPECT_TRUE(game.inAir);
    EXPECT_EQ(game.player->x, start - 16);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 3000));

    // Unplugged: no direction is taken and the keyboard still works.
    Host::Testing::UnplugJoystick(0);
    Walk(VkRight, 2);
    // Two steps right make up for the 16 pixels walked left. A stick still read as pushed would
    // spoil this sum or start another jump.
    EXPECT_EQ(game.player->x, start);
}

// Where the stick rests (full travel 0 .. 65535) and how far he walks in four ticks.
struct StickCase {
    const char* name;
    // 0 is full left for x and full up for y; 32767 is the middle of both.
    Host::UINT x, y;
    int walked;
    bool jumps;
};

// GoogleTest uses this operator to print the parameter, so a failure shows the case name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const StickCase& c) { return os << c.name; }

class StickDeadZoneTest : public PlayerMovementTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDeadZoneTest, OnlyAStickPushedPastTheDeadZoneSteers) {
    const StickCase& c = GetParam();
    Host::Testing::SetJoystickSlots(2);
    Host::Testing::PlugJoystick(0);
    FormTobbel& game = StartGame();
    Land(game);
    // Switched on after the landing and before the stick is moved, so that the drop is over and
    // start is the place he walks from.
    game.joystickEnabled = true;
    const int start = game.player->x;
    Host::Testing::MoveJoystick(0, c.x, c.y);
    Advance(4 * TickMs);
    EXPECT_EQ(game.player->x - start, c.walked);
    EXPECT_EQ(game.inAir, c.jumps);
}

// The left limit lies between 16383, about a quarter of the travel (65535 / 4), which does
// nothing, and 16055, which steers. Walking cases give two steps of 8 in four ticks; full up jumps
// without any sideways step.
INSTANTIATE_TEST_SUITE_P(Rests, StickDeadZoneTest,
                         ::testing::Values(StickCase{"Centre", 32767, 32767, 0, false},
                                           StickCase{"HalfAPercentLeftAndUp", 32430, 32430, 0, false},
                                           StickCase{"JustInsideLeftAndUp", 16383, 16383, 0, false},
                                           StickCase{"JustOutsideLeft", 16055, 32767, -16, false},
                                           StickCase{"FullRight", 65535, 32767, 16, false},
                                           StickCase{"FullUp", 32767, 0, 0, true}),
                         [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TobbelTest
