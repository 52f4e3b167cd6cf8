// The sprite factory: turns a sheet (and, for tiles, a variant) into a sprite of the right class
// with its picture from the image store, registered with the window but not placed or drawn.
#pragma once

#include <memory>

#include "framework/Sprite.h"

namespace VeskUtility {
struct SpriteSheet;
}

namespace Tobbel {

class FormTobbel;

// Tiles variants: 0 ground, 1 vegetation, 2 platform.
inline constexpr int GroundVariant = 0;
inline constexpr int VegetationVariant = 1;
inline constexpr int PlatformVariant = 2;

// Null for an unknown kind or a tiles variant other than 0 to 2.
std::unique_ptr<VeskUtility::Sprite> CreateSprite(VeskUtility::SpriteSheet& sheet, FormTobbel& window, int variant);

// The factory's sprite as its own class; null when the sheet makes another class.
template <class T>
std::unique_ptr<T> CreateSpriteAs(VeskUtility::SpriteSheet& sheet, FormTobbel& window, int variant) {
    std::unique_ptr<VeskUtility::Sprite> made = CreateSprite(sheet, window, variant);
    if (dynamic_cast<T*>(made.get()) == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

}  // namespace Tobbel
