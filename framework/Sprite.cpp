/*
 * Draws one frame of a sprite sheet onto a surface and, when saveUnder is set, keeps a copy of
 * what it covers. Draw puts that copy back at the old place before saving the new one, so the
 * sprite moves without leaving a trail.
 */
#include "framework/Sprite.h"

#include "platform/gdi/Gdi.h"
#include "toolkit/Drawing.h"

namespace VeskUtility {

namespace {
int spriteCounter = 0;
}  // namespace

Sprite::Sprite(int frameWidth, int frameHeight, Host::HBITMAP sheet)
    : picture(sheet), width(frameWidth), height(frameHeight), id(++spriteCounter) {}

Sprite::~Sprite() {
    // A shared sheet is left alone because other users may still draw from it.
    if (!sharedPicture && picture != nullptr) Host::DeleteObject(picture);
    if (savedBackground != nullptr) Host::DeleteObject(savedBackground);
    if (mask != nullptr) Host::DeleteObject(mask);
}

// The counter never goes down, so this is the number of sprites ever constructed and also the
// latest id.
int Sprite::InstanceCount() { return spriteCounter; }

void Sprite::PutBackSaved(Drawing& surface) {
    if (savedBackground == nullptr) return;
    if (drawn) surface.DrawBitmapScaled(lastX, lastY, width, height, savedBackground);
    Host::DeleteObject(savedBackground);
    savedBackground = nullptr;
}

void Sprite::SaveUnder(Drawing& surface) {
    if (savedBackground == nullptr) {
        savedBackground = surface.CopyToBitmap(x, y, width, height);
        return;
    }
    // The same bitmap takes the new place once the old one has its background back.
    if (drawn) surface.DrawBitmapScaled(lastX, lastY, width, height, savedBackground);
    if (!surface.CopyToBitmap(savedBackground, x, y, width, height)) {
        Host::DeleteObject(savedBackground);
        savedBackground = surface.CopyToBitmap(x, y, width, height);
    }
}

void Sprite::DrawFrame(Drawing& surface) {
    if (picture == nullptr) return;
    // Frames are stacked vertically and numbered from 1: SetFrame(2) stores 3, which at height 32
    // starts at row 64.
    const int sourceY = height * (frame - 1);
    if (transparent) {
        surface.DrawMaskedFrame(x, y, width, height, picture, sourceY, &mask);
    } else {
        surface.DrawBitmapPart(x, y, width, height, picture, 0, sourceY);
    }
}

void Sprite::RestoreBackground(Drawing& surface) {
    if (savedBackground == nullptr) return;
    PutBackSaved(surface);
    drawn = false;
    lastX = -1;
    lastY = -1;
}

void Sprite::SetFrame(int index) { frame = index + 1; }

Host::POINT Sprite::Draw(Drawing& surface) {
    const Host::POINT previous{lastX, lastY};
    // A sprite that has not moved keeps its saved background; saving again would capture the
    // sprite itself.
    if (saveUnder && (lastX != x || lastY != y)) SaveUnder(surface);
    DrawFrame(surface);
    lastX = x;
    lastY = y;
    drawn = true;
    return previous;
}

void Sprite::FrameShown(int) {}

void Sprite::Reserved() {}

bool Sprite::JumpStep(bool) { return false; }

void Sprite::TurnLeft(SpriteSheet&) {}

void Sprite::TurnRight(SpriteSheet&) {}

}  // namespace VeskUtility
