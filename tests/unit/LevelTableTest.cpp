// The level layouts: which row a level plays, the three layout rows, backgrounds, coins,
// enemies and fires.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelTables.h"

namespace {

using namespace Tobbel;

struct LevelRow {
    int level;
    int row;
};
void PrintTo(const LevelRow& c, std::ostream* out) { *out << "level " << c.level; }

class LevelIndexTest : public ::testing::TestWithParam<LevelRow> {};

TEST_P(LevelIndexTest, LevelPlaysItsRow) { EXPECT_EQ(LevelIndex(GetParam().level), GetParam().row); }

// The eight rows repeat for ever, which comes to (level - 1) % 8 + 1. Level 16 gives 15 % 8 + 1 =
// 8 and level 17 gives 16 % 8 + 1 = 1. A plain level % 8 would give row 0 for levels 8, 16 and
// 800.
INSTANTIATE_TEST_SUITE_P(Levels, LevelIndexTest,
                         ::testing::Values(LevelRow{1, 1}, LevelRow{2, 2}, LevelRow{7, 7}, LevelRow{8, 8},
                                           LevelRow{9, 1}, LevelRow{15, 7}, LevelRow{16, 8}, LevelRow{17, 1},
                                           LevelRow{800, 8}, LevelRow{801, 1}));

// Gives the columns in ascending order, so the result can be compared directly with a written
// list.
std::vector<int> Columns(const LayoutTable& table, int row, std::int32_t value) {
    std::vector<int> columns;
    for (int column = 0; column < LevelColumns; ++column) {
        if (LayoutCell(table, row, column) == value) {
            columns.push_back(column);
        }
    }
    return columns;
}

TEST(LayoutTableTest, CellsOutsideTheTableAreEmpty) {
    // Rows count from 1 and columns from 0. The probes lie just outside on each side, row 0, row
    // 9, column -1 and column 20, with one negative row besides. Each has to give NoTile and not a
    // neighbouring cell of the array.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {9, 0}, {1, -1}, {1, 20}, {-3, 5}}) {
        EXPECT_EQ(LayoutCell(TerrainTable, row, column), NoTile) << row << "," << column;
        EXPECT_EQ(LayoutCell(VegetationTable, row, column), NoTile) << row << "," << column;
        EXPECT_EQ(LayoutCell(PlatformTable, row, column), NoTile) << row << "," << column;
    }
}

TEST(LayoutTableTest, CellsHoldOnlyFramesOfTheirLayer) {
    for (int row = 1; row <= LevelLayouts; ++row) {
        for (int column = 0; column < LevelColumns; ++column) {
            const int ground = LayoutCell(TerrainTable, row, column);
            const int plant = LayoutCell(VegetationTable, row, column);
            const int platform = LayoutCell(PlatformTable, row, column);
            // Frame 0 is real ground, so an empty cell must be tested against NoTile and never
            // against zero. Row 1, which has no pits, consists of zeros only.
            EXPECT_TRUE(ground == 0 || ground == NoTile) << row << "," << column;
            EXPECT_TRUE(plant == NoTile || (plant >= 1 && plant <= 6)) << row << "," << column;
            EXPECT_TRUE(platform == 1 || platform == NoTile) << row << "," << column;
        }
    }
}

// pits lists every column without ground, in ascending order. A pit too many fails the comparison
// just as a missing one does.
struct PitCase {
    int row;
    std::vector<int> pits;
};
void PrintTo(const PitCase& c, std::ostream* out) { *out << "row " << c.row; }

class PitTest : public ::testing::TestWithParam<PitCase> {};

TEST_P(PitTest, PitsLieWhereTheLevelHasThem) {
    EXPECT_EQ(Columns(TerrainTable, GetParam().row, NoTile), GetParam().pits);
}

// A pit may span several columns: row 7 has a single one from 7 to 13, and in row 8 the ground
// ends at column 12 and does not come back before the right edge.
INSTANTIATE_TEST_SUITE_P(Rows, PitTest,
                         ::testing::Values(PitCase{1, {}}, PitCase{2, {4, 5, 11, 12, 16, 17}},
                                           PitCase{3, {3, 4, 8, 9, 11, 12}}, PitCase{4, {14, 15, 16}},
                                           PitCase{5, {4, 5, 7, 8, 10, 11, 13, 14, 16, 17}},
                                           PitCase{6, {9, 10, 15, 16}}, PitCase{7, {7, 8, 9, 10, 11, 12, 13}},
                                           PitCase{8, {13, 14, 15, 16, 17, 18, 19}}));

TEST(LayoutTableTest, LevelOneVegetation) {
    // Pairs of column and frame, gathered from left to right. Empty cells are left out, so the
    // list also fixes where nothing grows.
    std::vector<std::pair<int, int>> plants;
    for (int column = 0; column < LevelColumns; ++column) {
        if (LayoutCell(VegetationTable, 1, column) != NoTile) {
            plants.emplace_back(column, LayoutCell(VegetationTable, 1, column));
        }
    }
    EXPECT_EQ(plants, (std::vector<std::pair<int, int>>{{1, 6}, {6, 1}, {9, 4}, {13, 5}, {17, 6}}));
}

TEST(LayoutTableTest, EveryLevelHasAPlantInItsSecondColumn) {
    const std::vector<int> expected{6, 2, 3, 1, 5, 1, 1, 6};
    for (int row = 1; row <= LevelLayouts; ++row) {
        // Column 1 is the second one. Rows count from 1 but the vector from 0, hence row - 1; the
        // 6 for row 1 is the same plant as the first pair in the test above.
        EXPECT_EQ(LayoutCell(VegetationTable, row, 1), expected[static_cast<std::size_t>(row - 1)]) << row;
    }
}

struct BackgroundCase {
    int row;
    std::string file;
};
void PrintTo(const BackgroundCase& c, std::ostream* out) { *out << "row " << c.row; }

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundTest, RowShowsItsPicture) {
    EXPECT_EQ(std::string(LevelBackgroundFile(GetParam().row)), GetParam().file);
}

// Rows outside 1 to 8 get a blank picture, so a caller has a file name to load even then.
INSTANTIATE_TEST_SUITE_P(Rows, BackgroundTest,
                         ::testing::Values(BackgroundCase{1, "sfondopre1.bmp"}, BackgroundCase{2, "sfondopre2.bmp"},
                                           BackgroundCase{3, "sfondopre3.bmp"}, BackgroundCase{4, "sfondo.bmp"},
                                           BackgroundCase{5, "sfondo2.bmp"}, BackgroundCase{6, "sfondo3.bmp"},
                                           BackgroundCase{7, "sfondo4.bmp"}, BackgroundCase{8, "sfondo5.bmp"},
                                           BackgroundCase{0, "blank.bmp"}, BackgroundCase{9, "blank.bmp"}));

TEST(CoinTableTest, EveryCoinLiesInsideTheViewAboveTheGround) {
    for (int row = 1; row <= LevelLayouts; ++row) {
        // Coins on the same spot collapse into one entry, so a double makes the set smaller than
        // CoinsPerLevel. A layout with too few coins fails in the same way.
        std::set<std::pair<int, int>> distinct;
        for (const TablePoint& coin : CoinLayoutOf(row)) {
            EXPECT_GE(coin.x, 0) << row;
            // A coin is taken as 24 wide and placed by its left edge: 776 is the last x at which
            // it still fits into a view of 800.
            EXPECT_LE(coin.x, 800 - 24) << row;
            EXPECT_GE(coin.y, 0) << row;
            EXPECT_LE(coin.y + 24, 576) << row;  // above the top of the ground row
            distinct.insert({coin.x, coin.y});
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(CoinsPerLevel)) << "two coins on one place, row " << row;
    }
}

TEST(CoinTableTest, TheLastTwoLevelsMoveFiveCoinsHigher) {
    // Index of the coin in the layout, and its place in rows 7 and 8. The other coins must match
    // row 1 index by index, so the order within a layout counts as well.
    const std::vector<std::pair<int, TablePoint>> moved{
        {3, {600, 340}}, {4, {650, 340}}, {14, {580, 430}}, {15, {700, 330}}, {17, {610, 430}}};
    for (int row = 7; row <= 8; ++row) {
        for (int i = 0; i < CoinsPerLevel; ++i) {
            const TablePoint high = CoinLayoutOf(row)[static_cast<std::size_t>(i)];
            const TablePoint low = CoinLayoutOf(1)[static_cast<std::size_t>(i)];
            bool isMoved = false;
            for (const auto& [index, point] : moved) {
                if (index == i) {
                    isMoved = true;
                    EXPECT_EQ(high.x, point.x) << i;
                    EXPECT_EQ(high.y, point.y) << i;
                }
            }
            if (!isMoved) {
                EXPECT_EQ(high.x, low.x) << i;
                EXPECT_EQ(high.y, low.y) << i;
            }
        }
    }
    for (int row = 2; row <= 6; ++row) {
        // Compares addresses, not contents: rows 2 to 6 have to hand out the very layout of row 1.
        // Changing a coin there changes all six rows, and rows 7 and 8 must follow for each coin
        // not listed as moved.
        EXPECT_EQ(&CoinLayoutOf(row), &CoinLayoutOf(1)) << row;
    }
}

TEST(EnemyTableTest, BeesFlyInTheFirstSixLevelsAndUfosInTheLastTwo) {
    // One slot more than there are rows, so that a row number is its own index. Slot 0 stays zero.
    std::vector<int> bees(LevelLayouts + 1, 0);
    std::vector<int> ufos(LevelLayouts + 1, 0);
    for (const EnemyEntry& enemy : EnemyTable) {
        // These are ASSERTs because the value serves as an index just below; going on with a bad
        // one would write outside the vectors.
        ASSERT_GE(enemy.levelIndex, 1);
        ASSERT_LE(enemy.levelIndex, LevelLayouts);
        (enemy.kind == EnemyKind::Bee ? bees : ufos)[static_cast<std::size_t>(enemy.levelIndex)] += 1;
        EXPECT_TRUE(enemy.velocity == -8 || enemy.velocity == 8 || enemy.velocity == -2) << enemy.levelIndex;
        EXPECT_GT(enemy.height, 64) << "flies above the ground, level " << enemy.levelIndex;
    }
    EXPECT_EQ(bees, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 0, 0}));
    EXPECT_EQ(ufos, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 3, 4}));
}

TEST(EnemyTableTest, OnlyTheFirstAndLastLevelsLimitTheirPatrol) {
    for (const EnemyEntry& enemy : EnemyTable) {
        // -1 on both sides stands for no limit. One side set is enough to count as limited, and
        // the range is then checked as a whole.
        const bool limited = enemy.minX != -1 || enemy.maxX != -1;
        // In level 8 only the entry at height 120 has a limit. It is recognised by that height, so
        // changing the height in the table means changing it here too.
        EXPECT_EQ(limited, enemy.levelIndex == 1 || (enemy.levelIndex == 8 && enemy.height == 120))
            << enemy.levelIndex << " at " << enemy.height;
        if (limited) {
            EXPECT_LT(enemy.minX, enemy.maxX);
        }
    }
}

TEST(FireTableTest, FiresStandOnlyInTheLastThreeLevels) {
    std::vector<std::pair<int, int>> fires;
    for (const FireEntry& fire : FireTable) {
        fires.emplace_back(fire.levelIndex, fire.x);
        EXPECT_LE(fire.x, 800 - 40);
    }
    // The pairs are compared in table order, with 250 before 170 in level 7, so rearranging the
    // table fails here even if the fires stay the same.
    EXPECT_EQ(fires, (std::vector<std::pair<int, int>>{{6, 220}, {7, 250}, {7, 170}, {8, 250}}));
}

}  // namespace
