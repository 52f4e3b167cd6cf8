/*
 * Draws a vegetation sprite on the form's background picture. Draw puts the picture back at the
 * old place before painting the frame and noting the new one, and returns what the put-back
 * reported.
 */
#include "game/SpriteTilesVegetazione.h"

#include "game/FormTobbel.h"
#include "game/PictureBackground.h"

namespace Tobbel {

namespace {
Host::HBITMAP Background(const FormTobbel* form) { return form != nullptr ? form->backgroundPicture : nullptr; }
}  // namespace

void SpriteTilesVegetazione::RestoreBackground(VeskUtility::Drawing& surface) {
    RestoreFromPicture(*this, surface, Background(form));
}

Host::POINT SpriteTilesVegetazione::Draw(VeskUtility::Drawing& surface) {
    const Host::POINT previous = PutBackFromPicture(*this, surface, Background(form));
    DrawFrame(surface);
    NoteDrawn(*this);
    return previous;
}

}  // namespace Tobbel
