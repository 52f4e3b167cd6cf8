// A floating platform, half a tile high: opaque, restores what was under it from the level's
// background picture.
#pragma once

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

class SpriteTilesPedana : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    void RestoreBackground(VeskUtility::Drawing& surface) override;
    Host::POINT Draw(VeskUtility::Drawing& surface) override;

    bool activeFlag = false;
    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
