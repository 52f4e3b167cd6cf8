// Fonts as GDI objects, text metrics and text output on device contexts.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/services/Files.h"

namespace Host {

namespace detail {

// Opens the face on first use and keeps it in the font object, so contexts that share a font share
// one face. The pointer belongs to that object. Null means that no font is selected or that its
// face did not open.
FontFace* DcFace(DeviceContext& dc) {
    if (!dc.font) return nullptr;
    GdiObject& f = *dc.font;
    if (!f.faceTried) {
        // Set before the attempt, so a font that fails to open is not tried again at every text
        // call.
        f.faceTried = true;
        f.face = OpenFontFace(f.logFont);
    }
    return f.face.get();
}

}  // namespace detail

using namespace detail;

namespace {

// A negative count means zero-terminated text; otherwise exactly count units are taken, zeros
// included. Null gives an empty string.
std::u16string TextOf(const WCHAR* text, int count) {
    if (!text) return {};
    if (count < 0) return std::u16string(text);
    return std::u16string(text, static_cast<std::size_t>(count));
}

// Draws one line with its top-left corner at (x, y); opaque mode fills its box first. Each
// character goes where the sum of the advances before it says, the same rule that measures
// text, so a caret, a centred line or an underline lands where the letters are.
void DrawLine(DeviceContext& dc, Target& t, FontFace& face, int x, int y, const std::u16string& line,
              const RECT* clip) {
    int cell = FaceCellHeight(face);
    if (dc.bkMode == OPAQUE) {
        // The box is as wide as the summed advances and one cell high, so lines drawn a cell apart
        // fill without gaps.
        RECT box{x, y, x + FaceTextWidth(face, line), y + cell};
        if (clip) {
            box = RECT{std::max(box.left, clip->left), std::max(box.top, clip->top), std::min(box.right, clip->right),
                       std::min(box.bottom, clip->bottom)};
        }
        FillArea(t, box, dc.bkColour);
    }
    int pen = x;
    // Steps by code point, so a surrogate pair is looked up as one glyph.
    for (char32_t ch : CodePoints(line)) {
        if (const Glyph* glyph = FaceGlyph(face, ch))
            BlendCoverage(t, pen + glyph->left, y, glyph->width, cell, glyph->coverage, dc.textColour, clip);
        // Outside the if: a character without a glyph still moves the pen, as it does when the
        // text is measured.
        pen += FaceAdvance(face, ch);
    }
}

// Removes "&" prefixes: "&&" is a literal "&"; returns where the underlined character is.
std::u16string StripPrefixes(const std::u16string& line, int* underlined) {
    // The index counts units of the stripped text: "A&&B&C" becomes "A&BC" with 3, the place of
    // "C". With several prefixes the last one wins.
    std::u16string out;
    *underlined = -1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A "&" at the very end has nothing to mark and stays as text.
        if (line[i] == u'&' && i + 1 < line.size()) {
            ++i;
            if (line[i] != u'&') *underlined = static_cast<int>(out.size());
        }
        out += line[i];
    }
    return out;
}

}  // namespace

// Only copies the description and registers it. The face is opened by DcFace, so a font that
// cannot be found shows up in the first text call and not here.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto o = std::make_shared<GdiObject>();
    o->kind = ObjectKind::Font;
    o->logFont = *font;
    // Ends the name even when the caller filled the whole array.
    o->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return RegisterObject(std::move(o));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const WCHAR* face) {
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) {
        // Copies at most LF_FACESIZE - 1 units, which leaves the last element for the terminator;
        // a longer name is cut.
        for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
    }
    return CreateFontIndirectW(&lf);
}

bool GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !metrics) return false;
    FontFace* face = DcFace(*dc);
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    FaceMetrics(*face, metrics);
    return true;
}

bool GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size) {
    DeviceContext* dc = FindDc(hdc);
    // Null text is accepted only with a count of 0; a negative count would need a terminated
    // string to read.
    if (!dc || !size || (!text && count != 0)) return false;
    FontFace* face = DcFace(*dc);
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // No text has no height either, as on Win32.
    const auto units = TextOf(text, count);
    size->cx = FaceTextWidth(*face, units);
    size->cy = units.empty() ? 0 : FaceCellHeight(*face);
    return true;
}

// A negative count travels as 0xFFFFFFFF, which ExtTextOutW turns back into -1 for TextOf.
bool TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count) {
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, count < 0 ? 0xFFFFFFFFu : static_cast<UINT>(count), nullptr);
}

// The dx spacing array is ignored; characters are placed by the advances of the face.
bool ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT count,
                 const int* /*dx*/) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    // Comes before the checks for text and font, so a call with empty text still fills the
    // rectangle and succeeds, even with no font selected.
    if (rect && (options & ETO_OPAQUE)) FillArea(t, *rect, dc->bkColour);
    std::u16string line = TextOf(text, count == 0xFFFFFFFFu ? -1 : static_cast<int>(count));
    if (line.empty()) return true;
    FontFace* face = DcFace(*dc);
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // Limits the glyphs and the box behind them; the ETO_OPAQUE fill above covers the whole
    // rectangle either way.
    const RECT* clip = rect && (options & ETO_CLIPPED) ? rect : nullptr;
    DrawLine(*dc, t, *face, x, y, line, clip);
    return true;
}

// Splits the text into lines, strips the prefixes, measures, and only then draws. Lines break at
// CR and LF only, never for width. Returns the height of all lines, or 0 on failure.
int DrawTextW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    FontFace* face = DcFace(*dc);
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    std::u16string all = TextOf(text, count);
    std::vector<std::u16string> lines;
    // Line breaks are dropped and not replaced by a space: "a", CR, LF, "b" is drawn as "ab".
    if (format & DT_SINGLELINE) {
        std::u16string one;
        for (char16_t c : all)
            if (c != u'\r' && c != u'\n') one += c;
        lines.push_back(one);
    } else {
        std::u16string cur;
        for (std::size_t i = 0; i < all.size(); ++i) {
            char16_t c = all[i];
            if (c == u'\r' || c == u'\n') {
                lines.push_back(cur);
                cur.clear();
                // CR LF is one break; without the skip it would add an empty line.
                if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
            } else {
                cur += c;
            }
        }
        // Pushed even when empty, so empty text counts as one line and a trailing break adds one.
        lines.push_back(cur);
    }
    std::vector<int> underlined(lines.size(), -1);
    // Must come before measuring, or the removed "&" signs would widen the lines and shift centred
    // text.
    if (!(format & DT_NOPREFIX))
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = StripPrefixes(lines[i], &underlined[i]);

    int cell = FaceCellHeight(*face);
    int total = cell * static_cast<int>(lines.size());
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, FaceTextWidth(*face, l));
    // Measuring stops before ResolveTarget, so it works without anything to draw on. Left and top
    // stay; right and bottom are moved to fit.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    Target t;
    if (!ResolveTarget(*dc, &t)) return 0;
    const RECT box = *rect;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    int y = box.top;
    if (format & DT_SINGLELINE) {
        // A box from 0 to 20 with a cell of 14 starts the line at 3. A cell taller than the box
        // starts above it and is clipped unless DT_NOCLIP is set.
        if (format & DT_VCENTER)
            y = box.top + (box.bottom - box.top - cell) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - cell;
    }
    for (std::size_t i = 0; i < lines.size(); ++i, y += cell) {
        const std::u16string& line = lines[i];
        int w = FaceTextWidth(*face, line);
        int x = box.left;
        // Each line is aligned on its own width: 40 wide in a box of 100 starts 30 from the left.
        if (format & DT_CENTER)
            x = box.left + (box.right - box.left - w) / 2;
        else if (format & DT_RIGHT)
            x = box.right - w;
        DrawLine(*dc, t, *face, x, y, line, clip);
        if (underlined[i] >= 0) {
            // The underline runs between the widths of the text before and through the marked
            // character, so it matches the pen positions in DrawLine.
            int from = x + FaceTextWidth(*face, line.substr(0, static_cast<std::size_t>(underlined[i])));
            int to = x + FaceTextWidth(*face, line.substr(0, static_cast<std::size_t>(underlined[i]) + 1));
            TEXTMETRICW tm;
            FaceMetrics(*face, &tm);
            // One pixel high: a line at y 10 with an ascent of 12 is underlined in row 23.
            RECT u{from, y + tm.tmAscent + 1, to, y + tm.tmAscent + 2};
            if (clip)
                u = RECT{std::max(u.left, clip->left), std::max(u.top, clip->top), std::min(u.right, clip->right),
                         std::min(u.bottom, clip->bottom)};
            FillArea(t, u, dc->textColour);
        }
    }
    return total;
}

}  // namespace Host
