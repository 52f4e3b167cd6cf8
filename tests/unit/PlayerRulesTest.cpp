// Where one step of the player's walk goes: he walks in the view, walks past the end of
// scrolling counting the overrun, or the view scrolls under him.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/PlayerRules.h"

namespace {

using Tobbel::Facing;
using Tobbel::StepKind;
using Tobbel::StepPlace;

constexpr int ViewWidth = 800;
constexpr int StepLeft = -8;
constexpr int StepRight = 8;
// A step of 8 never fits into a scroll range of 1, so at such a start a step right into the middle
// counts as overrun.
constexpr int LevelStartScroll = 1;  // maxScroll as every level start sets it

// Apart from name, facing and expected, the fields go into StepPlace in this order; the view width
// is the same for every case.
struct StepCase {
    const char* name;
    Facing facing;
    int scrollX;
    int scrollOverrun;
    int maxScroll;
    int playerX;
    StepKind expected;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class WhereStepGoesTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(WhereStepGoesTest, StepGoesWhereTheRuleSays) {
    const StepCase& c = GetParam();
    // The step carries the sign that belongs to the facing; the two are passed separately and have
    // to agree.
    const int step = c.facing == Facing::Left ? StepLeft : StepRight;
    const StepPlace place{c.scrollX, c.scrollOverrun, c.maxScroll, c.playerX, ViewWidth};
    EXPECT_EQ(Tobbel::WhereStepGoes(c.facing, step, place), c.expected);
}

// The middle is 400: from 384 a step right ends at 392 and walks, from 392 it ends at 400 and no
// longer does. It then scrolls if there is room, and 996 + 8 = 1004 is past a maxScroll of 1000,
// so that counts as overrun. A maxScroll of 0 is no end and still scrolls. To the left the overrun
// is used up first, then the scroll down to exactly 0, and only then does he walk.
INSTANTIATE_TEST_SUITE_P(
    Steps, WhereStepGoesTest,
    ::testing::Values(
        StepCase{"LeftInAnUnscrolledViewWalks", Facing::Left, 0, 0, LevelStartScroll, 376, StepKind::Walk},
        StepCase{"LeftAtTheLeftEdgeStillWalks", Facing::Left, 0, 0, LevelStartScroll, 0, StepKind::Walk},
        StepCase{"LeftTakesBackTheOverrunFirst", Facing::Left, 0, 8, LevelStartScroll, 752, StepKind::Overrun},
        StepCase{"LeftInAScrolledViewScrolls", Facing::Left, 16, 0, 1000, 376, StepKind::Scroll},
        StepCase{"LeftScrollsBackToTheStartExactly", Facing::Left, 8, 0, 1000, 376, StepKind::Scroll},
        StepCase{"RightBeforeTheMiddleWalks", Facing::Right, 0, 0, LevelStartScroll, 384, StepKind::Walk},
        StepCase{"RightIntoTheMiddleCountsTheOverrun", Facing::Right, 0, 0, LevelStartScroll, 392, StepKind::Overrun},
        StepCase{"RightAtTheRightEdgeStillCountsTheOverrun", Facing::Right, 0, 40, LevelStartScroll, 752,
                 StepKind::Overrun},
        StepCase{"RightBeforeAnyLevelScrolls", Facing::Right, 0, 0, 0, 392, StepKind::Scroll},
        StepCase{"RightWithRoomToScrollScrolls", Facing::Right, 0, 0, 1000, 392, StepKind::Scroll},
        StepCase{"RightInAScrolledViewScrollsFromAnyPlace", Facing::Right, 64, 0, 1000, 100, StepKind::Scroll},
        StepCase{"RightPastTheEndOfScrollingCountsTheOverrun", Facing::Right, 996, 0, 1000, 376, StepKind::Overrun}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
