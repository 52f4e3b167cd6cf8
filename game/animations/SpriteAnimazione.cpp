/*
 * Cycles a sprite through a range of frames and keeps the form's lists of frame animations and
 * movements. Starting appends an entry, while stopping finds one by sprite id and hands it to the
 * form's RetireAnimation. A step may ask for its own removal that way, as the jump does when it
 * ends.
 */
#include "game/animations/SpriteAnimazione.h"

#include <algorithm>
#include <vector>

#include "framework/Sprite.h"
#include "game/main_window/FormTobbel.h"

namespace Tobbel {

SpriteAnimazione::SpriteAnimazione(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, FormTobbel& form)
    : SpriteAnim(sheet, sprite), form(&form) {}

void SpriteAnimazione::Step() {
    if (sprite == nullptr) {
        return;
    }
    const int current = sprite->FrameIndex();
    int next = current + 1;
    // With the range 3 to 5 the frames run 3, 4, 5, 3. Just the upper end is tested, so a frame
    // below the range counts up into it.
    if (next > lastFrame) {
        next = firstFrame;
    }
    if (next != current) {
        sprite->SetFrame(next);
        if (form != nullptr) {
            form->DrawSprite(*sprite);
        }
    }
    // Told even when a range of one frame left nothing to draw.
    sprite->FrameShown(next);
}

std::unique_ptr<VeskUtility::SpriteAnim> SpriteAnimazione::Clone() const {
    return std::unique_ptr<VeskUtility::SpriteAnim>(new SpriteAnimazione(*this));
}

void StartFrameAnimation(VeskUtility::SpriteSheet& sheet, FormTobbel& window, VeskUtility::Sprite& sprite) {
    window.frameAnimations.push_back(std::make_unique<SpriteAnimazione>(sheet, sprite, window));
}

namespace {

// Null entries and those without a sprite are passed over. Of two entries for one id the earlier
// goes.
void RemoveFirstOf(FormTobbel& window, std::vector<std::unique_ptr<VeskUtility::SpriteAnim>>& list,
                   const VeskUtility::Sprite& sprite) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& animation) {
        return animation && animation->sprite != nullptr && animation->sprite->id == sprite.id;
    });
    if (found != list.end()) {
        window.RetireAnimation(list, found);
    }
}

}  // namespace

void StopFrameAnimation(FormTobbel& window, const VeskUtility::Sprite& sprite) {
    RemoveFirstOf(window, window.frameAnimations, sprite);
}

void StopMovement(FormTobbel& window, const VeskUtility::Sprite& sprite) {
    RemoveFirstOf(window, window.movements, sprite);
}

}  // namespace Tobbel
