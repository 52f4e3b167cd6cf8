/*
 * Builds a GDI font from the stored description on first request and keeps the handle, so later
 * changes to the face, size or style fields do not reach a font already made.
 */
#include "toolkit/FontSpec.h"

#include "assets/TextUtil.h"
#include "toolkit/Drawing.h"

namespace VeskUtility {

FontSpec::FontSpec() : face(u"System") {}

FontSpec::FontSpec(const std::string& faceName, int height) : face(ToWide(faceName)), size(height) {}

FontSpec::~FontSpec() {
    // Windows and device contexts still using the handle from GetFont must let go of it first.
    if (gdiFont) Host::DeleteObject(gdiFont);
}

Host::HFONT FontSpec::GetFont() {
    if (gdiFont) return gdiFont;
    gdiFont =
        Host::CreateFontW(size, 0, 0, 0, bold ? Host::FW_BOLD : Host::FW_NORMAL, italic ? 1 : 0, underline ? 1 : 0, 0,
                          Host::DEFAULT_CHARSET, Host::OUT_OUTLINE_PRECIS, Host::CLIP_DEFAULT_PRECIS,
                          Host::CLEARTYPE_QUALITY, fixedPitch ? Host::FIXED_PITCH : Host::DEFAULT_PITCH, face.c_str());
    return gdiFont;
}

int FontSpec::TextHeight(FontSpec* font, Drawing* drawing) {
    if (!drawing || !drawing->dc || !font) return -1;
    Host::HFONT f = font->GetFont();
    if (!f) return -1;
    Host::HGDIOBJ previous = Host::SelectObject(drawing->dc, f);
    Host::TEXTMETRICW metrics;
    bool ok = Host::GetTextMetricsW(drawing->dc, &metrics);
    // The context belongs to the drawing, so the font it held before goes back once the metrics
    // are read.
    if (previous) Host::SelectObject(drawing->dc, previous);
    return ok ? metrics.tmHeight : -1;
}

}  // namespace VeskUtility
