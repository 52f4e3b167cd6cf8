// A level laid out on the screen: ground tiles, pits, vegetation and platforms where the level
// tables put them, the level counter choosing the layout, and the tile pools reused.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "game/LevelTables.h"
#include "game/sprites/SpriteTiles.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;

using Placement = std::vector<std::pair<int, int>>;  // (x, frame) of each active tile, by pool order

Placement Placed(const std::vector<std::unique_ptr<VeskUtility::Sprite>>& pool, int expectedY) {
    Placement placed;
    for (const auto& tile : pool) {
        if (tile->x < 800) {
            EXPECT_EQ(tile->y, expectedY);
            placed.emplace_back(tile->x, tile->FrameIndex());
        }
    }
    return placed;
}

class LevelLayoutTest : public WorldFixture {};

TEST_F(LevelLayoutTest, LevelOneShowsItsGroundPlantsAndPlatforms) {
    FormTobbel& game = StartGame();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.scrollX, 0);
    EXPECT_EQ(game.maxScroll, 1);

    // Columns 0 to 13 are laid out; column 13 lies beyond the right edge.
    ASSERT_EQ(game.terrainTiles.size(), 14u);
    EXPECT_EQ(game.terrainTiles.back()->x, 832);
    Placement ground;
    for (int column = 0; column < 13; ++column) ground.emplace_back(column * 64, 0);
    EXPECT_EQ(Placed(game.terrainTiles, GroundTileY), ground);
    EXPECT_EQ(Placed(game.vegetationTiles, VegetationTileY), (Placement{{64, 6}, {384, 1}, {576, 4}}));
    EXPECT_EQ(game.vegetationTiles.back()->x, 832);
    EXPECT_EQ(game.vegetationTiles.back()->FrameIndex(), 5);
    EXPECT_EQ(Placed(game.platformTiles, PlatformTileY), (Placement{{256, 1}, {320, 1}}));
    for (const auto& tile : game.platformTiles) {
        EXPECT_EQ(tile->width, 64);
        EXPECT_EQ(tile->height, 32);
        EXPECT_EQ(tile->name, "tiles_pedana");
    }
    EXPECT_EQ(game.terrainTiles.front()->name, "tiles_terreno");
    EXPECT_EQ(game.vegetationTiles.front()->name, "tiles_vegetazione");

    // On the screen: the ground tile under the column, the platform as the lower half of the
    // ground tile picture, the mushroom of frame 1 standing at column 6.
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 0, 576), 0);
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 704, 576), 0);
    // (Two coins hang over the top rows of the platforms.)
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 32, 1, 256, 452, {0, 455, 800, 640}), 0);
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 32, 1, 320, 452, {0, 455, 800, 640}), 0);
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 1, 384, 512), 0);
    // Column 12 is cut at the right edge of the view.
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 768, 576), 0);
    // Between the platforms and the plants the level's background shows.
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 640, 300, 100, 100), 0);
}

TEST_F(LevelLayoutTest, ThePitOfLevelSevenShowsTheBackgroundToTheRightEdge) {
    FormTobbel& game = StartAtLevel(7);
    EXPECT_EQ(DiffersFromPicture("sfondo4.bmp", 448, 576, 352, 64), 0);
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 384, 576), 0);
    // Seven ground columns to the left of the pit, none of them in the pit.
    ASSERT_EQ(Placed(game.terrainTiles, GroundTileY).size(), 7u);
    for (const auto& tile : game.terrainTiles) EXPECT_LT(tile->x, 448);
}

TEST_F(LevelLayoutTest, APitIsDrawnFromTheBackgroundEvenOverATilePutThereBefore) {
    FormTobbel& game = StartAtLevel(1);
    // A ground tile drawn into column 4, then the layout of level 2 on the same screen.
    game.level = 2;
    game.BeginFrame(false);
    game.SetBackground(game.LoadPicture("..\\images_games\\sfondopre2.bmp"));
    game.LayOutTiles();
    game.EndFrame();
    EXPECT_EQ(DiffersFromPicture("sfondopre2.bmp", 256, 576, 128, 64), 0);
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 384, 576), 0);
    // Tiles no longer needed are put aside outside the view.
    int aside = 0;
    for (const auto& tile : game.terrainTiles) {
        const auto& ground = dynamic_cast<const Tobbel::SpriteTilesTerreno&>(*tile);
        if (!ground.activeFlag) {
            ++aside;
            EXPECT_EQ(tile->x, 864);
        }
    }
    EXPECT_EQ(aside, 4);  // level 2 has pits at columns 4, 5, 11 and 12 among columns 0..13
}

// A plant or a platform puts back the level's background where it stood, whatever it covered
// there: the picture, not a copy of the screen. Ground keeps nothing: erased, its picture stays.
TEST_F(LevelLayoutTest, PlantsAndPlatformsGiveBackTheLevelsBackgroundGroundKeepsNothing) {
    FormTobbel& game = StartAtLevel(1);
    const auto tileAt = [](std::vector<std::unique_ptr<VeskUtility::Sprite>>& pool, int x) {
        for (const auto& tile : pool) {
            if (tile->x == x) return tile.get();
        }
        return static_cast<VeskUtility::Sprite*>(nullptr);
    };
    const auto moveTo = [&game](VeskUtility::Sprite& tile, int x, int y) {
        game.BeginFrame(false);
        tile.x = x;
        tile.y = y;
        game.DrawSprite(tile);
        game.EndFrame();
    };
    VeskUtility::Sprite* plant = tileAt(game.vegetationTiles, 384);
    VeskUtility::Sprite* platform = tileAt(game.platformTiles, 256);
    VeskUtility::Sprite* ground = tileAt(game.terrainTiles, 128);
    ASSERT_TRUE(plant && platform && ground);

    // Over the ground tiles of columns 0 and 1, then out of the view.
    moveTo(*plant, 0, GroundTileY);
    moveTo(*platform, 64, GroundTileY);
    moveTo(*plant, 900, GroundTileY);
    moveTo(*platform, 900, GroundTileY);
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 384, 512, 64, 64), 0);
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 0, GroundTileY, 64, 64), 0);
    EXPECT_EQ(DiffersFromPicture("sfondopre1.bmp", 64, GroundTileY, 64, 32), 0);

    game.BeginFrame(false);
    game.EraseSprite(*ground);
    game.EndFrame();
    EXPECT_EQ(FigureMissing("tiles.bmp", 64, 64, 0, 128, GroundTileY), 0);
}

struct LevelCase {
    int level;
    int row;
    const char* background;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class LevelChoiceTest : public LevelLayoutTest, public ::testing::WithParamInterface<LevelCase> {};

// The tiles the table rows give for the visible columns, as (x, frame) per layer.
std::vector<Placement> ExpectedLayers(int row) {
    std::vector<Placement> layers(3);
    const Tobbel::LayoutTable* tables[3] = {&Tobbel::TerrainTable, &Tobbel::VegetationTable, &Tobbel::PlatformTable};
    for (int layer = 0; layer < 3; ++layer) {
        for (int column = 0; column < 13; ++column) {
            const int cell = Tobbel::LayoutCell(*tables[layer], row, column);
            if (cell != Tobbel::NoTile) layers[static_cast<std::size_t>(layer)].emplace_back(column * 64, cell);
        }
    }
    return layers;
}

TEST_P(LevelChoiceTest, LevelNumberChoosesTheLayoutAndBackground) {
    const LevelCase& c = GetParam();
    FormTobbel& game = StartAtLevel(c.level);
    EXPECT_EQ(game.level, c.level);
    const std::vector<Placement> expected = ExpectedLayers(c.row);
    EXPECT_EQ(Placed(game.terrainTiles, GroundTileY), expected[0]);
    EXPECT_EQ(Placed(game.vegetationTiles, VegetationTileY), expected[1]);
    EXPECT_EQ(Placed(game.platformTiles, PlatformTileY), expected[2]);
    // Sky in the top right, under the head-up bar and above the enemies.
    EXPECT_EQ(DiffersFromPicture(c.background, 600, 40, 150, 100), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChoiceTest,
                         ::testing::Values(LevelCase{1, 1, "sfondopre1.bmp"}, LevelCase{8, 8, "sfondo5.bmp"},
                                           LevelCase{9, 1, "sfondopre1.bmp"}, LevelCase{16, 8, "sfondo5.bmp"},
                                           LevelCase{17, 1, "sfondopre1.bmp"}, LevelCase{3, 3, "sfondopre3.bmp"}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(LevelLayoutTest, LayingOutAgainChangesNothingAndMakesNoSprite) {
    FormTobbel& game = StartAtLevel(1);
    // The player stands in front of a plant; take him away so that only scenery is compared.
    game.BeginFrame(false);
    game.EraseSprite(*game.player);
    game.EndFrame();
    const std::vector<Host::COLORREF> before = Host::Testing::WindowPixels(game.handle);
    const int made = VeskUtility::Sprite::InstanceCount();
    const auto sizes =
        std::make_tuple(game.terrainTiles.size(), game.vegetationTiles.size(), game.platformTiles.size());
    // As after a scroll: tiles, then the coins and fires over them.
    game.BeginFrame(false);
    game.LayOutTiles();
    game.LayOutCoins();
    game.LayOutFires();
    game.EndFrame();
    EXPECT_EQ(VeskUtility::Sprite::InstanceCount(), made);
    EXPECT_EQ(std::make_tuple(game.terrainTiles.size(), game.vegetationTiles.size(), game.platformTiles.size()), sizes);
    EXPECT_EQ(Host::Testing::WindowPixels(game.handle), before);
}

TEST_F(LevelLayoutTest, AScrolledLayoutReusesThePoolsAndSkipsColumnsPastTheLevel) {
    FormTobbel& game = StartAtLevel(1);
    const Tobbel::SpriteTilesTerreno* first = dynamic_cast<Tobbel::SpriteTilesTerreno*>(game.terrainTiles[0].get());
    ASSERT_NE(first, nullptr);
    game.scrollX = 64;
    game.BeginFrame(false);
    game.LayOutTiles();
    game.EndFrame();
    // Columns 1 to 14 at the places of columns 0 to 13; the first sprite is the leftmost tile.
    EXPECT_EQ(game.terrainTiles[0].get(), first);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(Placed(game.vegetationTiles, VegetationTileY), (Placement{{0, 6}, {320, 1}, {512, 4}, {768, 5}}));
    EXPECT_EQ(Placed(game.platformTiles, PlatformTileY), (Placement{{192, 1}, {256, 1}}));

    // Near the end of the level only the columns up to 19 are laid out.
    game.scrollX = 64 * 10 + 16;
    game.BeginFrame(false);
    game.LayOutTiles();
    game.EndFrame();
    std::set<int> xs;
    for (const auto& tile : game.terrainTiles) {
        if (dynamic_cast<const Tobbel::SpriteTilesTerreno&>(*tile).activeFlag) xs.insert(tile->x);
    }
    EXPECT_EQ(xs, (std::set<int>{-16, 48, 112, 176, 240, 304, 368, 432, 496, 560}));
}

}  // namespace
}  // namespace TobbelTest
