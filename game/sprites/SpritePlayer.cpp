#include "game/sprites/SpritePlayer.h"

#include <optional>

#include "framework/SpriteSheet.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/PictureBackground.h"

namespace Tobbel {

namespace {
constexpr int FeetSink = 6;  // how far his feet sink into what he lands on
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
    return form->jumpVelocity < 1 ? RiseStep(moved) : FallStep(moved);
}

bool SpritePlayer::RiseStep(bool moved) {
    FormTobbel& window = *form;
    // Stopped by the top of the view or with his head against a platform: the fall begins.
    if (!moved || window.FindCeilingPlatform()) {
        window.jumpRise = window.maxJumpRise;
    }
    window.CollectCoins();
    return true;
}

bool SpritePlayer::FallStep(bool moved) {
    FormTobbel& window = *form;
    if (!moved) {
        // Out of the bottom of the view: into a pit.
        window.PlayerDied();
        return false;
    }
    const std::optional<Host::POINT> ground = window.FindGround();
    if (ground) {
        // The feet sink 6 pixels into the tile; drawn there with the next drawing.
        y = ground->y - height + FeetSink;
    }
    window.CollectCoins();
    return !ground;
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
