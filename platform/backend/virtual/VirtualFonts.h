// Fonts without font files: one built-in face whose characters are hollow boxes, half a cell
// wide. Text measures and draws predictably, so a build without SDL still lays out and paints
// its controls.
#pragma once

#include "platform/backend/FontEngine.h"

namespace Host::detail {

class VirtualFonts : public FontEngine {
public:
    const char* Name() const override { return "virtual"; }
    std::shared_ptr<FontFace> Open(const LOGFONTW& font) override;
};

}  // namespace Host::detail
