// The patrol of a bee or UFO: one step every 60 ms between its limits, turning at each end.
#pragma once

#include <memory>

#include "framework/SpriteAnim.h"

namespace Tobbel {

class FormTobbel;

inline constexpr int EnemyStepMs = 60;

class MovementEnemies : public VeskUtility::SpriteAnim {
public:
    MovementEnemies(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form);

    void Step() override;
    std::unique_ptr<VeskUtility::SpriteAnim> Clone() const override;

    FormTobbel* form = nullptr;
};

}  // namespace Tobbel
