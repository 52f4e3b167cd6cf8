/*
 * Copies a sheet's interval and frame range at construction, then counts elapsed time against that
 * copied interval.
 */
#include "framework/SpriteAnim.h"

#include "framework/SpriteSheet.h"

namespace VeskUtility {

SpriteAnim::SpriteAnim(SpriteSheet& spriteSheet, Sprite& target)
    : interval(spriteSheet.frameIntervalMs),
      firstFrame(spriteSheet.firstFrame),
      lastFrame(spriteSheet.lastFrame),
      sheet(&spriteSheet),
      sprite(&target) {}

void SpriteAnim::Reserved() {}

bool SpriteAnim::Advance(int dtMs) {
    elapsed += dtMs;
    // With interval 60 and ticks of 25, the third call reaches 75 and returns true.
    if (elapsed < interval) return false;
    elapsed = 0;
    return true;
}

}  // namespace VeskUtility
