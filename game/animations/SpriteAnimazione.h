// Frame animation: cycles a sprite through a range of its frames at the sheet's interval; and
// the operations that start and stop a sprite's animations and movements.
#pragma once

#include <memory>

#include "framework/SpriteAnim.h"

namespace VeskUtility {
class Sprite;
struct SpriteSheet;
}  // namespace VeskUtility

namespace Tobbel {

class FormTobbel;

class SpriteAnimazione : public VeskUtility::SpriteAnim {
public:
    SpriteAnimazione(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form);

    // Shows the next frame of the range (the first after the last) and tells the sprite.
    void Step() override;
    std::unique_ptr<VeskUtility::SpriteAnim> Clone() const override;

    FormTobbel* form = nullptr;
};

// Appends a frame animation for the sprite with the sheet's interval and current range.
void StartFrameAnimation(VeskUtility::SpriteSheet& sheet, FormTobbel& window, VeskUtility::Sprite& sprite);
// Removes the first frame animation of the sprite (matched by id), if any.
void StopFrameAnimation(FormTobbel& window, const VeskUtility::Sprite& sprite);
// Removes the first movement of the sprite (matched by id), if any.
void StopMovement(FormTobbel& window, const VeskUtility::Sprite& sprite);

}  // namespace Tobbel
