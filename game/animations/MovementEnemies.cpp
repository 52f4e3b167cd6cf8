/*
 * Moves one enemy back and forth in level coordinates, then subtracts the scroll to place it in
 * the view. Position, velocity and limits live in the sprite, so each step resumes from what the
 * last one stored. The player can only be hit on steps where the enemy is drawn.
 */
#include "game/animations/MovementEnemies.h"

#include <cstdlib>

#include "framework/Collision.h"
#include "framework/SpriteSheet.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpritePlayer.h"

namespace Tobbel {

MovementEnemies::MovementEnemies(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form)
    : SpriteAnim(sheet, sprite), form(&form) {
    interval = EnemyStepMs;
}

void MovementEnemies::Step() {
    auto* enemy = dynamic_cast<SpriteApe*>(sprite);
    if (form == nullptr || enemy == nullptr || sheet == nullptr) {
        return;
    }
    FormTobbel& window = *form;
    const int scroll = window.scrollX;
    const int viewRight = sheet->viewWidth + scroll;
    if (enemy->maxX == -1) {
        enemy->maxX = window.maxScroll - enemy->width + sheet->viewWidth;
    }
    if (enemy->minX == -1) {
        enemy->minX = 0;
    }
    int velocity = enemy->velocity;
    int worldX = enemy->worldX;
    // No position yet: start at the right limit, heading left. With maxX 690 and velocity -2, this
    // step ends at 687.
    if (worldX == -1) {
        velocity = -std::abs(velocity);
        enemy->TurnLeft(*sheet);
        worldX = enemy->maxX;
    }
    // One pixel more than the velocity per step.
    worldX += velocity + (velocity > 0 ? 1 : -1);
    if (worldX >= enemy->maxX && velocity > 0) {
        velocity = -std::abs(velocity);
        enemy->TurnLeft(*sheet);
        worldX = enemy->maxX;
    }
    // Also pulls in a start below the limit: from 70 with velocity -8 and minX 500, x becomes 61,
    // then 500.
    if (worldX <= enemy->minX && velocity < 0) {
        worldX = enemy->minX;
        velocity = std::abs(velocity);
        enemy->TurnRight(*sheet);
    }
    enemy->velocity = velocity;
    enemy->worldX = worldX;
    if (worldX < scroll || worldX > viewRight) {
        // The parked x doubles as a flag, so the erase isn't repeated while the enemy stays out of
        // view.
        if (enemy->x != sheet->viewWidth) {
            // Taken away where it was seen, then parked outside the view.
            window.EraseSprite(*enemy);
            enemy->x = sheet->viewWidth;
        }
        return;
    }
    enemy->x = worldX - scroll;
    window.DrawSprite(*enemy);
#ifndef TOBBEL_HARMLESS_HAZARDS  // the benchmarks' build plays on through enemies
    if (window.player && VeskUtility::Overlap(*window.player, 5, *enemy)) {
        // Kept last because it clears the window's sprites and stops the animations.
        window.PlayerDied();
    }
#endif
}

std::unique_ptr<VeskUtility::SpriteAnim> MovementEnemies::Clone() const {
    return std::unique_ptr<VeskUtility::SpriteAnim>(new MovementEnemies(*this));
}

}  // namespace Tobbel
