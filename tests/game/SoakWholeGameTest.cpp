// One whole run of the program on the virtual display: the title, a game with coins and three
// lives lost, the name entered, back to the title, then "&Esci". Every window, timer, device
// context, bitmap, brush, pen, font, icon and element is released by the end, exactly once.
// tests/e2e/memcheck_test.sh runs this one under valgrind.
#include <gtest/gtest.h>

#include "HostObjects.h"
#include "WorldFixture.h"
#include "forms/FormNamePlayer.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/Registry.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

class SoakWholeGameTest : public WorldFixture {};

TEST_F(SoakWholeGameTest, AWholeRunReleasesEverythingItMade) {
    // A first window opened and closed makes what the host keeps for the whole process (the
    // menu font); from then on a run must give back all it takes.
    Open();
    ASSERT_TRUE(Host::Testing::ClickMenu(window->handle, {u"&File", u"&Esci"}));
    VeskUtility::RunMessageLoop(window.get());
    window.reset();
    VeskUtility::ResetElementState();
    const HostObjects before = HostObjects::Now();

    FormTobbel& game = Open();
    Advance(1200);
    ASSERT_EQ(game.gameState, GameState::Title);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Type(u"g");
        ASSERT_EQ(game.gameState, GameState::Playing);
        for (int lives = 3; lives >= 1; --lives) {
            ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing && !game.inAir; }, 3000));
            // Left over the first coins, then right into the bee.
            HoldFor(VkLeft, 1500);
            Hold(VkRight);
            ASSERT_TRUE(AdvanceUntil([&] { return game.lives < lives; }, 12000));
            Release(VkRight);
        }
        ASSERT_EQ(game.gameState, GameState::NameEntry);
        EXPECT_GT(game.score, 0);
        Type(round == 0 ? u"memo" : u"bis");
        Host::Testing::PressKey(Host::VK_RETURN);
        Host::Testing::PumpUntilIdle();
        ASSERT_EQ(game.gameState, GameState::GameOver);
        Type(u" ");
        ASSERT_EQ(game.gameState, GameState::Title);
        Advance(600);
    }
    EXPECT_EQ(game.highScoreLines.size(), 2u);

    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&File", u"&Esci"}));
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_TRUE(Host::Testing::QuitPosted());
    VeskUtility::RunMessageLoop(&game);  // ends at once and tears down the earlier name form
    EXPECT_TRUE(VeskUtility::disposalList.empty());
    window.reset();
    EXPECT_EQ(HostObjects::Now(), before);
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
}

}  // namespace
}  // namespace TobbelTest
