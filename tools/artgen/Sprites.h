// The sprite sheets: frames stacked vertically on a pure black background.
#pragma once

#include "tools/artgen/Canvas.h"

namespace ArtGen {

Canvas PlayerFrameRight(int step);  // 48 x 64, step 0..2 of the walk, facing right
Canvas BeeFrameRight(int wing);     // 40 x 30, wing 0 up, 1 down, facing right
Canvas CoinFrame();                 // 24 x 24
Canvas FireFrame(int frame);        // 40 x 30, frames 0..11 of the loop
Canvas UfoFrame(int frame);         // 40 x 40, frames 0..3
Canvas GroundTile();                // 64 x 64, opaque; rows 32..63 double as the floating platform
Canvas PlantFrame(int kind);        // 64 x 64, kind 1..6

Canvas PlayerSheet();  // 48 x 384: 0-2 walking left, 3-5 walking right
Canvas TilesSheet();   // 64 x 448: 0 ground, 1-6 plants and objects
Canvas MoneySheet();   // 24 x 24
Canvas BeeSheet();     // 40 x 120: 0-1 flying right, 2-3 flying left
Canvas FireSheet();    // 40 x 360: 2-7 burn, the rest are embers
Canvas UfoSheet();     // 40 x 160

}  // namespace ArtGen
