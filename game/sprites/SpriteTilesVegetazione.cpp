/*
 * Draws a sprite over the level's background picture, which serves in place of a saved copy.
 */
#include "game/sprites/SpriteTilesVegetazione.h"

#include "game/main_window/FormTobbel.h"
#include "game/sprites/PictureBackground.h"

namespace Tobbel {

namespace {
Host::HBITMAP Background(const FormTobbel* form) { return form != nullptr ? form->backgroundPicture : nullptr; }
}  // namespace

void SpriteTilesVegetazione::RestoreBackground(VeskUtility::Drawing& surface) {
    RestoreFromPicture(*this, surface, Background(form));
}

Host::POINT SpriteTilesVegetazione::Draw(VeskUtility::Drawing& surface) {
    // The old place is restored first; done after DrawFrame, it could wipe the new figure where
    // both overlap.
    const Host::POINT previous = PutBackFromPicture(*this, surface, Background(form));
    DrawFrame(surface);
    NoteDrawn(*this);
    return previous;
}

}  // namespace Tobbel
