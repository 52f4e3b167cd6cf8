// A ground tile: opaque, drawn over whatever lies under it, keeps no saved background.
#pragma once

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

class SpriteTilesTerreno : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    bool activeFlag = false;
    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
