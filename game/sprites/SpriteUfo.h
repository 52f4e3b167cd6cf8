// A UFO: patrols like a bee, but its four frames loop whatever its heading.
#pragma once

#include "game/sprites/SpriteApe.h"

namespace Tobbel {

class SpriteUfo : public SpriteApe {
public:
    using SpriteApe::SpriteApe;

    void TurnLeft(VeskUtility::SpriteSheet& sheet) override;
    void TurnRight(VeskUtility::SpriteSheet& sheet) override;
};

}  // namespace Tobbel
