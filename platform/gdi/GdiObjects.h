// Internals shared by the files of gdi/: objects, device contexts, drawing targets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Devices.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/TextConversion.h"

namespace Host::detail {

// ---- Fonts and pictures, through the devices in use (platform/backend/Devices.h) ----------

inline std::shared_ptr<FontFace> OpenFontFace(const LOGFONTW& font) { return Fonts().Open(font); }
inline void FaceMetrics(const FontFace& face, TEXTMETRICW* metrics) { face.Metrics(metrics); }
inline int FaceCellHeight(const FontFace& face) { return face.CellHeight(); }
inline int FaceAdvance(const FontFace& face, char32_t ch) { return face.Advance(ch); }
inline const Glyph* FaceGlyph(const FontFace& face, char32_t ch) { return face.GlyphOf(ch); }
// Width of one line: the sum of its characters' advances, which is also where each character
// is drawn. Ink may reach past it (the overhang of an italic or a wide last letter).
inline int FaceTextWidth(const FontFace& face, const std::u16string& line) {
    int width = 0;
    for (char32_t ch : CodePoints(line)) width += face.Advance(ch);
    return width;
}

inline bool DecodeBmp(const unsigned char* data, std::size_t size, int* width, int* height,
                      std::vector<std::uint32_t>* argb, bool* hasAlpha) {
    DecodedPicture picture;
    if (!Pictures().DecodeBmp(data, size, &picture)) return false;
    *width = picture.width;
    *height = picture.height;
    *argb = std::move(picture.argb);
    *hasAlpha = picture.hasAlpha;
    return true;
}

// ---- GDI side -------------------------------------------------------------------------------

enum class ObjectKind { Bitmap, Brush, Pen, Font };

struct GdiObject {
    ObjectKind kind = ObjectKind::Bitmap;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    int selectedCount = 0;  // DCs holding it
    // Bitmap
    Surface surface;
    // Brush and pen
    COLORREF colour = 0;
    bool isNull = false;
    int penWidth = 1;
    // Font
    LOGFONTW logFont{};
    bool faceTried = false;
    std::shared_ptr<FontFace> face;
};

enum class DcKind { Memory, Window, OnSurface };

struct DeviceContext {
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;
    Surface* fixedSurface = nullptr;
    std::shared_ptr<GdiObject> bitmap;
    std::shared_ptr<GdiObject> pen;
    std::shared_ptr<GdiObject> brush;
    std::shared_ptr<GdiObject> font;
    COLORREF bkColour = 0xFFFFFF;
    COLORREF textColour = 0x000000;
    int bkMode = OPAQUE;
    POINT position{};
};

// Where an operation draws: a surface, the offset of logical (0, 0) in it and the writable
// part (always inside the surface).
struct Target {
    Surface* surface = nullptr;
    POINT origin{};
    RECT clip{};
    bool marksDirty = false;
};

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object);
DeviceContext* FindDc(HDC hdc);  // sets ERROR_INVALID_HANDLE when stale
std::shared_ptr<GdiObject> FindObject(HGDIOBJ object);
bool ResolveTarget(DeviceContext& dc, Target* target);
// The font a DC draws with, opened on first use; null when no font file exists.
FontFace* DcFace(DeviceContext& dc);

// Pixel helpers on a resolved target, in logical coordinates; all clip.
std::uint32_t ToSurfaceValue(const Surface& surface, COLORREF colour);
void FillArea(Target& target, RECT area, COLORREF colour);
void BlendCoverage(Target& target, int x, int y, int width, int height, const std::vector<std::uint8_t>& coverage,
                   COLORREF colour, const RECT* clip);
void Touch(Target& target, RECT logical);

}  // namespace Host::detail
