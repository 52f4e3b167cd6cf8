/*
 * Draws bitmaps, masked sprites, text and boxes through one device context, dc, which is either
 * owned or belongs to a paint cycle or a caller. Two memory contexts, for source bitmaps and for
 * masks, are made on first use and kept for later calls. The drawing methods do nothing without a
 * dc, and they put back the objects they select, so the kept contexts hold no caller's bitmap
 * between calls. Failed GDI calls go to OnDrawingFailure, and drawing carries on where it can.
 * EndDrawing or the destructor releases the contexts.
 */
#include "toolkit/Drawing.h"

#include <algorithm>

#include "assets/TextUtil.h"
#include "toolkit/FontSpec.h"
#include "toolkit/GUIElement.h"

namespace VeskUtility {

using namespace Host;

namespace {

// Width and height of a bitmap, or false.
bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm;
    // On failure the outputs are left untouched, so callers that start them at 0 go on with an
    // empty size.
    if (GetObjectW(bitmap, static_cast<int>(sizeof bm), &bm) == 0) return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return true;
}

// Whether a bitmap has this size and depth.
bool BitmapIs(HBITMAP bitmap, int width, int height, int bitsPerPixel) {
    BITMAP bm;
    return GetObjectW(bitmap, static_cast<int>(sizeof bm), &bm) != 0 && bm.bmWidth == width && bm.bmHeight == height &&
           bm.bmBitsPixel == bitsPerPixel;
}

}  // namespace

Drawing::Drawing(GUIElement* ownerElement) : owner(ownerElement) {}

Drawing::~Drawing() {
    // A context that is not owned is left alone here; ending a paint cycle is the work of
    // EndDrawing.
    DeleteKeptDcs();
    if (ownsDc) DeleteOwnedDc();
}

void Drawing::OnDrawingFailure() { (void)GetLastError(); }

HDC Drawing::SourceDc() {
    // If creation fails the member stays null, so the next call tries again.
    if (!sourceDc) sourceDc = CreateCompatibleDC(dc);
    return sourceDc;
}

HDC Drawing::MaskDc() {
    if (!maskDc) maskDc = CreateCompatibleDC(dc);
    return maskDc;
}

void Drawing::DeleteKeptDcs() {
    if (sourceDc) DeleteDC(sourceDc);
    if (maskDc) DeleteDC(maskDc);
    sourceDc = nullptr;
    maskDc = nullptr;
}

void Drawing::DeleteOwnedDc() {
    // The bitmap selected into an owned DC belongs to it (the back buffer's).
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // The bitmap handle has to be fetched before this call, while the context still exists, and
    // deleted after it, because GDI does not delete a bitmap that is still selected.
    DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
    dc = nullptr;
}

void Drawing::AttachDc(HDC memoryDc) {
    if (memoryDc == dc) {  // attaching the held context again must not delete it
        ownsDc = true;
        return;
    }
    if (dc && ownsDc)
        DeleteOwnedDc();
    else if (dc)
        DeleteDC(dc);
    ownsDc = true;
    dc = memoryDc;
}

HDC Drawing::CreateBackBuffer() {
    if (!dc) return nullptr;
    RECT area = paint.rcPaint;
    HWND window = WindowFromDC(dc);
    RECT client;
    // A context that belongs to a window gets a buffer of the whole client area. Otherwise the
    // size comes from the paint rectangle: one from 10 to 60 gives a width of 50.
    if (window && GetClientRect(window, &client)) area = client;
    HDC m = CreateCompatibleDC(dc);
    if (!m) OnDrawingFailure();
    HBITMAP b = CreateCompatibleBitmap(dc, area.right - area.left, area.bottom - area.top);
    if (!b) OnDrawingFailure();
    if (m && b) {
        // b stays selected in m, so the one returned handle carries both. DeleteOwnedDc later
        // finds the bitmap again through GetCurrentObject.
        HGDIOBJ initial = SelectObject(m, b);
        if (initial)
            DeleteObject(initial);
        else
            OnDrawingFailure();
    } else if (b) {
        DeleteObject(b);
    }
    return m;
}

void Drawing::EndDrawing() {
    DeleteKeptDcs();
    // An owned context is deleted along with its bitmap, while one from a paint cycle is handed
    // back with EndPaint and the stored paint record. Either way dc ends up null, so a second call
    // has nothing left to end.
    if (ownsDc) {
        if (dc) DeleteOwnedDc();
        ownsDc = false;
        dc = nullptr;
        return;
    }
    if (dc) {
        EndPaint(owner ? owner->handle : WindowFromDC(dc), &paint);
        dc = nullptr;
    }
}

void Drawing::DrawBitmap(HBITMAP bitmap) { DrawBitmapScaled(0, 0, 0, 0, bitmap); }

void Drawing::DrawBitmapScaled(int x, int y, int width, int height, HBITMAP bitmap) {
    if (!dc) return;
    HDC m = SourceDc();
    if (!m) {
        OnDrawingFailure();
        return;
    }
    HGDIOBJ previous = SelectObject(m, bitmap);
    if (!previous) OnDrawingFailure();
    int w = 0, h = 0;
    if (!BitmapSize(bitmap, &w, &h)) OnDrawingFailure();
    // A zero in either width or height means the bitmap's own size, which is how DrawBitmap asks
    // for an unscaled copy.
    bool ok = width != 0 && height != 0 ? StretchBlt(dc, x, y, width, height, m, 0, 0, w, h, SRCCOPY)
                                        : BitBlt(dc, x, y, w, h, m, 0, 0, SRCCOPY);
    if (!ok) OnDrawingFailure();
    // A bitmap can be selected into only one context at a time, so leaving it in the kept one
    // would block its use elsewhere and its deletion.
    if (previous) SelectObject(m, previous);
}

void Drawing::DrawBitmapPart(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY) {
    if (!dc) return;
    HDC m = SourceDc();
    if (!m) {
        OnDrawingFailure();
        return;
    }
    HGDIOBJ previous = SelectObject(m, bitmap);
    if (!previous) OnDrawingFailure();
    if (!BitBlt(dc, x, y, width, height, m, sourceX, sourceY, SRCCOPY)) OnDrawingFailure();
    if (previous) SelectObject(m, previous);
}

HBITMAP Drawing::CopyToBitmap(int sourceX, int sourceY, int width, int height) {
    if (!dc) return nullptr;
    HDC m = SourceDc();
    // Made compatible with dc rather than m: a new memory context holds a one-bit bitmap, and a
    // bitmap compatible with that would be monochrome.
    HBITMAP b = CreateCompatibleBitmap(dc, width, height);
    if (!m || !b) {
        OnDrawingFailure();
        if (b) DeleteObject(b);
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(m, b);
    if (!BitBlt(m, 0, 0, width, height, dc, sourceX, sourceY, SRCCOPY)) OnDrawingFailure();
    // Taken out of the kept context so that the caller, who now owns b, can select or delete it.
    if (previous) SelectObject(m, previous);
    return b;
}

bool Drawing::CopyToBitmap(HBITMAP into, int sourceX, int sourceY, int width, int height) {
    if (!dc) return false;
    // The target is reused only if its size matches exactly and it has 32 bits per pixel;
    // otherwise nothing is touched and false is returned.
    if (!BitmapIs(into, width, height, 32)) return false;
    HDC m = SourceDc();
    if (!m) {
        OnDrawingFailure();
        return false;
    }
    HGDIOBJ previous = SelectObject(m, into);
    if (!previous) {
        OnDrawingFailure();
        return false;
    }
    // What the copy does not reach stays black, as in a new bitmap.
    BITMAP source;
    HGDIOBJ held = GetCurrentObject(dc, OBJ_BITMAP);
    // With a source 100 pixels wide, sourceX 80 and width 30 reach 110, so the target is blackened
    // first. The same happens when the source size cannot be read, and source is looked at only
    // after GetObjectW has filled it.
    const bool inside = held && GetObjectW(held, static_cast<int>(sizeof source), &source) != 0 && sourceX >= 0 &&
                        sourceY >= 0 && sourceX + width <= source.bmWidth && sourceY + height <= source.bmHeight;
    if (!inside) BitBlt(m, 0, 0, width, height, nullptr, 0, 0, BLACKNESS);
    if (!BitBlt(m, 0, 0, width, height, dc, sourceX, sourceY, SRCCOPY)) OnDrawingFailure();
    SelectObject(m, previous);
    return true;
}

// A sprite through its one-bit mask (pure black pixels transparent): the mask is made from the
// whole bitmap, then copy(from, bitmapWidth, bitmapHeight, rop) ANDs the mask into the
// destination and ORs the bitmap over it. A kept mask of the bitmap's size is drawn into again
// instead of a new one.
template <typename Copy>
void Drawing::DrawThroughMask(HBITMAP bitmap, HBITMAP* keptMask, Copy copy) {
    if (!dc) return;
    HDC source = SourceDc();
    if (!source) OnDrawingFailure();
    HDC masks = MaskDc();
    if (!masks) OnDrawingFailure();
    int w = 0, h = 0;
    if (!BitmapSize(bitmap, &w, &h)) OnDrawingFailure();
    HBITMAP mask = keptMask ? *keptMask : nullptr;
    // A kept mask of another size or depth is deleted and its successor stored through keptMask,
    // so the caller's handle stays current and the caller goes on owning it.
    if (mask && !BitmapIs(mask, w, h, 1)) {
        DeleteObject(mask);
        mask = nullptr;
    }
    if (!mask) mask = CreateBitmap(w, h, 1, 1, nullptr);
    if (!mask) OnDrawingFailure();
    if (keptMask) *keptMask = mask;
    HGDIOBJ previousMask = masks && mask ? SelectObject(masks, mask) : nullptr;
    HGDIOBJ previousSource = source ? SelectObject(source, bitmap) : nullptr;
    // Copying colour to one bit turns pixels of the source's background colour into 1 and the rest
    // into 0, so a background of 0 marks exactly the black pixels.
    const COLORREF previousBk = source ? SetBkColor(source, 0) : CLR_INVALID;
    if (!BitBlt(masks, 0, 0, w, h, source, 0, 0, SRCCOPY)) OnDrawingFailure();
    // The AND must come before the OR. With the destination's default text and background colours,
    // a black pixel has mask white, so the destination survives both steps. A red pixel has mask
    // black, which clears the destination, and the OR then puts in pure red.
    if (!copy(masks, w, h, SRCAND)) OnDrawingFailure();
    if (!copy(source, w, h, SRCPAINT)) OnDrawingFailure();
    if (previousBk != CLR_INVALID) SetBkColor(source, previousBk);
    if (previousSource) SelectObject(source, previousSource);
    if (previousMask) SelectObject(masks, previousMask);
    // Only a temporary mask is deleted, and only after it has been deselected above.
    if (mask && !keptMask) DeleteObject(mask);
}

void Drawing::DrawMaskedFrame(int x, int y, int width, int height, HBITMAP bitmap, int sourceY) {
    DrawMaskedFrame(x, y, width, height, bitmap, sourceY, nullptr);
}

void Drawing::DrawMaskedFrame(int x, int y, int width, int height, HBITMAP bitmap, int sourceY, HBITMAP* mask) {
    // sourceY selects the frame in a vertical strip: with frames 32 high, the third starts at 64.
    // The mask covers the whole strip, so one kept mask fits each of its frames.
    DrawThroughMask(bitmap, mask, [&](HDC from, int, int, DWORD rop) {
        return BitBlt(dc, x, y, width, height, from, 0, sourceY, rop);
    });
}

void Drawing::DrawMaskedBitmap(int x, int y, int width, int height, HBITMAP bitmap) {
    const bool stretch = width != 0 && height != 0;
    DrawThroughMask(bitmap, nullptr, [&](HDC from, int w, int h, DWORD rop) {
        return stretch ? StretchBlt(dc, x, y, width, height, from, 0, 0, w, h, rop)
                       : BitBlt(dc, x, y, w, h, from, 0, 0, rop);
    });
}

void Drawing::WriteText(int alignment, int width, int x, int y, int height, const std::u16string& text, COLORREF colour,
                        FontSpec* font) {
    if (!dc) return;
    SetBkMode(dc, TRANSPARENT);
    WCHAR buffer[1024];
    // Leaves room for the terminator in the 1024 units; longer text is cut at 1023.
    std::size_t n = std::min<std::size_t>(text.size(), 1023);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = 0;
    UINT format = DT_LEFT;
    if (alignment == 1)
        format = DT_RIGHT;
    else if (alignment == 2)
        format = DT_CENTER;
    RECT box{x, y, x + width, y + height};
    if (width == 0 || height == 0) format |= DT_NOCLIP;
    HGDIOBJ previousFont = nullptr;
    if (font) {
        HFONT f = font->GetFont();
        if (f) previousFont = SelectObject(dc, f);
    }
    COLORREF previousColour = SetTextColor(dc, colour);
    // Only a box with both sizes set gets alignment, clipping and DrawTextW's handling of line
    // breaks and ampersands. With a zero in either, the text is put at x, y by TextOutW and
    // alignment plays no part. Empty text is not counted as a failure.
    if (width != 0 && height != 0) {
        if (DrawTextW(dc, buffer, -1, &box, format) == 0 && n > 0) OnDrawingFailure();
    } else if (!TextOutW(dc, x, y, buffer, static_cast<int>(n))) {
        OnDrawingFailure();
    }
    if (previousColour != CLR_INVALID) SetTextColor(dc, previousColour);
    if (previousFont) SelectObject(dc, previousFont);
}

void Drawing::WriteText(int alignment, int width, int x, int y, int height, const std::string& text, COLORREF colour,
                        FontSpec* font) {
    WriteText(alignment, width, x, y, height, ToWide(text), colour, font);
}

void Drawing::OutlineBox(int left, int top, int width, int height, COLORREF colour) {
    if (!dc) return;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    if (!pen) OnDrawingFailure();
    HGDIOBJ previousPen = pen ? SelectObject(dc, pen) : nullptr;
    // The null brush leaves the inside of the box as it was, so only the border is drawn.
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out the right and bottom coordinates: left 10 and width 80 cover columns 10
    // to 89.
    if (!Rectangle(dc, left, top, left + width, top + height)) OnDrawingFailure();
    if (previousBrush) SelectObject(dc, previousBrush);
    if (previousPen) SelectObject(dc, previousPen);
    if (pen) DeleteObject(pen);
}

void Drawing::FillBox(int penWidth, COLORREF penColour, int left, int top, int width, int height, COLORREF fillColour) {
    if (!dc) return;
    // With a null pen Rectangle comes out one pixel smaller each way, so an 80 by 30 box fills 79
    // by 29. In Button::DrawItem the outline drawn next covers the remaining right and bottom
    // edge.
    HPEN pen = penWidth > 0 ? CreatePen(PS_SOLID, penWidth, penColour) : CreatePen(PS_NULL, 1, 0);
    if (!pen) OnDrawingFailure();
    HBRUSH brush = CreateSolidBrush(fillColour);
    if (!brush) OnDrawingFailure();
    HGDIOBJ previousPen = pen ? SelectObject(dc, pen) : nullptr;
    HGDIOBJ previousBrush = brush ? SelectObject(dc, brush) : nullptr;
    if (!Rectangle(dc, left, top, left + width, top + height)) OnDrawingFailure();
    // Both objects must be out of the context before they are deleted, so the old ones go back
    // first.
    if (previousBrush) SelectObject(dc, previousBrush);
    if (previousPen) SelectObject(dc, previousPen);
    if (brush) DeleteObject(brush);
    if (pen) DeleteObject(pen);
}

}  // namespace VeskUtility
