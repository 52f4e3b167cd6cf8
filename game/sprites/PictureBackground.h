// Sprites that take the background under them from a full-size picture of the scene instead of
// a saved copy: vegetation and platforms (the level's background picture) and the player (the
// scene snapshot).
#pragma once

#include "platform/HostTypes.h"

namespace VeskUtility {
class Drawing;
class Sprite;
}  // namespace VeskUtility

namespace Tobbel {

// Copies the picture's area under the sprite's last place back to the surface; forgets the place.
void RestoreFromPicture(VeskUtility::Sprite& sprite, VeskUtility::Drawing& surface, Host::HBITMAP picture);

// Before drawing: puts back the old place from the picture when the sprite moved (or, with
// restoreInPlace, whenever it was drawn before). Returns the previous place.
Host::POINT PutBackFromPicture(VeskUtility::Sprite& sprite, VeskUtility::Drawing& surface, Host::HBITMAP picture,
                               bool restoreInPlace = false);

// After drawing: the sprite now stands at (x, y).
void NoteDrawn(VeskUtility::Sprite& sprite);

}  // namespace Tobbel
