// The full-screen pictures (title, level change, replay, game over) and the window icon.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

Canvas TitlePicture();
Canvas LevelDonePicture();
Canvas ReplayPicture();
Canvas GameOverPicture();

struct Icon {
    Canvas picture{64, 64};
    std::vector<std::uint8_t> alpha;  // one byte per pixel, top row first
};
Icon WindowIcon();

}  // namespace ArtGen
