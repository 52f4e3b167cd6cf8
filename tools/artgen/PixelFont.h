// Our own 5 x 7 capital letter font and the big logo letters, drawn as scaled pixel blocks.
#pragma once

#include <string>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

struct TextStyle {
    int scale = 4;
    Rgb top{255, 240, 120};    // fill colour at the top of a letter
    Rgb bottom{255, 150, 30};  // fill colour at the bottom of a letter
    Rgb outline = kInk;
    int outlineWidth = 2;
    Rgb shadow{40, 30, 60};
    int shadowOffset = 3;
};

// Width in pixels of a line of text in the small font at the given scale.
int TextWidth(const std::string& text, int scale);
// Draws capital letters, digits and . , ! ? : - ' and blanks; other characters show as blanks.
void DrawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style);
void DrawTextCentred(Canvas& canvas, int centreX, int y, const std::string& text, const TextStyle& style);

// The word "Tobbel" in big rounded letters; returns its width. Cell size is the block size.
int LogoWidth(int cell);
void DrawLogo(Canvas& canvas, int x, int y, int cell);

}  // namespace ArtGen
