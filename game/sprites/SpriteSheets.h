// The six sprite sheets of the game: player, tiles, coins, bee, fire and UFO.
#pragma once

#include <array>

#include "framework/SpriteSheet.h"

namespace Tobbel {

class FormTobbel;

inline constexpr char PictureFolder[] = "..\\images_games\\";

// The sheets for a view of that size, in the order of SheetIndex.
std::array<VeskUtility::SpriteSheet, 6> MakeSheets(int viewWidth, int viewHeight);

// Fills the window's sheets for its client area as it is now.
void SetUpSheets(FormTobbel& window);

}  // namespace Tobbel
