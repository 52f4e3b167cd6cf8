// Names and frame sizes of the pictures the generator writes.
#pragma once

#include <string>
#include <vector>

namespace ArtGen {

// The eighteen pictures in the order of the checksum table.
const std::vector<std::string>& CheckedPictureNames();
// Those eighteen plus the plain background.
std::vector<std::string> AllPictureNames();
// Backgrounds of levels 1 to 8 of the cycle.
std::vector<std::string> LevelBackgroundNames();

struct SheetInfo {
    std::string file;
    int frameWidth, frameHeight, frames;
};
const std::vector<SheetInfo>& SheetInfos();

}  // namespace ArtGen
