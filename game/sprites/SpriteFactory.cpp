/*
 * Builds sprites from a sheet: CreateSprite picks the class by the sheet's kind text, and the Make
 * templates give the sprite its size, picture and window pointer. Tiles, fires, coins and the
 * player start out active, while enemies start with unset limits and position. Tiles also take
 * their height and drawing flags from a table indexed by variant. A sprite that was made is
 * registered with the window before the caller receives it.
 */
#include "game/sprites/SpriteFactory.h"

#include <string>

#include "framework/SpriteSheet.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpriteFire.h"
#include "game/sprites/SpriteMonete.h"
#include "game/sprites/SpritePlayer.h"
#include "game/sprites/SpriteTiles.h"
#include "game/sprites/SpriteUfo.h"

namespace Tobbel {

namespace {

// The height is passed apart from the sheet because platforms are lower than the sheet's frame.
template <class T>
std::unique_ptr<T> Make(const VeskUtility::SpriteSheet& sheet, FormTobbel& window, int frameHeight) {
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

// Enemies go through Make directly, as SpriteApe declares no activeFlag for MakeActive to set.
template <class T>
std::unique_ptr<T> MakeEnemy(const VeskUtility::SpriteSheet& sheet, FormTobbel& window) {
    auto enemy = Make<T>(sheet, window, sheet.frameHeight);
    enemy->maxX = -1;
    enemy->minX = -1;
    enemy->worldX = -1;
    enemy->velocity = 0;
    return enemy;
}

// What tells the tiles sheet's variants apart. Ground is opaque and keeps nothing of what lies
// under it; vegetation is transparent; a platform is half a frame high and opaque. Vegetation
// and platforms put back what they covered from the level's background picture.
struct TileVariant {
    int heightDivisor;
    bool saveUnder;
    bool transparent;
    bool backgroundFromPicture;
};

// Indexed directly by variant, so the rows must stay in the order of the constants 0, 1 and 2.
constexpr TileVariant TileVariants[] = {
    {1, false, false, false},  // GroundVariant
    {1, true, true, true},     // VegetationVariant
    {2, true, false, true},    // PlatformVariant
};

std::unique_ptr<VeskUtility::Sprite> MakeTile(const VeskUtility::SpriteSheet& sheet, FormTobbel& window, int variant) {
    // Checked before the table is indexed; on null, CreateSprite registers nothing and returns
    // null too.
    if (variant < GroundVariant || variant > PlatformVariant) {
        return nullptr;
    }
    const TileVariant& look = TileVariants[variant];
    // Integer division: a frame 64 high gives a platform 32 high.
    auto tile = MakeActive<SpriteTiles>(sheet, window, sheet.frameHeight / look.heightDivisor);
    tile->saveUnder = look.saveUnder;
    tile->transparent = look.transparent;
    tile->backgroundFromPicture = look.backgroundFromPicture;
    return tile;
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
    // The window gets a plain pointer while ownership goes to the caller. Moving the unique_ptr
    // leaves the sprite's address unchanged, so the pointer still fits after the return.
    if (sprite) {
        window.AddSprite(sprite.get());
    }
    return sprite;
}

}  // namespace Tobbel
