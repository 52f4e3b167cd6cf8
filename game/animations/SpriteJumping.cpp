/*
 * Moves a jumping sprite by the form's jumpVelocity and decides whether it is still in the air.
 * The jump's state lives in the form: a negative velocity rises, a positive one falls, and
 * jumpRise adds up the climb.
 */
#include "game/animations/SpriteJumping.h"

#include <cstdlib>

#include "framework/Sprite.h"
#include "framework/SpriteSheet.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/main_window/FormTobbel.h"

namespace Tobbel {

SpriteJumping::SpriteJumping(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form)
    : SpriteAnim(sheet, sprite), form(&form) {
    interval = form.jumpStepMs;
}

void SpriteJumping::Step() {
    if (form == nullptr || sprite == nullptr || sheet == nullptr) {
        return;
    }
    FormTobbel& window = *form;
    const int speed = std::abs(window.jumpVelocity);
    if (window.jumpRise >= window.maxJumpRise) {
        if (window.jumpVelocity < 0) {
            // The top of the jump: the fall starts with the next step.
            window.jumpRise = 0;
            // With jumpRise back at 0, the fall passes the test above. At speed 10 and a limit of
            // 100, ten steps rise and the eleventh turns.
            window.jumpVelocity = speed;
        } else {
            window.inAir = false;
        }
        return;
    }
    if (window.jumpVelocity < 0) {
        window.jumpRise += speed;
    }
    const int newY = sprite->y + window.jumpVelocity;
    bool moved = false;
    if (newY >= 0 && newY <= sheet->viewHeight - sprite->height) {
        sprite->y = newY;
        window.DrawSprite(*sprite);
        moved = true;
    }
    window.inAir = moved;
    if (sprite->isPlayer) {
        // For the player, JumpStep has the last word over the view's limits.
        window.inAir = sprite->JumpStep(moved);
    }
    if (!window.inAir) {
        StopMovement(window, *sprite);
        // Made negative again so that the next jump starts upwards.
        window.jumpVelocity = -std::abs(window.jumpVelocity);
    }
}

std::unique_ptr<VeskUtility::SpriteAnim> SpriteJumping::Clone() const {
    return std::unique_ptr<VeskUtility::SpriteAnim>(new SpriteJumping(*this));
}

}  // namespace Tobbel
