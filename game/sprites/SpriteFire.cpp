/*
 * Makes a fire erase itself when its frame changes and report the player's death when he overlaps
 * it in a burning frame.
 */
#include "game/sprites/SpriteFire.h"

#include "framework/Collision.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpritePlayer.h"

namespace Tobbel {

void SpriteFire::SetFrame(int index) {
    if (index == FrameIndex()) {
        return;
    }
    Sprite::SetFrame(index);
    if (form != nullptr) {
        form->EraseSprite(*this);
    }
}

void SpriteFire::FrameShown(int) {
    if (form == nullptr || !activeFlag || !form->player) {
        return;
    }
#ifndef TOBBEL_HARMLESS_HAZARDS  // the benchmarks' build plays on through fires
    // Both ends count, so frames 2 and 7 burn while 1 and 8 do not.
    const int current = FrameIndex();
    if (current >= FirstBurningFrame && current <= LastBurningFrame && VeskUtility::Overlap(*form->player, 5, *this)) {
        form->PlayerDied();
    }
#endif
}

}  // namespace Tobbel
