// Internals shared by the Gdi*.cpp files and the SDL font and BMP backends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace Host::detail {

// ---- SDL side -------------------------------------------------------------------------------

// A resolved, opened font; owned by the font cache of the backend.
struct FontFace;

// Opens the best installed match for the description; null when no font can be found.
std::shared_ptr<FontFace> OpenFontFace(const LOGFONTW& font);
void FaceMetrics(const FontFace& face, TEXTMETRICW* metrics);
int FaceCellHeight(const FontFace& face);
// Advance width of one line of text.
int FaceTextWidth(const FontFace& face, const std::u16string& line);
// Coverage (0..255) of one line, width x cell height, baseline at the ascent.
bool FaceRenderLine(const FontFace& face, const std::u16string& line, int* width, int* height,
                    std::vector<std::uint8_t>* coverage);

// Decodes a BMP held in memory into 0xAARRGGBB pixels, top row first. hasAlpha tells whether
// the file carried a meaningful alpha channel.
bool DecodeBmp(const unsigned char* data, std::size_t size, int* width, int* height,
               std::vector<std::uint32_t>* argb, bool* hasAlpha);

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
void BlendCoverage(Target& target, int x, int y, int width, int height,
                   const std::vector<std::uint8_t>& coverage, COLORREF colour, const RECT* clip);
void Touch(Target& target, RECT logical);

std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace Host::detail
