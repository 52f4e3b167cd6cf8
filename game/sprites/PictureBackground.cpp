/*
 * Puts back the background of sprites from a scene picture and keeps track of where they stand.
 * PutBackFromPicture comes before a drawing and NoteDrawn after it, as the first still needs the
 * old place. A lastX or lastY of -1 means there is nothing to put back.
 */
#include "game/sprites/PictureBackground.h"

#include "framework/Sprite.h"
#include "toolkit/Drawing.h"

namespace Tobbel {

namespace {

void CopyBack(const VeskUtility::Sprite& sprite, VeskUtility::Drawing& surface, Host::HBITMAP picture) {
    if (picture == nullptr || sprite.lastX == -1 || sprite.lastY == -1) {
        return;
    }
    // Source and target share one position, so picture and surface must have the same origin and
    // scale.
    surface.DrawBitmapPart(sprite.lastX, sprite.lastY, sprite.width, sprite.height, picture, sprite.lastX,
                           sprite.lastY);
}

}  // namespace

void RestoreFromPicture(VeskUtility::Sprite& sprite, VeskUtility::Drawing& surface, Host::HBITMAP picture) {
    CopyBack(sprite, surface, picture);
    sprite.drawn = false;
    sprite.lastX = -1;
    sprite.lastY = -1;
}

Host::POINT PutBackFromPicture(VeskUtility::Sprite& sprite, VeskUtility::Drawing& surface, Host::HBITMAP picture,
                               bool restoreInPlace) {
    const Host::POINT previous{sprite.lastX, sprite.lastY};
    const bool moved = sprite.lastX != sprite.x || sprite.lastY != sprite.y;
    if (sprite.saveUnder && (moved || restoreInPlace)) {
        CopyBack(sprite, surface, picture);
    }
    return previous;
}

void NoteDrawn(VeskUtility::Sprite& sprite) {
    sprite.lastX = sprite.x;
    sprite.lastY = sprite.y;
    sprite.drawn = true;
}

}  // namespace Tobbel
