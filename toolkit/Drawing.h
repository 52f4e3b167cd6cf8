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
    // Deletes an owned DC, or ends the paint on a paint DC.
    void EndDrawing();

    void DrawBitmap(Host::HBITMAP bitmap);
    void DrawBitmapScaled(int x, int y, int width, int height, Host::HBITMAP bitmap);
    void DrawBitmapPart(int x, int y, int width, int height, Host::HBITMAP bitmap, int sourceX,
                        int sourceY);
    // A new bitmap (the caller's) with a copy of that area of dc; null on failure.
    Host::HBITMAP CopyToBitmap(int sourceX, int sourceY, int width, int height);
    // Pure black pixels of the bitmap leave the destination as it was.
    void DrawMaskedFrame(int x, int y, int width, int height, Host::HBITMAP bitmap, int sourceY);
    void DrawMaskedBitmap(int x, int y, int width, int height, Host::HBITMAP bitmap);

    // alignment: 0 left, 1 right, 2 centred. Width or height 0: one line at (x, y), unclipped.
    void WriteText(int alignment, int width, int x, int y, int height, const std::u16string& text,
                   Host::COLORREF colour, FontSpec* font);
    void WriteText(int alignment, int width, int x, int y, int height, const std::string& text,
                   Host::COLORREF colour, FontSpec* font);

    void OutlineBox(int left, int top, int width, int height, Host::COLORREF colour);
    void FillBox(int penWidth, Host::COLORREF penColour, int left, int top, int width, int height,
                 Host::COLORREF fillColour);

    GUIElement* owner = nullptr;
    Host::HDC dc = nullptr;
    bool ownsDc = false;
    Host::PAINTSTRUCT paint{};

private:
    void DeleteOwnedDc();
    template <typename Copy>
    void DrawThroughMask(Host::HBITMAP bitmap, Copy copy);
};

}  // namespace VeskUtility
