// A coin of the level: 24 x 24, transparent, not animated.
#pragma once

#include <cstdint>

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

class SpriteMonete : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    bool activeFlag = false;
    std::int32_t index = 0;  // position of the coin in the level's coin list
    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
