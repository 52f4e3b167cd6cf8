/*
 * Draws text and a logo by turning character grids into square blocks on a canvas. DrawText and
 * DrawLogo differ in their grids and column step, and both hand a small lookup function to
 * DrawMask, which does the painting. A string is painted in three passes, shadow, outline and
 * fill, and a pass covers the whole string before the next begins, so that no letter's shadow or
 * outline lies over its neighbour's fill. TextWidth and LogoWidth count the blocks alone, without
 * outline or shadow.
 */
#include "tools/artgen/PixelFont.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace ArtGen {

namespace {

using Glyph = std::array<const char*, 7>;

// A glyph is seven rows of five characters, where # is a filled block. Lookup is by exact
// character, so blanks and lower case letters find nothing. New entries must keep the five
// columns, since DrawText reads columns 0 to 4 without looking at the string length.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "#  # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
        {'X', {"#   #", " # # ", "  #  ", "  #  ", "  #  ", " # # ", "#   #"}},
        {'Y', {"#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
        {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
        {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
        {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
        {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
        {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    };
    return glyphs;
}

// The logo letters T o b b e l, 8 cells wide and 10 high; lower case letters sit on the base line.
const std::vector<std::array<const char*, 10>>& LogoGlyphs() {
    static const std::vector<std::array<const char*, 10>> glyphs = {
        {"########", "########", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ",
         "   ##   "},
        {"        ", "        ", "        ", "  ####  ", " ###### ", "###  ###", "##    ##", "###  ###", " ###### ",
         "  ####  "},
        {"##      ", "##      ", "##      ", "## ###  ", "####### ", "###  ###", "##    ##", "###  ###", "####### ",
         "## ###  "},
        {"##      ", "##      ", "##      ", "## ###  ", "####### ", "###  ###", "##    ##", "###  ###", "####### ",
         "## ###  "},
        {"        ", "        ", "        ", "  ####  ", " ###### ", "##    ##", "########", "##      ", " ###### ",
         "  ##### "},
        {"  ###   ", "  ###   ", "  ###   ", "  ###   ", "  ###   ", "  ###   ", "  ###   ", "  ###   ", "  ####  ",
         "   ###  "},
    };
    return glyphs;
}

// Paints one pass of one letter: 0 is the shadow, 1 the outline, and a higher value the fill. The
// function on(c, r) tells whether a block is filled. It must also answer for cells just outside
// the grid, because the rim tests ask for column -1, row -1 and the row below the last.
template <typename Mask>
void DrawMask(Canvas& canvas, int x, int y, int cols, int rows, int cell, Mask on, const TextStyle& style, int pass) {
    // Widens a block by grow on all four sides. With cell 4 and grow 2 it becomes an 8-pixel
    // square that starts 2 pixels further up and left, so neighbouring blocks merge into one
    // silhouette.
    auto block = [&](int c, int r, int grow, int dx, int dy, Rgb colour) {
        canvas.FillRect(x + c * cell - grow + dx, y + r * cell - grow + dy, cell + 2 * grow, cell + 2 * grow, colour);
    };
    if (pass < 2) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (on(c, r)) {
                    if (pass == 0)
                        block(c, r, style.outlineWidth, style.shadowOffset, style.shadowOffset, style.shadow);
                    else
                        block(c, r, style.outlineWidth, 0, 0, style.outline);
                }
        return;
    }
    const int height = rows * cell;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!on(c, r)) continue;
            for (int py = 0; py < cell; ++py) {
                // The blend runs over the whole letter, not per block: with 7 rows of 4 pixels, t
                // goes from 0 to 27/28.
                const double t = static_cast<double>(r * cell + py) / height;
                const Rgb fill = Mix(style.top, style.bottom, t);
                for (int px = 0; px < cell; ++px) {
                    // The tests below are tried in order, so a top rim wins over a left one, and
                    // both win over the dark bottom. The max keeps a rim at least one pixel thick:
                    // cell 4 gives 1 for all three, cell 12 gives 2.
                    Rgb colour = fill;
                    // a light rim where the block has no neighbour above or to the left, a dark one below
                    if (py < std::max(1, cell / 5) && !on(c, r - 1))
                        colour = Shade(fill, 1.45);
                    else if (px < std::max(1, cell / 6) && !on(c - 1, r))
                        colour = Shade(fill, 1.2);
                    else if (py >= cell - std::max(1, cell / 6) && !on(c, r + 1))
                        colour = Shade(fill, 0.72);
                    canvas.Set(x + c * cell + px, y + r * cell + py, colour);
                }
            }
        }
    }
}

}  // namespace

// A character takes 6 columns, 5 for the glyph and 1 for the gap, and the gap after the last one
// is taken off: GAME OVER at scale 13 is 9 * 6 * 13 - 13 = 689. Empty text is handled apart
// because the formula would give a negative width.
int TextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void DrawText(Canvas& canvas, int x, int y, const std::string& text, const TextStyle& style) {
    const auto& glyphs = Glyphs();
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto it = glyphs.find(text[i]);
            // Nothing is drawn, but positions come from i, so the character still takes up its 6
            // columns.
            if (it == glyphs.end()) continue;
            const Glyph& g = it->second;
            // The range checks must come before g[r][c], since DrawMask also asks about cells off
            // the grid. Those count as unfilled, which gives the letter's outer edges their rims.
            auto on = [&g](int c, int r) { return c >= 0 && r >= 0 && c < 5 && r < 7 && g[r][c] == '#'; };
            DrawMask(canvas, x + static_cast<int>(i) * 6 * style.scale, y, 5, 7, style.scale, on, style, pass);
        }
    }
}

void DrawTextCentred(Canvas& canvas, int centreX, int y, const std::string& text, const TextStyle& style) {
    DrawText(canvas, centreX - TextWidth(text, style.scale) / 2, y, text, style);
}

// Letters are 8 cells wide with a gap of 1, less the last gap. Six letters at cell 12 make 6 * 9 *
// 12 - 12 = 636 pixels.
int LogoWidth(int cell) { return static_cast<int>(LogoGlyphs().size()) * 9 * cell - cell; }

void DrawLogo(Canvas& canvas, int x, int y, int cell) {
    TextStyle style;
    style.scale = cell;
    style.top = Rgb{255, 236, 90};
    style.bottom = Rgb{240, 96, 24};
    style.outline = Rgb{60, 24, 16};
    // Outline and shadow grow with the block size: cell 12 gives an outline of 7 and an offset of
    // 8. The shadow has the same widened shape as the outline painted over it, so only the offset
    // makes it show.
    style.outlineWidth = cell / 2 + 1;
    style.shadow = Rgb{30, 40, 90};
    style.shadowOffset = cell / 2 + 2;
    const auto& glyphs = LogoGlyphs();
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const auto& g = glyphs[i];
            auto on = [&g](int c, int r) { return c >= 0 && r >= 0 && c < 8 && r < 10 && g[r][c] == '#'; };
            // The step of 9 cells must agree with LogoWidth, or a centred logo would sit to one
            // side.
            DrawMask(canvas, x + static_cast<int>(i) * 9 * cell, y, 8, 10, cell, on, style, pass);
        }
    }
}

}  // namespace ArtGen
