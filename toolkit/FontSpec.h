// A font description (face and height) that creates its GDI font on first use and keeps it.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"

namespace VeskUtility {

class Drawing;

class FontSpec {
public:
    FontSpec();                                   // "System", default height
    FontSpec(const std::string& face, int size);  // narrow (Latin-1) face name
    ~FontSpec();
    FontSpec(const FontSpec&) = delete;
    FontSpec& operator=(const FontSpec&) = delete;

    // The GDI font, created now if needed; null when creation fails (tried again next time).
    Host::HFONT GetFont();

    // Cell height of font on drawing's device context; -1 without a context or a font.
    static int TextHeight(FontSpec* font, Drawing* drawing);

    Host::HFONT gdiFont = nullptr;
    std::u16string face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;
};

}  // namespace VeskUtility
