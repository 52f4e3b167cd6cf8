// Bees and UFOs patrolling between their limits and costing a life on touch; fires burning in
// a loop, dangerous only while the flames are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "WorldFixture.h"
#include "game/animations/MovementEnemies.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpriteFire.h"
#include "game/sprites/SpriteUfo.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

class EnemyHazardTest : public WorldFixture {
protected:
    static Tobbel::SpriteApe& Enemy(std::vector<std::unique_ptr<VeskUtility::Sprite>>& list, std::size_t i) {
        return dynamic_cast<Tobbel::SpriteApe&>(*list.at(i));
    }

    // Takes the player out of the enemies' way: standing at the left edge.
    static void ToTheLeftEdge(FormTobbel& game) { PlaceStanding(game, 0); }
};

TEST_F(EnemyHazardTest, TheFirstBeeTurnsAtItsLimitsAndKeepsItsWingBeat) {
    FormTobbel& game = StartGame();
    ASSERT_EQ(game.bees.size(), 1u);
    EXPECT_TRUE(game.ufos.empty());
    Tobbel::SpriteApe& bee = Enemy(game.bees, 0);
    EXPECT_EQ(bee.x, 690);
    EXPECT_EQ(bee.y, 520);
    EXPECT_EQ(bee.FrameIndex(), 2);  // facing left
    EXPECT_EQ(FigureMissing("ape.bmp", 40, 30, 2, 690, 520), 0);
    ASSERT_TRUE(AdvanceUntil([&] { return bee.worldX != -1; }, 200));
    EXPECT_EQ(bee.worldX, 687);  // one pixel more than its velocity of -2
    EXPECT_EQ(bee.x, 687);
    Land(game);
    ToTheLeftEdge(game);

    std::set<int> leftFrames;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (bee.velocity < 0) leftFrames.insert(bee.FrameIndex());
            return bee.velocity > 0;
        },
        10000));
    EXPECT_EQ(bee.worldX, 290);
    EXPECT_EQ(bee.velocity, 2);
    EXPECT_EQ(leftFrames, (std::set<int>{2, 3}));
    std::set<int> rightFrames;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (bee.velocity > 0) rightFrames.insert(bee.FrameIndex());
            return bee.velocity < 0;
        },
        10000));
    EXPECT_EQ(bee.worldX, 690);
    EXPECT_EQ(rightFrames, (std::set<int>{0, 1}));
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.gameState, GameState::Playing);
}

TEST_F(EnemyHazardTest, ABeeAtGroundHeightCostsALifeWhenItReachesThePlayer) {
    FormTobbel& game = StartGame();
    Tobbel::SpriteApe& bee = Enemy(game.bees, 0);
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState != GameState::Playing; }, 10000));
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_EQ(game.lives, 2);
    // Touching: the player's 38-pixel-wide middle against the bee's 30-pixel middle.
    EXPECT_LT(bee.x + 5, game.player->x + 43);
    EXPECT_GE(bee.x + 5, game.player->x + 43 - 3);
    EXPECT_TRUE(game.movements.empty());
    EXPECT_TRUE(game.frameAnimations.empty());
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(Enemy(game.bees, 0).x, 690);
}

TEST_F(EnemyHazardTest, ASecondUfoStartingBelowItsLeftLimitJumpsToIt) {
    FormTobbel& game = StartAtLevel(8);
    ASSERT_EQ(game.ufos.size(), 4u);
    EXPECT_TRUE(game.bees.empty());
    Tobbel::SpriteApe& second = Enemy(game.ufos, 1);
    EXPECT_EQ(second.worldX, 70);
    EXPECT_EQ(second.x, 800);  // outside the view until its first step
    EXPECT_EQ(second.y, 520);
    ASSERT_TRUE(AdvanceUntil([&] { return second.worldX != 70; }, 200));
    EXPECT_EQ(second.worldX, 500);
    EXPECT_EQ(second.velocity, 8);
    EXPECT_EQ(second.x, 500);
    const int before = second.worldX;
    ASSERT_TRUE(AdvanceUntil([&] { return second.worldX != before; }, 200));
    EXPECT_EQ(second.worldX, 509);  // 9 pixels per step at velocity 8

    // The first UFO starts at its right limit 300 heading left; those without limits patrol
    // 0 to 761.
    Tobbel::SpriteApe& first = Enemy(game.ufos, 0);
    EXPECT_EQ(first.maxX, 300);
    EXPECT_EQ(first.velocity, -8);
    EXPECT_EQ(Enemy(game.ufos, 2).maxX, 761);
    EXPECT_EQ(Enemy(game.ufos, 2).minX, 0);
    EXPECT_EQ(Enemy(game.ufos, 3).y, 360);
}

TEST_F(EnemyHazardTest, AUfoLoopsItsFourFramesWhateverItsHeading) {
    FormTobbel& game = StartAtLevel(7);
    ASSERT_EQ(game.ufos.size(), 3u);
    Tobbel::SpriteApe& ufo = Enemy(game.ufos, 1);  // from 50 heading right at y 420
    EXPECT_NE(dynamic_cast<Tobbel::SpriteUfo*>(&ufo), nullptr);
    // The other two would reach the player.
    Tobbel::StopMovement(game, *game.ufos[0]);
    Tobbel::StopMovement(game, *game.ufos[2]);
    std::vector<int> frames;
    bool turned = false;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (frames.empty() || frames.back() != ufo.FrameIndex()) frames.push_back(ufo.FrameIndex());
            if (ufo.velocity < 0) turned = true;
            return turned && frames.size() > 30;
        },
        20000));
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 4) << i;
    EXPECT_EQ(ufo.maxX, 761);
}

TEST_F(EnemyHazardTest, AFireBurnsThePlayerOnlyInItsBurningFrames) {
    FormTobbel& game = StartAtLevel(6);
    ASSERT_EQ(game.fireSprites.size(), 1u);
    auto& fire = dynamic_cast<Tobbel::SpriteFire&>(*game.fireSprites[0]);
    EXPECT_TRUE(fire.activeFlag);
    EXPECT_EQ(fire.x, 220);
    EXPECT_EQ(fire.y, 546);
    EXPECT_EQ(FigureMissing("fire.bmp", 40, 30, 0, 220, 546), 0);
    Land(game);
    // Wait for the embers after the flames.
    ASSERT_TRUE(AdvanceUntil([&] { return fire.FrameIndex() == 8; }, 5000));
    EXPECT_EQ(FigureMissing("fire.bmp", 40, 30, 8, 220, 546), 0);
    PlaceStanding(game, 216);

    std::vector<int> framesWhileStanding;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (framesWhileStanding.empty() || framesWhileStanding.back() != fire.FrameIndex()) {
                framesWhileStanding.push_back(fire.FrameIndex());
            }
            return game.gameState != GameState::Playing;
        },
        5000));
    EXPECT_EQ(framesWhileStanding, (std::vector<int>{8, 9, 10, 11, 0, 1, 2}));
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.gameState, GameState::Interlude);
}

TEST_F(EnemyHazardTest, AFireLoopsTwelveFramesEvery330Ms) {
    FormTobbel& game = StartAtLevel(6);
    auto& fire = dynamic_cast<Tobbel::SpriteFire&>(*game.fireSprites[0]);
    GroundEnemies(game);
    std::vector<int> frames{fire.FrameIndex()};
    // 13 steps of the fire animation; ticks of 20 ms reach 330 ms on the 17th tick.
    for (int tick = 0; tick < 13 * 17; ++tick) {
        Advance(TickMs);
        if (fire.FrameIndex() != frames.back()) frames.push_back(fire.FrameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
    // Each new frame replaces the old one: no flame of frame 7 is left in the embers of 8.
    ASSERT_TRUE(AdvanceUntil([&] { return fire.FrameIndex() == 8; }, 5000));
    PictureReader& sheet = Picture("fire.bmp");
    PictureReader& background = Picture("sfondo3.bmp");
    int wrong = 0;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            const Host::COLORREF figure = sheet.Pixel(column, 8 * 30 + row);
            const Host::COLORREF expected = figure != 0 ? figure : background.Pixel(220 + column, 546 + row);
            wrong += Pixel(220 + column, 546 + row) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(EnemyHazardTest, LevelsWithoutFiresKeepTheOldFiresUndrawnAndStill) {
    FormTobbel& game = StartAtLevel(1);
    EXPECT_TRUE(game.fireSprites.empty());
    EXPECT_TRUE(game.firePositions.empty());
    game.level = 8;
    game.StartLevel();
    ASSERT_EQ(game.fireSprites.size(), 1u);
    VeskUtility::Sprite* old = game.fireSprites[0].get();
    game.level = 9;
    game.StartLevel();
    ASSERT_EQ(game.fireSprites.size(), 1u);
    EXPECT_EQ(game.fireSprites[0].get(), old);
    EXPECT_TRUE(game.firePositions.empty());
    for (const auto& animation : game.frameAnimations) EXPECT_NE(animation->sprite, old);
    // Where the fire stood in level 8 the level 1 ground shows.
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 250, 546, 40, 30), 0);
}

}  // namespace
}  // namespace TobbelTest
