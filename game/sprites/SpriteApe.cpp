/*
 * Turns a flying sprite by swapping its frame range: the running animation stops, the sheet takes
 * the new range, a new animation starts from that sheet, and the sprite is erased and redrawn at
 * once.
 */
#include "game/sprites/SpriteApe.h"

#include "framework/SpriteSheet.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/main_window/FormTobbel.h"

namespace Tobbel {

void SpriteApe::Turn(VeskUtility::SpriteSheet& sheet, int firstFrame, int lastFrame) {
    if (form == nullptr) {
        return;
    }
    StopFrameAnimation(*form, *this);
    sheet.firstFrame = firstFrame;
    sheet.lastFrame = lastFrame;
    StartFrameAnimation(sheet, *form, *this);
    SetFrame(firstFrame);
    form->EraseSprite(*this);
    form->DrawSprite(*this);
}

void SpriteApe::TurnLeft(VeskUtility::SpriteSheet& sheet) { Turn(sheet, 2, 3); }

void SpriteApe::TurnRight(VeskUtility::SpriteSheet& sheet) { Turn(sheet, 0, 1); }

}  // namespace Tobbel
