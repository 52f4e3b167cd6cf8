// A fire standing on the ground; it burns the player during frames 2 to 7 of its loop.
#pragma once

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

inline constexpr int FirstBurningFrame = 2;
inline constexpr int LastBurningFrame = 7;

class SpriteFire : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    // A different frame takes the old one away first: the flames differ in shape.
    void SetFrame(int index) override;
    // While burning and active, touching the player costs a life.
    void FrameShown(int index) override;

    bool activeFlag = false;
    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
