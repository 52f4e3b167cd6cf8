// The font seam: opens a face for a LOGFONTW, measures and renders lines of text. Two
// backends: "sdl" (FreeType through SDL_ttf, faces found with fontconfig) and "virtual" (a
// built-in face of hollow boxes, half a cell wide, for builds without SDL).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace Host::detail {

// An opened font; the engine may share one face between fonts that resolve alike.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual void Metrics(TEXTMETRICW* metrics) const = 0;
    virtual int CellHeight() const = 0;
    // Advance width of one line of text.
    virtual int TextWidth(const std::u16string& line) const = 0;
    // Coverage (0..255) of one line, width x cell height, baseline at the ascent.
    virtual bool RenderLine(const std::u16string& line, int* width, int* height,
                            std::vector<std::uint8_t>* coverage) const = 0;
};

class FontEngine {
public:
    virtual ~FontEngine() = default;
    virtual const char* Name() const = 0;
    // The best installed match for the description; null when no font can be found.
    virtual std::shared_ptr<FontFace> Open(const LOGFONTW& font) = 0;
};

}  // namespace Host::detail
