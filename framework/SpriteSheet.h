// Description of one sprite picture and the default frame animation of its sprites.
#pragma once

#include <string>

namespace VeskUtility {

struct SpriteSheet {
    int viewWidth = 400;
    int viewHeight = 320;
    int frameWidth = 64;
    int frameHeight = 63;
    int firstFrame = 0;
    int lastFrame = 0;
    int frameIntervalMs = 60;
    std::string file;
    std::string kind;
};

}  // namespace VeskUtility
