// A drawing surface around one device context: bitmap copies (whole, scaled, partial and
// transparent with a one-bit mask), text, and rectangles. With no device context every
// operation does nothing.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace VeskUtility {

class GUIElement;
class FontSpec;

class Drawing {
public:
    explicit Drawing(GUIElement* owner);
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Slot 0: a GDI step failed. Reads the last error and does nothing else.
    virtual void OnDrawingFailure();
    // Releases an attached memory context; a paint context is left to EndDrawing.
    virtual ~Drawing();

    // Takes ownership of a memory DC (and the bitmap selected into it); deletes the one held.
    void AttachDc(Host::HDC memoryDc);
    // A memory DC compatible with dc holding a new bitmap as large as the area to paint.
    Host::HDC CreateBackBuffer();
    // Deletes an owned DC, or ends the paint on a paint DC; also the DCs kept for the copies.
    void EndDrawing();

    void DrawBitmap(Host::HBITMAP bitmap);
    void DrawBitmapScaled(int x, int y, int width, int height, Host::HBITMAP bitmap);
    void DrawBitmapPart(int x, int y, int width, int height, Host::HBITMAP bitmap, int sourceX, int sourceY);
    // A new bitmap (the caller's) with a copy of that area of dc; null on failure.
    Host::HBITMAP CopyToBitmap(int sourceX, int sourceY, int width, int height);
    // The same into a bitmap of that size the caller keeps (what lies outside dc black); false,
    // and the bitmap unchanged, when there is no dc or the bitmap is not width x height.
    bool CopyToBitmap(Host::HBITMAP into, int sourceX, int sourceY, int width, int height);
    // Pure black pixels of the bitmap leave the destination as it was.
    void DrawMaskedFrame(int x, int y, int width, int height, Host::HBITMAP bitmap, int sourceY);
    // The same with a mask the caller keeps and deletes (*mask may be null): made here when it
    // is missing or not the bitmap's size, and brought up to date with the bitmap each time.
    void DrawMaskedFrame(int x, int y, int width, int height, Host::HBITMAP bitmap, int sourceY, Host::HBITMAP* mask);
    void DrawMaskedBitmap(int x, int y, int width, int height, Host::HBITMAP bitmap);

    // alignment: 0 left, 1 right, 2 centred. Width or height 0: one line at (x, y), unclipped.
    void WriteText(int alignment, int width, int x, int y, int height, const std::u16string& text,
                   Host::COLORREF colour, FontSpec* font);
    void WriteText(int alignment, int width, int x, int y, int height, const std::string& text, Host::COLORREF colour,
                   FontSpec* font);

    void OutlineBox(int left, int top, int width, int height, Host::COLORREF colour);
    void FillBox(int penWidth, Host::COLORREF penColour, int left, int top, int width, int height,
                 Host::COLORREF fillColour);

    GUIElement* owner = nullptr;
    Host::HDC dc = nullptr;
    bool ownsDc = false;
    Host::PAINTSTRUCT paint{};

private:
    void DeleteOwnedDc();
    // The memory DCs the copies select their bitmaps into, made on first use and kept until
    // EndDrawing; nothing stays selected in them between calls.
    Host::HDC SourceDc();
    Host::HDC MaskDc();
    void DeleteKeptDcs();
    template <typename Copy>
    void DrawThroughMask(Host::HBITMAP bitmap, Host::HBITMAP* keptMask, Copy copy);

    Host::HDC sourceDc = nullptr;
    Host::HDC maskDc = nullptr;
};

}  // namespace VeskUtility
