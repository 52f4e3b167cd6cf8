// N during play: the level picture, and the next level 1.5 s later with the score unchanged.
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

class NextLevelTest : public WorldFixture {};

TEST_F(NextLevelTest, NSkipsToTheNextLevelAfterTheLevelPicture) {
    FormTobbel& game = StartGame();
    Land(game);
    game.score = 150;
    Type(u"n");
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_EQ(game.level, 2);
    EXPECT_TRUE(game.movements.empty());
    EXPECT_TRUE(game.frameAnimations.empty());
    EXPECT_TRUE(game.sprites.empty());
    // Typed outside a frame: the picture is in the back buffer; the window shows it once it
    // is repainted.
    Host::Testing::DamageWindow(game.handle);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(DiffersFromPicture("livello.bmp", 0, 1, 800, 639), 0);

    Advance(1400);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 300));
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.score, 150);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.coinsCollected, 0);
    EXPECT_EQ(game.levelCoins.size(), 18u);
    EXPECT_EQ(game.player->x, DropInX);
    EXPECT_EQ(game.player->y, DropInY);
    EXPECT_EQ(DiffersFromPicture("sfondopre2.bmp", 600, 40, 150, 100), 0);
}

TEST_F(NextLevelTest, EightSkipsComeBackToTheFirstLayoutWithTheCounterGoingOn) {
    FormTobbel& game = StartGame();
    for (int skip = 0; skip < 8; ++skip) {
        ASSERT_EQ(game.gameState, GameState::Playing);
        Type(u"N");
        ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    }
    EXPECT_EQ(game.level, 9);
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 600, 40, 150, 100), 0);
    ASSERT_EQ(game.bees.size(), 1u);
    EXPECT_EQ(game.bees[0]->y, 520);
    EXPECT_TRUE(game.ufos.empty());
}

}  // namespace
}  // namespace TobbelTest
