// Host graphics: device contexts, bitmaps, pens, brushes, fonts, text and BMP loading, all in
// software over detail::Surface. Every call checks its handles; a stale or deleted handle is
// refused (false, null or CLR_INVALID, with a last-error code) and nothing outside a bitmap is
// ever read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FontTypes.h"
#include "platform/HostTypes.h"

namespace Host {

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Object types for GetCurrentObject.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;

// ExtTextOutW options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawTextW formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;  // accepted, lines are not wrapped
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// DrawIconEx flags.
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// LoadImageW.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// Device contexts. A null argument to CreateCompatibleDC means "compatible with the screen".
HDC CreateCompatibleDC(HDC hdc);
bool DeleteDC(HDC hdc);
HWND WindowFromDC(HDC hdc);

// Bitmaps. A compatible bitmap is 32-bit colour for a window's DC or the screen (null), and as
// deep as the bitmap a memory DC holds, so a 1-bit mask for a fresh memory DC; a width or
// height of 0 gives a 1 x 1 mask. CreateBitmap makes 1-bit masks (1 plane, 1 bit, optional
// word-aligned rows of bits, most significant bit first) or 32-bit bitmaps.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Not in Win32: keeps a colour bitmap that no DC holds in less memory until it is next used
// (PixelStore::Pack); it draws the same afterwards. False when it stays as it is.
bool PackBitmap(HBITMAP bitmap);

// Objects. SelectObject returns the object selected before (null on failure); a bitmap can be
// selected into one memory DC at a time. DeleteObject refuses an object still selected somewhere;
// stock objects are never deleted. GetObjectW fills a BITMAP or LOGFONTW (at most size bytes) and
// returns the number of bytes written, or the size needed when out is null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, void* out);
HGDIOBJ GetStockObject(int which);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH GetSysColorBrush(int index);
DWORD GetSysColor(int index);

// DC state.
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);

// Pixels and shapes.
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
bool Rectangle(HDC hdc, int left, int top, int right, int bottom);
// brush may also be a system colour index plus one, as on Windows. Edges given the wrong way
// round fill from the smaller one plus one up to and including the larger one.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
bool DrawFocusRect(HDC hdc, const RECT* rect);
bool MoveToEx(HDC hdc, int x, int y, POINT* previous);
bool LineTo(HDC hdc, int x, int y);

// Block copies; the copy is clipped to both bitmaps. StretchBlt picks the nearest source pixel.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop);

// Fonts and text. A positive height is the cell height, a negative one the character height,
// 0 the default (16). Counts of -1 mean a zero-terminated text.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const WCHAR* face);
HFONT CreateFontIndirectW(const LOGFONTW* font);
bool GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
bool GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size);  // no text: 0 x 0
bool TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count);
bool ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT count, const int* dx);
// Returns the height of the text drawn (0 on failure). No wrapping; lines break only at line
// breaks. DT_CALCRECT only measures, widening rect->right and setting rect->bottom.
int DrawTextW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format);

// Icons: drawn scaled and alpha blended (width or height 0: the icon's own size).
bool DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);
bool DestroyIcon(HICON icon);

// BMP pictures from files (IMAGE_BITMAP with LR_LOADFROMFILE). Windows-form paths are accepted.
// Failure: null, with ERROR_FILE_NOT_FOUND or ERROR_BAD_FORMAT.
HBITMAP LoadImageW(HINSTANCE instance, const WCHAR* name, UINT type, int width, int height, UINT flags);

namespace detail {

// The window system registers a resolver that tells where a window's client area lies: the
// surface, where client (0, 0) falls in it, and the visible part in surface coordinates.
// Returns the resolver registered before.
struct WindowSurface {
    Surface* surface = nullptr;
    POINT origin{};
    RECT clip{};
};
using WindowSurfaceResolver = bool (*)(HWND, WindowSurface*);
WindowSurfaceResolver SetWindowSurfaceResolver(WindowSurfaceResolver resolve);

// A DC on a window, resolved again at every operation (fails quietly once the window is gone).
// A null window gives a DC that only measures text (the screen's, for GetDC(nullptr)).
HDC CreateWindowDC(HWND window);
bool ReleaseWindowDC(HDC hdc);

// A DC drawing straight onto a surface the caller keeps alive (menus, host decorations).
HDC CreateSurfaceDC(Surface* surface);

// Icons from a 32-bit BMP with alpha (also 24-bit: opaque). Null and ERROR_BAD_FORMAT if damaged.
HICON CreateIconFromBmp(const unsigned char* data, std::size_t size);
// A shared icon ignores DestroyIcon, as the icons LoadIconW hands out do.
void MarkIconShared(HICON icon);
// An icon's size and pixels, 0xAARRGGBB row by row from the top (for window icons).
bool IconPixels(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb);

// The pixels of a bitmap (for tests and the presenter); null for a stale handle.
const Surface* BitmapSurface(HBITMAP bitmap);

}  // namespace detail

namespace Testing {

int LiveDcCount();
int LiveBitmapCount();
int LiveBrushCount();
int LivePenCount();
int LiveFontCount();
int LiveIconCount();

// Block copies (BitBlt, StretchBlt) whose destination is a window DC.
struct BlitRecord {
    int width = 0;
    int height = 0;
};
const std::vector<BlitRecord>& BlitLog();
void ResetBlitLog();

}  // namespace Testing

}  // namespace Host
