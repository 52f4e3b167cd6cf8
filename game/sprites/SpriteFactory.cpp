/*
 * Builds sprites from a sheet: its kind picks the class, and the variant counts for tiles only.
 * Make does the common part, and MakeActive and MakeEnemy add the starting values of their groups.
 * CreateSprite then registers the result with the window and hands it to the caller, who owns it.
 */
#include "game/sprites/SpriteFactory.h"

#include <string>

#include "framework/SpriteSheet.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpriteFire.h"
#include "game/sprites/SpriteMonete.h"
#include "game/sprites/SpritePlayer.h"
#include "game/sprites/SpriteTilesPedana.h"
#include "game/sprites/SpriteTilesTerreno.h"
#include "game/sprites/SpriteTilesVegetazione.h"
#include "game/sprites/SpriteUfo.h"

namespace Tobbel {

namespace {

template <class T>
std::unique_ptr<T> Make(const VeskUtility::SpriteSheet& sheet, FormTobbel& window, int frameHeight) {
    // The frame height is passed separately because platforms use only half of the sheet's.
    auto sprite = std::make_unique<T>(sheet.frameWidth, frameHeight, window.LoadPicture(sheet.file));
    sprite->sharedPicture = true;  // the picture stays the image store's
    sprite->form = &window;
    return sprite;
}

template <class T>
std::unique_ptr<T> MakeActive(const VeskUtility::SpriteSheet& sheet, FormTobbel& window, int frameHeight) {
    auto sprite = Make<T>(sheet, window, frameHeight);
    sprite->activeFlag = true;
    return sprite;
}

// The -1 values mark limits and position as not yet set; they are level coordinates, apart from
// the sprite's place in the view.
template <class T>
std::unique_ptr<T> MakeEnemy(const VeskUtility::SpriteSheet& sheet, FormTobbel& window) {
    auto enemy = Make<T>(sheet, window, sheet.frameHeight);
    enemy->maxX = -1;
    enemy->minX = -1;
    enemy->worldX = -1;
    enemy->velocity = 0;
    return enemy;
}

std::unique_ptr<VeskUtility::Sprite> MakeTile(const VeskUtility::SpriteSheet& sheet, FormTobbel& window,
                                              int variant) {
    switch (variant) {
    case GroundVariant: {
        auto tile = MakeActive<SpriteTilesTerreno>(sheet, window, sheet.frameHeight);
        // Nothing is saved under ground tiles; LayOutTiles repaints the pits from the background
        // picture instead.
        tile->saveUnder = false;
        tile->transparent = false;
        return tile;
    }
    case VegetationVariant:
        return MakeActive<SpriteTilesVegetazione>(sheet, window, sheet.frameHeight);
    case PlatformVariant: {
        // With frames 64 high a platform is 32 high, and that height also decides where the
        // player's head meets its underside.
        auto tile = MakeActive<SpriteTilesPedana>(sheet, window, sheet.frameHeight / 2);
        tile->transparent = false;
        return tile;
    }
    default:
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<VeskUtility::Sprite> CreateSprite(VeskUtility::SpriteSheet& sheet, FormTobbel& window, int variant) {
    std::unique_ptr<VeskUtility::Sprite> sprite;
    const std::string& kind = sheet.kind;
    if (kind == "fire") {
        sprite = MakeActive<SpriteFire>(sheet, window, sheet.frameHeight);
    } else if (kind == "money") {
        sprite = MakeActive<SpriteMonete>(sheet, window, sheet.frameHeight);
    } else if (kind == "tiles") {
        sprite = MakeTile(sheet, window, variant);
    } else if (kind == "player") {
        auto player = MakeActive<SpritePlayer>(sheet, window, sheet.frameHeight);
        player->isPlayer = true;
        sprite = std::move(player);
    } else if (kind == "ape") {
        sprite = MakeEnemy<SpriteApe>(sheet, window);
    } else if (kind == "ufo") {
        sprite = MakeEnemy<SpriteUfo>(sheet, window);
    }
    if (sprite) {
        // The window gets a plain pointer, while the returned unique_ptr alone owns the sprite.
        window.AddSprite(sprite.get());
    }
    return sprite;
}

}  // namespace Tobbel
