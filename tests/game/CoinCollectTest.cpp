// Coins: picked up by touching them, 50 points and the coin sound each, gone for the rest of
// the level; the last one ends the level at the next move; a lost life brings them all back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "WorldFixture.h"
#include "game/LevelTables.h"
#include "game/sprites/SpriteMonete.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

class CoinCollectTest : public WorldFixture {
protected:
    // Pixels of the area that differ from the scene snapshot (background and tiles).
    static int DiffersFromScene(FormTobbel& game, int x, int y, int w, int h) {
        Host::HDC dc = Host::CreateCompatibleDC(nullptr);
        Host::HGDIOBJ old = Host::SelectObject(dc, game.sceneSnapshot);
        int differences = 0;
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                differences += Host::Testing::WindowPixel(game.handle, column, row) != Host::GetPixel(dc, column, row);
            }
        }
        Host::SelectObject(dc, old);
        Host::DeleteDC(dc);
        return differences;
    }

    static int CoinSounds() {
        const auto& sounds = Host::Testing::SoundsPlayed();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const auto& sound) {
            return sound.resourceId == TobbelResources::CoinSoundId &&
                   sound.flags == (Host::SND_RESOURCE | Host::SND_ASYNC | Host::SND_NODEFAULT);
        }));
    }

    static bool Collected(const FormTobbel& game, int index) {
        return std::find(game.collectedCoins.begin(), game.collectedCoins.end(), index) != game.collectedCoins.end();
    }
};

TEST_F(CoinCollectTest, AllCoinsOfTheLevelAreShownAtTheirPlaces) {
    FormTobbel& game = StartAtLevel(7);
    EXPECT_EQ(game.coinsTotal, 18);
    EXPECT_EQ(game.coinsCollected, 0);
    ASSERT_EQ(game.levelCoins.size(), 18u);
    ASSERT_EQ(game.visibleCoins.size(), 18u);
    const Tobbel::CoinLayout& layout = Tobbel::CoinLayoutOf(7);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const auto& coin = dynamic_cast<const Tobbel::SpriteMonete&>(*game.levelCoins[i]);
        EXPECT_EQ(coin.index, static_cast<int>(i));
        EXPECT_TRUE(coin.activeFlag);
        EXPECT_EQ(coin.x, layout[i].x);
        EXPECT_EQ(coin.y, layout[i].y);
        EXPECT_EQ(coin.width, 24);
        EXPECT_EQ(coin.height, 24);
    }
    // Coin 15 of the last levels hangs at (700, 330) over the sky.
    EXPECT_EQ(FigureMissing("money.bmp", 24, 24, 0, 700, 330), 0);
    // The scene snapshot holds no coin.
    EXPECT_GT(DiffersFromScene(game, 700, 330, 24, 24), 0);
}

TEST_F(CoinCollectTest, WalkingPicksUpTheLowCoinsWithPointsAndSound) {
    FormTobbel& game = StartGame();
    GroundEnemies(game);  // the bee stays out of the way at the right edge
    Land(game);
    PlaceStanding(game, 536);
    Advance(2 * TickMs);
    EXPECT_EQ(game.score, 0);
    const std::vector<Host::COLORREF> scoreBefore = WindowArea(game.handle, 0, 3, 200, 16);
    Tap(VkRight);
    EXPECT_NE(WindowArea(game.handle, 0, 3, 200, 16), scoreBefore);  // the head-up display shows it
    // At x 544 the shrunk player (549..587, 523..577) meets coin 14 at (580, 500) by one row.
    EXPECT_EQ(game.player->x, 544);
    EXPECT_EQ(game.score, 50);
    EXPECT_EQ(game.coinsCollected, 1);
    EXPECT_TRUE(Collected(game, 14));
    EXPECT_EQ(CoinSounds(), 1);
    EXPECT_EQ(std::count(game.visibleCoins.begin(), game.visibleCoins.end(), nullptr), 1);
    EXPECT_EQ(game.visibleCoins.size(), 18u);

    // Walking on to the right edge takes the coins at 600, 650 (y 500) and 640 (y 550); the
    // coins at y 430 stay.
    HoldFor(VkRight, 60 * TickMs);
    EXPECT_EQ(game.player->x, RightEdgeX);
    EXPECT_EQ(game.score, 200);
    for (int index : {3, 4, 14, 17}) EXPECT_TRUE(Collected(game, index)) << index;
    for (int index : {15, 16}) EXPECT_FALSE(Collected(game, index)) << index;
    EXPECT_EQ(CoinSounds(), 4);
    // The coin is gone from the screen: its place shows the scene again.
    EXPECT_EQ(DiffersFromScene(game, 580, 500, 24, 24), 0);
    EXPECT_EQ(DiffersFromScene(game, 640, 550, 24, 24), 0);
    // A coin taken stays away when the coins are laid out again.
    game.BeginFrame(false);
    game.LayOutCoins();
    game.EndFrame();
    EXPECT_EQ(DiffersFromScene(game, 580, 500, 24, 24), 0);
    EXPECT_EQ(game.score, 200);
}

TEST_F(CoinCollectTest, TwoCoinsTouchedTogetherAreBothTaken) {
    FormTobbel& game = StartGame();
    Land(game);
    // Coins 1 (100, 500) and 6 (125, 530) both meet the shrunk player at x 96.
    game.player->x = 96;
    game.player->y = GroundY;
    game.BeginFrame(false);
    game.CollectCoins();
    game.EndFrame();
    EXPECT_EQ(game.score, 100);
    EXPECT_EQ(game.coinsCollected, 2);
    EXPECT_EQ(CoinSounds(), 2);
    EXPECT_TRUE(Collected(game, 1));
    EXPECT_TRUE(Collected(game, 6));
}

struct BorderCase {
    const char* name;
    int playerX;
    int playerY;
    bool taken;
};

void PrintTo(const BorderCase& c, std::ostream* out) { *out << c.name; }

class CoinBorderTest : public CoinCollectTest, public ::testing::WithParamInterface<BorderCase> {};

// Coin 1 at (100, 500) against the player's rectangle shrunk by 5 on each side.
TEST_P(CoinBorderTest, OnlyTheShrunkRectangleTakesACoin) {
    const BorderCase& c = GetParam();
    FormTobbel& game = StartGame();
    Land(game);
    game.player->x = c.playerX;
    game.player->y = c.playerY;
    game.BeginFrame(false);
    game.CollectCoins();
    game.EndFrame();
    EXPECT_EQ(Collected(game, 1), c.taken);
    EXPECT_EQ(game.score, 50 * game.coinsCollected);
}

INSTANTIATE_TEST_SUITE_P(Edges, CoinBorderTest,
                         ::testing::Values(BorderCase{"RightEdgeShortOfTheCoin", 57, GroundY, false},
                                           BorderCase{"RightEdgeOnItsFirstColumn", 58, GroundY, true},
                                           BorderCase{"OneColumnButNoRow", 58, GroundY + 1, false},
                                           BorderCase{"LeftEdgeOnItsLastColumn", 118, GroundY, true},
                                           BorderCase{"LeftEdgePastTheCoin", 119, GroundY, false},
                                           BorderCase{"TopEdgeOnItsLastRow", 90, GroundY, true},
                                           BorderCase{"TopEdgeBelowTheCoin", 90, GroundY + 1, false}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) { return std::string(info.param.name); });

TEST_F(CoinCollectTest, TheLastCoinEndsTheLevelAtTheNextMove) {
    FormTobbel& game = StartGame();
    Land(game);
    // Seventeen coins are taken already; coin 14 is the last.
    for (int index = 0; index < 18; ++index) {
        if (index == 14) continue;
        game.collectedCoins.push_back(index);
        game.visibleCoins[static_cast<std::size_t>(index)] = nullptr;
    }
    game.coinsCollected = 17;
    game.score = 850;
    PlaceStanding(game, 536);
    Advance(2 * TickMs);
    Tap(VkRight);
    EXPECT_EQ(game.coinsCollected, 18);
    EXPECT_EQ(game.score, 900);
    // Standing still the level goes on.
    Advance(10 * TickMs);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.level, 1);

    Tap(VkLeft);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.score, 900);
    // The level picture fills the window (the marker pixels aside).
    EXPECT_EQ(DiffersFromPicture("livello.bmp", 0, 1, 800, 639), 0);

    Advance(1400);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 300));
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.coinsCollected, 0);
    EXPECT_EQ(game.score, 900);
    EXPECT_EQ(DiffersFromPicture("sfondopre2.bmp", 600, 40, 150, 100), 0);
}

TEST_F(CoinCollectTest, ALostLifeBringsAllCoinsBackAndKeepsThePoints) {
    FormTobbel& game = StartGame();
    Land(game);
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        game.collectedCoins.push_back(index);
        game.visibleCoins[static_cast<std::size_t>(index)] = nullptr;
    }
    game.coinsCollected = 10;
    game.score = 500;
    game.BeginFrame(false);
    game.PlayerDied();
    ASSERT_EQ(game.gameState, GameState::Interlude);
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.score, 500);
    EXPECT_EQ(game.coinsCollected, 0);
    EXPECT_TRUE(game.collectedCoins.empty());
    EXPECT_EQ(game.levelCoins.size(), 18u);
    EXPECT_EQ(std::count(game.visibleCoins.begin(), game.visibleCoins.end(), nullptr), 0);
    EXPECT_EQ(FigureMissing("money.bmp", 24, 24, 0, 0, 400), 0);
}

}  // namespace
}  // namespace TobbelTest
