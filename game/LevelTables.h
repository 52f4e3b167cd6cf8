// The content of the eight level layouts: ground, vegetation and platform rows, backgrounds,
// coin positions, enemies and fires. Levels 9 and on repeat the layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Tobbel {

inline constexpr int LevelLayouts = 8;
inline constexpr int LevelColumns = 20;
inline constexpr int NoTile = -1;

// Table row 1..8 for a level number: level mod 8, and 8 when the remainder is 0.
constexpr int LevelIndex(int level) {
    const int remainder = level % LevelLayouts;
    return remainder == 0 ? LevelLayouts : remainder;
}

using LayoutTable = std::array<std::int32_t, LevelLayouts * LevelColumns>;

// Ground row: 0 ground tile, -1 pit.
inline constexpr LayoutTable TerrainTable = {
    0, 0, 0, 0,  0,  0,  0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 1
    0, 0, 0, 0,  -1, -1, 0, 0,  0,  0,  0,  -1, -1, 0,  0,  0,  -1, -1, 0,  0,   // 2
    0, 0, 0, -1, -1, 0,  0, 0,  -1, -1, 0,  -1, -1, 0,  0,  0,  0,  0,  0,  0,   // 3
    0, 0, 0, 0,  0,  0,  0, 0,  0,  0,  0,  0,  0,  0,  -1, -1, -1, 0,  0,  0,   // 4
    0, 0, 0, 0,  -1, -1, 0, -1, -1, 0,  -1, -1, 0,  -1, -1, 0,  -1, -1, 0,  0,   // 5
    0, 0, 0, 0,  0,  0,  0, 0,  0,  -1, -1, 0,  0,  0,  0,  -1, -1, 0,  0,  0,   // 6
    0, 0, 0, 0,  0,  0,  0, -1, -1, -1, -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,   // 7
    0, 0, 0, 0,  0,  0,  0, 0,  0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1, -1,  // 8
};

// Vegetation standing on the ground: frames 1 to 6 of the tiles sheet.
inline constexpr LayoutTable VegetationTable = {
    -1, 6, -1, -1, -1, -1, 1,  -1, -1, 4,  -1, -1, -1, 5,  -1, -1, -1, 6,  -1, -1,  // 1
    -1, 2, -1, -1, -1, -1, -1, -1, -1, 6,  -1, -1, -1, 4,  -1, -1, -1, -1, 5,  -1,  // 2
    -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6,  -1, -1, -1,  // 3
    -1, 1, -1, 2,  -1, -1, 1,  -1, -1, 3,  -1, -1, -1, -1, -1, -1, -1, 4,  -1, -1,  // 4
    -1, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 5
    -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 6
    -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 7
    -1, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 8
};

// Floating platforms: 1 = a platform (frame 1 of the half-height tiles sheet).
inline constexpr LayoutTable PlatformTable = {
    -1, -1, -1, -1, 1,  1,  -1, -1, -1, -1, -1, -1, -1, -1, -1, 1,  -1, -1, -1, -1,  // 1
    -1, -1, -1, -1, -1, -1, 1,  1,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 2
    -1, -1, -1, -1, -1, 1,  1,  1,  1,  1,  -1, 1,  1,  -1, -1, -1, -1, -1, -1, -1,  // 3
    -1, -1, 1,  1,  -1, -1, 1,  1,  1,  -1, -1, -1, -1, -1, -1, 1,  -1, -1, -1, -1,  // 4
    -1, -1, 1,  1,  -1, -1, -1, -1, 1,  1,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 5
    -1, -1, 1,  -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  -1, -1, -1, -1, -1, -1, -1,  // 6
    -1, -1, -1, -1, -1, -1, -1, 1,  1,  1,  1,  -1, -1, 1,  1,  1,  -1, -1, -1, -1,  // 7
    -1, -1, -1, -1, -1, 1,  -1, -1, -1, -1, 1,  1,  -1, -1, 1,  1,  -1, -1, 1,  1,   // 8
};

// Cell of a layout table for table row 1..8 and column 0..19; -1 outside the table.
constexpr std::int32_t LayoutCell(const LayoutTable& table, int levelIndex, int column) {
    if (levelIndex < 1 || levelIndex > LevelLayouts || column < 0 || column >= LevelColumns) {
        return NoTile;
    }
    return table[static_cast<std::size_t>((levelIndex - 1) * LevelColumns + column)];
}

// Background picture file of a table row; "blank.bmp" for any other value.
constexpr const char* LevelBackgroundFile(int levelIndex) {
    switch (levelIndex) {
        case 1: return "sfondopre1.bmp";
        case 2: return "sfondopre2.bmp";
        case 3: return "sfondopre3.bmp";
        case 4: return "sfondo.bmp";
        case 5: return "sfondo2.bmp";
        case 6: return "sfondo3.bmp";
        case 7: return "sfondo4.bmp";
        case 8: return "sfondo5.bmp";
        default: return "blank.bmp";
    }
}

struct TablePoint {
    int x = 0;
    int y = 0;
};

inline constexpr int CoinsPerLevel = 18;
using CoinLayout = std::array<TablePoint, CoinsPerLevel>;

// Coin top-left corners, client pixels, in index order.
inline constexpr CoinLayout CoinsLowLevels = {{
    {0, 400},
    {100, 500},
    {150, 500},
    {600, 500},
    {650, 500},
    {25, 430},
    {125, 530},
    {175, 530},
    {275, 430},
    {325, 430},
    {330, 340},
    {380, 340},
    {430, 340},
    {480, 340},
    {580, 500},
    {700, 430},
    {650, 430},
    {640, 550},
}};
inline constexpr CoinLayout CoinsHighLevels = {{
    {0, 400},
    {100, 500},
    {150, 500},
    {600, 340},
    {650, 340},
    {25, 430},
    {125, 530},
    {175, 530},
    {275, 430},
    {325, 430},
    {330, 340},
    {380, 340},
    {430, 340},
    {480, 340},
    {580, 430},
    {700, 330},
    {650, 430},
    {610, 430},
}};

// Coins of table row 1..8: rows 1 to 6 share one layout, rows 7 and 8 the other.
constexpr const CoinLayout& CoinLayoutOf(int levelIndex) { return levelIndex >= 7 ? CoinsHighLevels : CoinsLowLevels; }

enum class EnemyKind { Bee, Ufo };

// One flying enemy: height above the bottom of the view, starting level x (-1: at the right
// limit), velocity and patrol limits (-1: the defaults of the first step).
struct EnemyEntry {
    int levelIndex;
    EnemyKind kind;
    int height;
    int startX;
    int velocity;
    int minX;
    int maxX;
};

inline constexpr std::array<EnemyEntry, 16> EnemyTable = {{
    {1, EnemyKind::Bee, 120, -1, -2, 290, 690},
    {2, EnemyKind::Bee, 190, 100, -8, -1, -1},
    {3, EnemyKind::Bee, 200, 100, -2, -1, -1},
    {4, EnemyKind::Bee, 120, -1, -8, -1, -1},
    {4, EnemyKind::Bee, 280, 100, -8, -1, -1},
    {5, EnemyKind::Bee, 120, -1, -8, -1, -1},
    {5, EnemyKind::Bee, 280, 100, -8, -1, -1},
    {6, EnemyKind::Bee, 200, 50, 8, -1, -1},
    {6, EnemyKind::Bee, 280, 500, -8, -1, -1},
    {7, EnemyKind::Ufo, 120, -1, -8, -1, -1},
    {7, EnemyKind::Ufo, 220, 50, 8, -1, -1},
    {7, EnemyKind::Ufo, 280, 500, -8, -1, -1},
    {8, EnemyKind::Ufo, 120, -1, -8, 0, 300},
    {8, EnemyKind::Ufo, 120, 70, -8, 500, 800},
    {8, EnemyKind::Ufo, 220, 50, 8, -1, -1},
    {8, EnemyKind::Ufo, 280, 500, -8, -1, -1},
}};

struct FireEntry {
    int levelIndex;
    int x;
};

// Fire positions (level x, y 0) in order; rows without an entry have no fires.
inline constexpr std::array<FireEntry, 4> FireTable = {{
    {6, 220},
    {7, 250},
    {7, 170},
    {8, 250},
}};

}  // namespace Tobbel
