// One step of the player's jump or fall every jumpStepMs.
#pragma once

#include <memory>

#include "framework/SpriteAnim.h"

namespace Tobbel {

class FormTobbel;

class SpriteJumping : public VeskUtility::SpriteAnim {
public:
    SpriteJumping(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form);

    void Step() override;
    std::unique_ptr<VeskUtility::SpriteAnim> Clone() const override;

    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
