// A bee patrolling between two limits at a fixed height; frames 0-1 fly right, 2-3 fly left.
#pragma once

#include <cstdint>

#include "framework/Sprite.h"

namespace Tobbel {

class FormTobbel;

class SpriteApe : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    // Switch the wing-beat animation to the heading.
    void TurnLeft(VeskUtility::SpriteSheet& sheet) override;
    void TurnRight(VeskUtility::SpriteSheet& sheet) override;

    std::int32_t maxX = -1;    // right limit in level coordinates; -1 until the first step
    std::int32_t minX = -1;    // left limit; -1 until the first step
    std::int32_t worldX = -1;  // position in level coordinates; -1 = not placed yet
    std::int32_t velocity = 0;
    FormTobbel* form = nullptr;

private:
    void Turn(VeskUtility::SpriteSheet& sheet, int firstFrame, int lastFrame);
};

}  // namespace Tobbel
