// The little man the player steers: restores the scene under him from the scene snapshot,
// lands, bumps his head and picks up coins on each jump step, and walks with a frame animation.
#pragma once

#include "framework/Sprite.h"
#include "game/PlayerRules.h"

namespace Tobbel {

class FormTobbel;

class SpritePlayer : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;

    void RestoreBackground(VeskUtility::Drawing& surface) override;
    // Also clears his old figure when a different frame is drawn at the same place, so that
    // walking on the spot leaves no trace of the previous step.
    Host::POINT Draw(VeskUtility::Drawing& surface) override;
    bool JumpStep(bool moved) override;
    void TurnLeft(VeskUtility::SpriteSheet& sheet) override;
    void TurnRight(VeskUtility::SpriteSheet& sheet) override;
    // Starts the walking animation for the heading on the sheet's range and shows its first frame.
    void Turn(VeskUtility::SpriteSheet& sheet, Facing facing);

    bool activeFlag = false;
    FormTobbel* form = nullptr;

private:
    // One step of the jump while rising and while falling; whether he is still in the air.
    bool RiseStep(bool moved);
    bool FallStep(bool moved);

    int lastDrawnFrame = -1;
};

}  // namespace Tobbel
