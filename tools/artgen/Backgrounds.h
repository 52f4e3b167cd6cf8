// The eight level backgrounds (800 x 640) and the plain one; the strip of rows 576 to 640 is a chasm.
#pragma once

#include <string>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 640;
constexpr int kGroundTop = 576;

// Level index 1..8 of the eight-level cycle.
Canvas LevelBackground(int level);
Canvas BlankBackground();
// A sunny meadow without the chasm, for the title picture.
Canvas MeadowScenery(std::uint32_t seed);

}  // namespace ArtGen
