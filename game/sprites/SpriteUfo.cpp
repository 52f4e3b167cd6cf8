/*
 * Turning does nothing here and leaves the sheet's frame range alone.
 */
#include "game/sprites/SpriteUfo.h"

namespace Tobbel {

void SpriteUfo::TurnLeft(VeskUtility::SpriteSheet&) {}

void SpriteUfo::TurnRight(VeskUtility::SpriteSheet&) {}

}  // namespace Tobbel
