// A tile of the level: ground, vegetation standing on it, or a floating platform. The sprite
// factory tells them apart by what it sets here and in the sprite: their height, whether they
// are transparent, and where the background under them comes from.
#pragma once

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

class SpriteTiles : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    // From the level's background picture when backgroundFromPicture, else a sprite's own way.
    void RestoreBackground(VeskUtility::Drawing& surface) override;
    Host::POINT Draw(VeskUtility::Drawing& surface) override;

    bool activeFlag = false;
    FormTobbel* form = nullptr;
    // Vegetation and platforms: what was under them is put back from the level's background
    // picture. Ground keeps nothing: it is drawn over whatever lies under it.
    bool backgroundFromPicture = false;
};

// The game's own names for the three: the factory's variants 0, 1 and 2 of the tiles sheet.
using SpriteTilesTerreno = SpriteTiles;
using SpriteTilesVegetazione = SpriteTiles;
using SpriteTilesPedana = SpriteTiles;

}  // namespace Tobbel
