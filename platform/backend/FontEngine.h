// The font seam: opens a face for a LOGFONTW, gives each character's advance and picture. Two
// backends: "sdl" (FreeType through SDL_ttf, faces found with fontconfig) and "virtual" (a
// built-in face of hollow boxes, half a cell wide, for builds without SDL).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontTypes.h"

namespace Host::detail {

// One character as drawn: coverage (0..255) of width x cell height, baseline at the ascent,
// whose first column lies `left` pixels from the pen position (negative when the ink reaches
// back over the previous character). The pen then moves on by `advance`.
struct Glyph {
    int advance = 0;
    int left = 0;
    int width = 0;
    std::vector<std::uint8_t> coverage;
};

// An opened font; the engine may share one face between fonts that resolve alike. A line is
// measured and drawn character by character: its width is the sum of the advances, which is
// also where each character is drawn.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual void Metrics(TEXTMETRICW* metrics) const = 0;
    virtual int CellHeight() const = 0;
    virtual int Advance(char32_t ch) const = 0;
    // The character's picture, kept by the face until the next call; null when it has no ink.
    virtual const Glyph* GlyphOf(char32_t ch) const = 0;
};

class FontEngine {
public:
    virtual ~FontEngine() = default;
    virtual const char* Name() const = 0;
    // The best installed match for the description; null when no font can be found.
    virtual std::shared_ptr<FontFace> Open(const LOGFONTW& font) = 0;
};

}  // namespace Host::detail
