#include "game/sprites/SpritePlayer.h"

#include <optional>

#include "framework/SpriteSheet.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/PictureBackground.h"

namespace Tobbel {

namespace {
Host::HBITMAP Scene(const FormTobbel* form) { return form != nullptr ? form->sceneSnapshot : nullptr; }
}  // namespace

void SpritePlayer::RestoreBackground(VeskUtility::Drawing& surface) {
    RestoreFromPicture(*this, surface, Scene(form));
    lastDrawnFrame = -1;
}

Host::POINT SpritePlayer::Draw(VeskUtility::Drawing& surface) {
    const bool otherFrame = lastDrawnFrame != -1 && lastDrawnFrame != frame;
    const Host::POINT previous = PutBackFromPicture(*this, surface, Scene(form), otherFrame);
    DrawFrame(surface);
    NoteDrawn(*this);
    lastDrawnFrame = frame;
    return previous;
}

bool SpritePlayer::JumpStep(bool moved) {
    if (form == nullptr) {
        return false;
    }
    FormTobbel& window = *form;
    if (window.jumpVelocity < 1) {
        bool stillInAir = moved;
        if (moved) {
            if (window.FindCeilingPlatform()) {
                window.jumpRise = window.maxJumpRise;  // head against a platform: the fall begins
            }
        } else {
            // The next step would leave the top of the view.
            window.jumpRise = window.maxJumpRise;
            stillInAir = true;
        }
        window.CollectCoins();
        return stillInAir;
    }
    if (!moved) {
        // Out of the bottom of the view: into a pit.
        window.PlayerDied();
        return false;
    }
    if (const std::optional<Host::POINT> ground = window.FindGround()) {
        // The feet sink 6 pixels into the tile; drawn there with the next drawing.
        y = ground->y - height + 6;
        window.CollectCoins();
        return false;
    }
    window.CollectCoins();
    return true;
}

void SpritePlayer::Turn(VeskUtility::SpriteSheet& sheet, Facing facing) {
    if (form == nullptr) {
        return;
    }
    const FrameRange frames = WalkingFrames(facing);
    StopFrameAnimation(*form, *this);
    sheet.firstFrame = frames.first;
    sheet.lastFrame = frames.last;
    StartFrameAnimation(sheet, *form, *this);
    SetFrame(frames.first);
    form->EraseSprite(*this);
    form->DrawSprite(*this);
}

void SpritePlayer::TurnLeft(VeskUtility::SpriteSheet& sheet) { Turn(sheet, Facing::Left); }

void SpritePlayer::TurnRight(VeskUtility::SpriteSheet& sheet) { Turn(sheet, Facing::Right); }

}  // namespace Tobbel
