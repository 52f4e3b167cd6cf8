// Drawing scenarios: each draws on a 32 x 32 colour canvas (or a mask) made afresh and logs the
// result of every call and a hash of the pixels after it.
#include <functional>
#include <string>
#include <vector>

#include "Probe.h"

namespace Witness {
namespace {

// Calls GDI through fixed sets of blits, shapes, text and bitmap creations and logs what comes
// back. RunDrawingScenarios runs the groups one after another; a group asks the log about a
// scenario by name and skips it when the answer is false. Canvas owns the DC and bitmap that are
// drawn on, and the two painters compute their pictures from pixel coordinates alone, so a
// scenario starts from the same pixels on any run. Within a scenario several drawings often share
// one canvas, so a hash also covers what was drawn before it.
constexpr int kSize = 32;

// A memory DC holding its own bitmap; the bitmap it had before comes back when it goes.
struct Canvas {
    Host::HDC dc = nullptr;
    Host::HBITMAP bitmap = nullptr;
    Host::HGDIOBJ previous = nullptr;
    // Null initial bits leave the pixel contents undefined, so whoever makes a canvas has to paint
    // it before its hash means anything. A depth of 1 makes a mask, 32 a colour canvas.
    Canvas(int width, int height, Host::UINT bits) {
        dc = Host::CreateCompatibleDC(nullptr);
        bitmap = Host::CreateBitmap(width, height, 1, bits, nullptr);
        previous = Host::SelectObject(dc, bitmap);
    }
    ~Canvas() {
        // GDI will not delete a bitmap that is still selected into a DC, so the old one goes back
        // in first.
        Host::SelectObject(dc, previous);
        Host::DeleteObject(bitmap);
        Host::DeleteDC(dc);
    }
    // The destructor frees both handles, so a copy would free them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The source picture: a colour ramp with a pure black pixel on every fifth diagonal.
void PaintSource(Host::HDC dc) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The factors keep each channel within a byte: 31 * 8 is 248 and 7 * 32 is 224. For
            // example x = 9, y = 3 gives 12 % 5 = 2, so not black, and (9 ^ 3) & 7 = 2, hence
            // RGB(72, 24, 64); x = 3, y = 2 falls on a black diagonal.
            Host::COLORREF c = (x + y) % 5 == 0 ? Host::RGB(0, 0, 0) : Host::RGB(x * 8, y * 8, ((x ^ y) & 7) * 32);
            Host::SetPixel(dc, x, y, c);
        }
}

// The destination's background: another ramp, so every raster operation shows.
void PaintBackground(Host::HDC dc) {
    // Red runs from 200 down to 76, green from 60 up to 184, and blue alternates between 20 and
    // 220 in stripes four pixels wide. No pixel is black or white, so BLACKNESS and WHITENESS
    // change whatever they cover. The pixel at x = 5, y = 2 is RGB(180, 68, 220).
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            Host::SetPixel(dc, x, y, Host::RGB(200 - x * 4, 60 + y * 4, (x / 4 % 2) * 200 + 20));
}

std::string Yes(bool b) { return b ? "ok" : "failed"; }

void RasterOperations(Log& log) {
    struct Case {
        const char* name;
        Host::DWORD rop;
    };
    const Case cases[] = {
        {"SRCCOPY", Host::SRCCOPY},     {"SRCPAINT", Host::SRCPAINT},     {"SRCAND", Host::SRCAND},
        {"SRCINVERT", Host::SRCINVERT}, {"NOTSRCCOPY", Host::NOTSRCCOPY}, {"DSTINVERT", Host::DSTINVERT},
        {"PATCOPY", Host::PATCOPY},     {"BLACKNESS", Host::BLACKNESS},   {"WHITENESS", Host::WHITENESS},
    };
    // One source serves all the cases because the blits only read it; the destination is made anew
    // per case, so no operation sees the result of another.
    Canvas source(kSize, kSize, 32);
    PaintSource(source.dc);
    for (const Case& c : cases) {
        if (!log.Scenario(std::string("gdi.rop.") + c.name)) continue;
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        // Of these operations PATCOPY is the one that reads the selected brush. It is selected for
        // the others too, so that all cases run with the same DC state.
        Host::HBRUSH brush = Host::CreateSolidBrush(Host::RGB(10, 200, 30));
        Host::HGDIOBJ oldBrush = Host::SelectObject(dest.dc, brush);
        // The 24 x 24 block lands on columns and rows 4 to 27 and leaves a border of four
        // background pixels, where a stray write would change the hash. Source and destination
        // offsets differ, so mixing them up would show: destination (4, 4) takes source (2, 2),
        // which is RGB(16, 16, 0).
        log.Line("BitBlt " + Yes(Host::BitBlt(dest.dc, 4, 4, 24, 24, source.dc, 2, 2, c.rop)));
        log.Pixels("blit", dest.dc, kSize, kSize);
        // The brush has to leave the DC before it can be deleted.
        Host::SelectObject(dest.dc, oldBrush);
        Host::DeleteObject(brush);
    }
}

void PensAndRectangles(Log& log) {
    struct Case {
        const char* name;
        int penStyle;
        int penWidth;
        bool hollow;
    };
    const Case cases[] = {
        {"gdi.rect.pen1", Host::PS_SOLID, 1, false},
        {"gdi.rect.pen3", Host::PS_SOLID, 3, false},
        {"gdi.rect.pen3.hollow", Host::PS_SOLID, 3, true},
        {"gdi.rect.nullpen", Host::PS_NULL, 1, false},
    };
    // Ordinary, tiny, one pixel, and given with its corners swapped.
    const Host::RECT rects[] = {{3, 3, 20, 14}, {22, 4, 25, 7}, {5, 20, 6, 21}, {28, 30, 18, 18}};
    // The rectangles of one case are drawn on the same canvas without repainting, so the first
    // hash that differs between two logs points to the rectangle that caused it.
    for (const Case& c : cases) {
        if (!log.Scenario(c.name)) continue;
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        Host::HPEN pen = Host::CreatePen(c.penStyle, c.penWidth, Host::RGB(250, 250, 0));
        Host::HBRUSH brush = Host::CreateSolidBrush(Host::RGB(0, 0, 160));
        Host::HGDIOBJ oldPen = Host::SelectObject(dest.dc, pen);
        // NULL_BRUSH leaves the inside of the rectangle as it was. The solid brush is created even
        // in the hollow case, which lets the cleanup below be the same for all cases; the stock
        // brush itself is not deleted.
        Host::HGDIOBJ oldBrush = Host::SelectObject(dest.dc, c.hollow ? Host::GetStockObject(Host::NULL_BRUSH) : brush);
        int n = 0;
        // Rectangle leaves out the right and bottom edges, so {3, 3, 20, 14} with the one-pixel
        // pen covers columns 3 to 19 and rows 3 to 13, and {5, 20, 6, 21} covers a single pixel.
        for (const Host::RECT& r : rects) {
            log.Line("Rectangle " + Yes(Host::Rectangle(dest.dc, r.left, r.top, r.right, r.bottom)));
            log.Pixels("rect" + std::to_string(++n), dest.dc, kSize, kSize);
        }
        // Pen and brush both go back before either is deleted, since GDI keeps objects that a DC
        // still holds.
        Host::SelectObject(dest.dc, oldPen);
        Host::SelectObject(dest.dc, oldBrush);
        Host::DeleteObject(pen);
        Host::DeleteObject(brush);
    }
}

void Lines(Log& log) {
    // From the centre to points in each octant and on each axis.
    const Host::POINT ends[] = {{30, 16}, {30, 22}, {22, 30}, {16, 30}, {10, 30}, {2, 22}, {2, 16}, {2, 10},
                                {10, 2},  {16, 2},  {22, 2},  {30, 10}, {29, 29}, {3, 3},  {29, 3}, {3, 29}};
    // The two widths are separate scenarios with a canvas each, so thick lines are not drawn over
    // thin ones.
    for (int width : {1, 3}) {
        if (!log.Scenario("gdi.lines.pen" + std::to_string(width))) continue;
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        Host::HPEN pen = Host::CreatePen(Host::PS_SOLID, width, Host::RGB(255, 255, 255));
        Host::HGDIOBJ oldPen = Host::SelectObject(dest.dc, pen);
        int n = 0;
        for (const Host::POINT& p : ends) {
            // LineTo moves the current position to its end point, so without this the lines would
            // form a chain instead of a star around the centre.
            Host::MoveToEx(dest.dc, 16, 16, nullptr);
            Host::LineTo(dest.dc, p.x, p.y);
            log.Pixels("line" + std::to_string(++n), dest.dc, kSize, kSize);
        }
        // After the loop the current position is the end of the last line, so the expected output
        // is 3,29. The zeroed point makes a call that writes nothing print 0,0 instead.
        Host::POINT previous{};
        Host::MoveToEx(dest.dc, 5, 6, &previous);
        log.Line("MoveToEx previous " + std::to_string(previous.x) + "," + std::to_string(previous.y));
        Host::SelectObject(dest.dc, oldPen);
        Host::DeleteObject(pen);
    }
}

void Fills(Log& log) {
    if (!log.Scenario("gdi.fill")) return;
    Canvas dest(kSize, kSize, 32);
    PaintBackground(dest.dc);
    Host::HBRUSH brush = Host::CreateSolidBrush(Host::RGB(90, 10, 200));
    // An ordinary rectangle, one of zero width, one with its corners swapped, and one that reaches
    // past the left and bottom edges of the canvas.
    const Host::RECT rects[] = {{2, 2, 12, 9}, {20, 20, 20, 25}, {30, 30, 25, 25}, {-4, 26, 6, 40}};
    int n = 0;
    for (const Host::RECT& r : rects) {
        log.Line("FillRect " + std::to_string(Host::FillRect(dest.dc, &r, brush)));
        log.Pixels("fill" + std::to_string(++n), dest.dc, kSize, kSize);
    }
    // Placed clear of the filled rectangles, so the frame's border is drawn on untouched
    // background.
    Host::RECT frame{14, 3, 29, 15};
    log.Line("FrameRect " + std::to_string(Host::FrameRect(dest.dc, &frame, brush)));
    log.Pixels("frame", dest.dc, kSize, kSize);
    Host::RECT system{16, 18, 28, 28};
    // Win32 accepts a system colour index plus one in place of a brush handle; the added one keeps
    // index 0 from looking like a null handle. No brush is created here, so there is none to
    // delete, and the hash depends on the system's colour setting.
    Host::FillRect(dest.dc, &system,
                   reinterpret_cast<Host::HBRUSH>(static_cast<std::uintptr_t>(Host::COLOR_BTNFACE + 1)));
    log.Pixels("system-colour", dest.dc, kSize, kSize);
    // Columns run from 0 to 31, so x = 40 here and x = -1 below name no pixel, and the log shows
    // what the calls answer in that case.
    log.Line("SetPixel outside " + Hex(Host::SetPixel(dest.dc, 40, 2, Host::RGB(1, 2, 3))));
    log.Line("GetPixel outside " + Hex(Host::GetPixel(dest.dc, -1, 2)));
    // FillRect and FrameRect take the brush as an argument, so it was not selected and can be
    // deleted directly.
    Host::DeleteObject(brush);
}

void Masks(Log& log) {
    // Shared by the three scenarios below. Its pixels stay as painted, but its background colour
    // does not, so a scenario that blits from it into a mask sets that colour first.
    Canvas source(kSize, kSize, 32);
    PaintSource(source.dc);
    if (log.Scenario("gdi.mask.colour-to-mono")) {
        Canvas mask(kSize, kSize, 1);
        // In a blit from colour to one bit, source pixels equal to the source DC's background
        // colour become 1 and all others 0. With black set here, the ones mark the black
        // diagonals.
        Host::SetBkColor(source.dc, Host::RGB(0, 0, 0));
        log.Line("BitBlt " + Yes(Host::BitBlt(mask.dc, 0, 0, kSize, kSize, source.dc, 0, 0, Host::SRCCOPY)));
        log.Pixels("mask", mask.dc, kSize, kSize);
        Host::SetBkColor(source.dc, Host::RGB(8, 16, 32));  // one pixel of the ramp
        Host::BitBlt(mask.dc, 0, 0, kSize, kSize, source.dc, 0, 0, Host::SRCCOPY);
        log.Pixels("mask-of-a-colour", mask.dc, kSize, kSize);
    }
    if (log.Scenario("gdi.mask.mono-to-colour")) {
        // At one bit a pixel, a row of 32 takes 4 bytes. The sixteen listed bytes therefore fill
        // rows 0 to 3, and the language zeroes the other 112 bytes, which are rows 4 to 31.
        static const unsigned char bits[kSize * 4] = {0xF0, 0x0F, 0xAA, 0x55, 0x81, 0x42, 0x24, 0x18,
                                                      0xFF, 0x00, 0xFF, 0x00, 0x3C, 0xC3, 0x0F, 0xF0};
        // Canvas has no way to pass initial bits, so this bitmap and its DC are held and released
        // by hand.
        Host::HBITMAP monoBitmap = Host::CreateBitmap(kSize, kSize, 1, 1, bits);
        Host::HDC monoDc = Host::CreateCompatibleDC(nullptr);
        Host::HGDIOBJ old = Host::SelectObject(monoDc, monoBitmap);
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        // In a blit from one bit to colour, 0 bits take the destination's text colour and 1 bits
        // its background colour. The copy below thus paints zeros red and ones blue.
        Host::SetTextColor(dest.dc, Host::RGB(255, 0, 0));
        Host::SetBkColor(dest.dc, Host::RGB(0, 0, 255));
        log.Line("BitBlt " + Yes(Host::BitBlt(dest.dc, 0, 0, kSize, kSize, monoDc, 0, 0, Host::SRCCOPY)));
        log.Pixels("copy", dest.dc, kSize, kSize);
        // The copy covered the whole canvas, so the background is painted again to give the AND
        // something to work on. Where a bit is 0 the red text colour keeps just the red channel:
        // RGB(200, 76, 20) at (0, 4) becomes RGB(200, 0, 0).
        PaintBackground(dest.dc);
        Host::BitBlt(dest.dc, 0, 0, kSize, kSize, monoDc, 0, 0, Host::SRCAND);
        log.Pixels("and", dest.dc, kSize, kSize);
        Host::SelectObject(monoDc, old);
        Host::DeleteDC(monoDc);
        Host::DeleteObject(monoBitmap);
    }
    if (log.Scenario("gdi.mask.sprite")) {
        // The sprite path: a mask of the black pixels ANDed in, the colours ORed over it.
        Canvas mask(kSize, kSize, 1);
        // Set again here, because the first scenario leaves another background colour in this DC
        // when it runs.
        Host::SetBkColor(source.dc, Host::RGB(0, 0, 0));
        Host::BitBlt(mask.dc, 0, 0, kSize, kSize, source.dc, 0, 0, Host::SRCCOPY);
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        // Black for 0 bits and white for 1 bits turn the mask into a stencil: the AND clears the
        // pixels under the sprite's colours and keeps those under its black ones. Other colours
        // here would tint the background.
        Host::SetTextColor(dest.dc, Host::RGB(0, 0, 0));
        Host::SetBkColor(dest.dc, Host::RGB(255, 255, 255));
        Host::BitBlt(dest.dc, 3, 3, 26, 26, mask.dc, 0, 0, Host::SRCAND);
        log.Pixels("and", dest.dc, kSize, kSize);
        // The OR adds colour to the cleared pixels, and black source pixels add nothing.
        // Destination (4, 3) takes source (1, 0) and ends as RGB(8, 0, 32); destination (3, 3)
        // takes the black (0, 0) and keeps its background.
        Host::BitBlt(dest.dc, 3, 3, 26, 26, source.dc, 0, 0, Host::SRCPAINT);
        log.Pixels("paint", dest.dc, kSize, kSize);
        // The same two passes at double size, over the result above. Mask and colours must use
        // identical rectangles, or the cleared holes and the colours would not line up.
        Host::StretchBlt(dest.dc, 0, 0, 32, 32, mask.dc, 0, 0, 16, 16, Host::SRCAND);
        Host::StretchBlt(dest.dc, 0, 0, 32, 32, source.dc, 0, 0, 16, 16, Host::SRCPAINT);
        log.Pixels("stretched", dest.dc, kSize, kSize);
    }
}

void Stretches(Log& log) {
    struct Case {
        const char* name;
        int sx, sy, sw, sh;
        int dw, dh;
    };
    // Whole factors in both directions first, then 10 x 7 to 7 x 10, which shrinks across and
    // grows down by uneven factors, and 12 x 30 to 24 x 10, which doubles across and takes a third
    // down.
    const Case cases[] = {
        {"gdi.stretch.grow2", 4, 4, 12, 12, 24, 24},     {"gdi.stretch.grow3", 3, 3, 10, 10, 30, 30},
        {"gdi.stretch.shrink2", 0, 0, 32, 32, 16, 16},   {"gdi.stretch.shrink3", 1, 1, 30, 30, 10, 10},
        {"gdi.stretch.shrink3.odd", 0, 0, 21, 27, 7, 9}, {"gdi.stretch.ragged", 2, 5, 10, 7, 7, 10},
        {"gdi.stretch.mixed", 0, 0, 12, 30, 24, 10},
    };
    Canvas source(kSize, kSize, 32);
    PaintSource(source.dc);
    for (const Case& c : cases) {
        if (!log.Scenario(c.name)) continue;
        Canvas dest(kSize, kSize, 32);
        PaintBackground(dest.dc);
        // The stretch mode stays at the DC's default, which decides how dropped rows and columns
        // are combined when shrinking; setting another would change those hashes. The widest case,
        // 30 pixels from column 1, still leaves a one-pixel border.
        log.Line("StretchBlt " +
                 Yes(Host::StretchBlt(dest.dc, 1, 1, c.dw, c.dh, source.dc, c.sx, c.sy, c.sw, c.sh, Host::SRCCOPY)));
        log.Pixels("stretch", dest.dc, kSize, kSize);
    }
}

void Clipping(Log& log) {
    if (!log.Scenario("gdi.clip")) return;
    Canvas source(kSize, kSize, 32);
    PaintSource(source.dc);
    Canvas dest(kSize, kSize, 32);
    PaintBackground(dest.dc);
    // Of the 20 x 20 block just columns 20 to 31 and rows 22 to 31 lie on the canvas, so 12 x 10
    // pixels can arrive.
    log.Line("BitBlt past the corner " + Yes(Host::BitBlt(dest.dc, 20, 22, 20, 20, source.dc, 0, 0, Host::SRCCOPY)));
    log.Pixels("past-corner", dest.dc, kSize, kSize);
    log.Line("BitBlt before the origin " +
             Yes(Host::BitBlt(dest.dc, -6, -3, 14, 12, source.dc, 10, 10, Host::SRCCOPY)));
    log.Pixels("before-origin", dest.dc, kSize, kSize);
    log.Line("BitBlt from past the source " +
             Yes(Host::BitBlt(dest.dc, 10, 2, 8, 8, source.dc, 28, 28, Host::SRCCOPY)));
    log.Pixels("source-edge", dest.dc, kSize, kSize);
    // With a width of zero there is nothing to copy, so the hash after it should equal the one
    // before.
    log.Line("BitBlt empty " + Yes(Host::BitBlt(dest.dc, 10, 10, 0, 5, source.dc, 0, 0, Host::SRCCOPY)));
    log.Pixels("empty", dest.dc, kSize, kSize);
}

void FocusRectangles(Log& log) {
    if (!log.Scenario("gdi.focusrect")) return;
    // Besides ordinary sizes there is one rectangle a single pixel wide and one a single pixel
    // high, where opposite edges coincide.
    const Host::RECT rects[] = {{2, 2, 30, 30}, {5, 6, 12, 9}, {3, 14, 4, 24}, {14, 15, 27, 16}, {20, 20, 23, 25}};
    Canvas dest(kSize, kSize, 32);
    PaintBackground(dest.dc);
    int n = 0;
    for (const Host::RECT& r : rects) {
        log.Line("DrawFocusRect " + Yes(Host::DrawFocusRect(dest.dc, &r)));
        log.Pixels("focus" + std::to_string(++n), dest.dc, kSize, kSize);
    }
    // DrawFocusRect XORs its pattern, so drawing the same rectangles again takes them away and the
    // last hash should be that of the bare background.
    for (const Host::RECT& r : rects) Host::DrawFocusRect(dest.dc, &r);
    log.Pixels("drawn-twice", dest.dc, kSize, kSize);
}

void Text(Log& log) {
    struct Face {
        const char* name;
        const char16_t* face;
        int height;
    };
    // A positive height asks for a cell of that many units; 0 leaves the size to the font mapper's
    // default.
    const Face faces[] = {{"gdi.text.lucida16", u"Lucida Console", 16}, {"gdi.text.system", u"System", 0}};
    const std::u16string samples[] = {u"", u"W", u"Punti: 1250", u"\u00e8 Classifica", u"ii"};
    for (const Face& f : faces) {
        if (!log.Scenario(f.name)) continue;
        Canvas dest(96, 24, 32);
        Host::RECT all{0, 0, 96, 24};
        Host::HBRUSH white = Host::CreateSolidBrush(Host::RGB(255, 255, 255));
        Host::FillRect(dest.dc, &all, white);
        Host::HFONT font = Host::CreateFontW(f.height, 0, 0, 0, Host::FW_NORMAL, 0, 0, 0, Host::DEFAULT_CHARSET,
                                             Host::OUT_OUTLINE_PRECIS, Host::CLIP_DEFAULT_PRECIS,
                                             Host::CLEARTYPE_QUALITY, Host::DEFAULT_PITCH, f.face);
        Host::HGDIOBJ oldFont = Host::SelectObject(dest.dc, font);
        // Zeroed so that a failed call logs zeros, not leftover memory.
        Host::TEXTMETRICW tm{};
        log.Line("GetTextMetricsW " + Yes(Host::GetTextMetricsW(dest.dc, &tm)) + " height " +
                 std::to_string(tm.tmHeight) + " ascent " + std::to_string(tm.tmAscent) + " descent " +
                 std::to_string(tm.tmDescent) + " internal " + std::to_string(tm.tmInternalLeading) + " external " +
                 std::to_string(tm.tmExternalLeading) + " average " + std::to_string(tm.tmAveCharWidth) + " max " +
                 std::to_string(tm.tmMaxCharWidth));
        for (const std::u16string& s : samples) {
            Host::SIZE size{};
            bool ok = Host::GetTextExtentPoint32W(dest.dc, s.c_str(), static_cast<int>(s.size()), &size);
            // The log identifies a sample by its count of UTF-16 units: 0, 1, 11, 12 and 2, no two
            // alike. The empty string shows what extent is reported for no text.
            log.Line("extent \"" + std::to_string(s.size()) + " units\" " + Yes(ok) + " " + std::to_string(size.cx) +
                     "x" + std::to_string(size.cy));
        }
        Host::SetTextColor(dest.dc, Host::RGB(0, 0, 128));
        Host::SetBkMode(dest.dc, Host::TRANSPARENT);
        log.Line("TextOutW " + Yes(Host::TextOutW(dest.dc, 2, 2, W(u"Tobbel"), 6)));
        log.Pixels("transparent", dest.dc, 96, 24);
        // White again, so the opaque text is not drawn over the transparent one.
        Host::FillRect(dest.dc, &all, white);
        Host::SetBkMode(dest.dc, Host::OPAQUE);
        Host::SetBkColor(dest.dc, Host::RGB(255, 200, 0));
        Host::TextOutW(dest.dc, 2, 2, W(u"Tobbel"), 6);
        log.Pixels("opaque", dest.dc, 96, 24);
        Host::FillRect(dest.dc, &all, white);
        // DrawTextW takes a rectangle it may write to, so it gets its own copy and the one used
        // for filling stays intact.
        Host::RECT box{0, 0, 96, 24};
        Host::SetBkMode(dest.dc, Host::TRANSPARENT);
        log.Line("DrawTextW " + std::to_string(Host::DrawTextW(dest.dc, W(u"Esci"), -1, &box, Host::DT_CENTER)));
        // DT_CALCRECT draws nothing and stores the extent in the rectangle. Starting from 0,0
        // makes right and bottom the width and height, and the hash below still shows just the
        // centred text.
        Host::RECT measured{0, 0, 0, 0};
        Host::DrawTextW(dest.dc, W(u"Esci"), -1, &measured, Host::DT_CALCRECT);
        log.Line("DT_CALCRECT " + std::to_string(measured.right) + "x" + std::to_string(measured.bottom));
        log.Pixels("centred", dest.dc, 96, 24);
        Host::SelectObject(dest.dc, oldFont);
        Host::DeleteObject(font);
        Host::DeleteObject(white);
    }
}

std::string Describe(Host::HBITMAP bitmap) {
    if (bitmap == nullptr) return "none";
    Host::BITMAP info{};
    // GetObjectW returns 0 on failure; the width then prints as -1 and the other fields as the
    // zeros they started with. The row value is the byte count of a line, which Win32 rounds up to
    // 16-bit words: 5 pixels at 24 bits are 15 bytes, so 16.
    int n = Host::GetObjectW(bitmap, sizeof info, &info);
    return std::to_string(n > 0 ? info.bmWidth : -1) + "x" + std::to_string(info.bmHeight) + " bits " +
           std::to_string(info.bmBitsPixel) + " planes " + std::to_string(info.bmPlanes) + " row " +
           std::to_string(info.bmWidthBytes);
}

void BitmapDepths(Log& log) {
    if (log.Scenario("gdi.bitmap.depths")) {
        for (Host::UINT bits : {1u, 8u, 16u, 24u, 32u}) {
            Host::HBITMAP b = Host::CreateBitmap(5, 3, 1, bits, nullptr);
            log.Line("CreateBitmap " + std::to_string(bits) + ": " + Describe(b));
            // A depth that is refused gives a null handle, which Describe logs as "none" and which
            // must not reach DeleteObject.
            if (b != nullptr) Host::DeleteObject(b);
        }
        Host::HBITMAP twoPlanes = Host::CreateBitmap(5, 3, 2, 1, nullptr);
        log.Line("CreateBitmap two planes: " + Describe(twoPlanes));
        if (twoPlanes != nullptr) Host::DeleteObject(twoPlanes);
    }
    if (log.Scenario("gdi.bitmap.compatible")) {
        // A new memory DC holds a one-pixel monochrome bitmap, and a compatible bitmap follows
        // what the DC holds. The three creations below therefore differ by what is selected at the
        // time, so their order against SelectObject matters.
        Host::HDC fresh = Host::CreateCompatibleDC(nullptr);
        Host::HBITMAP b = Host::CreateCompatibleBitmap(fresh, 7, 5);
        log.Line("fresh memory DC: " + Describe(b));
        Host::HBITMAP holding32 = Host::CreateBitmap(4, 4, 1, 32, nullptr);
        Host::HGDIOBJ old = Host::SelectObject(fresh, holding32);
        Host::HBITMAP c = Host::CreateCompatibleBitmap(fresh, 7, 5);
        log.Line("memory DC holding 32 bits: " + Describe(c));
        Host::HBITMAP holding1 = Host::CreateBitmap(4, 4, 1, 1, nullptr);
        // The handle returned here is the 32-bit bitmap, already kept by name, so it is dropped;
        // the DC's original stays in old.
        Host::SelectObject(fresh, holding1);
        Host::HBITMAP d = Host::CreateCompatibleBitmap(fresh, 7, 5);
        log.Line("memory DC holding a mask: " + Describe(d));
        // Frees both holding bitmaps for deletion, and puts the DC back as it was for the size 0
        // request.
        Host::SelectObject(fresh, old);
        Host::HBITMAP e = Host::CreateCompatibleBitmap(fresh, 0, 0);
        log.Line("size 0: " + Describe(e));
        for (Host::HBITMAP x : {b, c, d, e, holding32, holding1})
            if (x != nullptr) Host::DeleteObject(x);
        Host::DeleteDC(fresh);
    }
}

}  // namespace

// The order here is the order of scenarios in the log. The groups pass nothing to one another but
// the log, as canvases and GDI objects live and die inside them.
void RunDrawingScenarios(Log& log) {
    RasterOperations(log);
    PensAndRectangles(log);
    Lines(log);
    Fills(log);
    Masks(log);
    Stretches(log);
    Clipping(log);
    FocusRectangles(log);
    Text(log);
    BitmapDepths(log);
}

}  // namespace Witness
