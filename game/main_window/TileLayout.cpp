// The visible columns of the level turned into ground, vegetation and platform sprites and pits.
#include <memory>
#include <vector>

#include "framework/SpriteSheet.h"
#include "game/LevelTables.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpriteTiles.h"

namespace Tobbel {

namespace {

using Pool = std::vector<std::unique_ptr<VeskUtility::Sprite>>;

// The pools hold base-class pointers, so the flag is reached by a cast, and a sprite of another
// class is left as it is. FindGround and FindCeilingPlatform skip tiles whose flag is off.
void SetActive(VeskUtility::Sprite& sprite, bool active) {
    if (auto* tile = dynamic_cast<SpriteTiles*>(&sprite)) {
        tile->activeFlag = active;
    }
}

// The pool's sprite at position used, made on first need; draws it with the frame at (x, y).
void PlaceTile(FormTobbel& window, Pool& pool, std::size_t& used, int variant, const char* name, int x, int y,
               int frame) {
    // The count starts at 0 for each layout and grows by one per placed tile, so one new sprite at
    // most is needed here. When creation fails it stays put, and the next tile tries the same
    // slot.
    if (used >= pool.size()) {
        std::unique_ptr<VeskUtility::Sprite> made = CreateSprite(window.sheets[TilesSheet], window, variant);
        if (!made) {
            return;
        }
        made->name = name;
        pool.push_back(std::move(made));
    }
    VeskUtility::Sprite& tile = *pool[used];
    used += 1;
    SetActive(tile, true);
    tile.x = x;
    tile.y = y;
    tile.SetFrame(frame);
    window.DrawSprite(tile);
}

// Sprites the layout did not need go outside the view.
void PutAside(FormTobbel& window, Pool& pool, std::size_t used, int parkX) {
    // From here on the pool holds leftovers of a layout that needed more tiles. They stay
    // allocated, and PlaceTile takes them up again when needed.
    for (std::size_t i = used; i < pool.size(); ++i) {
        VeskUtility::Sprite& tile = *pool[i];
        SetActive(tile, false);
        tile.x = parkX;
        window.DrawSprite(tile);
    }
}

}  // namespace

void FormTobbel::LayOutTiles() {
    const VeskUtility::SpriteSheet& sheet = sheets[TilesSheet];
    const int tile = sheet.frameWidth > 0 ? sheet.frameWidth : 64;
    const int viewWidth = sheet.viewWidth;
    const int viewHeight = sheet.viewHeight;
    const int levelIndex = LevelIndex(level);
    const int baseline = viewHeight - 64;
    // Integer division truncates toward zero, so a negative scrollX is rounded down by hand to
    // keep offset within 0 to tile - 1. With tile 64 and scrollX -10, firstColumn is -1, offset 54
    // and the first x -54.
    const int firstColumn = scrollX >= 0 ? scrollX / tile : -((-scrollX + tile - 1) / tile);
    // Exclusive end, with one column more than fills the view because offset shifts the row left:
    // a view 640 wide with tile 64 gets 11 columns.
    const int lastColumn = firstColumn + (viewWidth + tile - 1) / tile + 1;
    const int offset = scrollX - firstColumn * tile;

    std::size_t ground = 0;
    std::size_t vegetation = 0;
    std::size_t platform = 0;
    for (int k = 0, column = firstColumn; column < lastColumn; ++k, ++column) {
        if (column >= LevelColumns) {
            break;
        }
        const int x = k * tile - offset;
        const int g = LayoutCell(TerrainTable, levelIndex, column);
        // Ground sprites save nothing of what they cover, so a pit's strip has to be repainted
        // from the background picture.
        if (g == NoTile) {
            const Host::RECT source{x, baseline, x + tile, viewHeight};
            BlitPicturePart(source, backgroundPicture, x, baseline);
        } else {
            PlaceTile(*this, terrainTiles, ground, GroundVariant, "tiles_terreno", x, baseline, g);
        }
        const int v = LayoutCell(VegetationTable, levelIndex, column);
        if (v != NoTile) {
            PlaceTile(*this, vegetationTiles, vegetation, VegetationVariant, "tiles_vegetazione", x, baseline - 64, v);
        }
        const int p = LayoutCell(PlatformTable, levelIndex, column);
        if (p != NoTile) {
            PlaceTile(*this, platformTiles, platform, PlatformVariant, "tiles_pedana", x, baseline - 64 - 60, p);
        }
    }
    const int parkX = viewWidth + tile;
    PutAside(*this, terrainTiles, ground, parkX);
    PutAside(*this, vegetationTiles, vegetation, parkX);
    PutAside(*this, platformTiles, platform, parkX);
}

}  // namespace Tobbel
