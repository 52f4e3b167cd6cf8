/*
 * Draws a level tile and puts back what was under it, either the way the base Sprite does or from
 * the window's background picture, as backgroundFromPicture decides.
 */
#include "game/sprites/SpriteTiles.h"

#include "game/main_window/FormTobbel.h"
#include "game/sprites/PictureBackground.h"

namespace Tobbel {

namespace {
Host::HBITMAP Background(const FormTobbel* form) { return form != nullptr ? form->backgroundPicture : nullptr; }
}  // namespace

void SpriteTiles::RestoreBackground(VeskUtility::Drawing& surface) {
    if (!backgroundFromPicture) {
        Sprite::RestoreBackground(surface);
        return;
    }
    RestoreFromPicture(*this, surface, Background(form));
}

Host::POINT SpriteTiles::Draw(VeskUtility::Drawing& surface) {
    if (!backgroundFromPicture) {
        return Sprite::Draw(surface);
    }
    // The old place is put back before the frame is drawn; afterwards it could wipe out part of
    // the new figure.
    const Host::POINT previous = PutBackFromPicture(*this, surface, Background(form));
    DrawFrame(surface);
    NoteDrawn(*this);
    return previous;
}

}  // namespace Tobbel
