// Bitmaps, memory DCs, block copies, shapes and handle checks of the software GDI.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/gdi/Gdi.h"

using namespace Host;

namespace {

// A memory DC holding its own 32-bit bitmap, released at the end of the test.
struct Canvas {
    // The three handles belong to this object. Tests draw through dc directly and leave both the
    // selection and the release to the destructor.
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC held when it was new. It must go back in before the clean-up, because a
    // bitmap still selected in a DC cannot be deleted.
    HGDIOBJ initial = nullptr;
    // The pixels are given row by row: entry i goes to (i % w, i / w), so with w = 2 entry 3 lands
    // on (1, 1). With an empty list nothing is drawn and the bitmap stays as CreateBitmap made it,
    // which some tests below rely on.
    Canvas(int w, int h, std::vector<COLORREF> pixels = {}) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        initial = SelectObject(dc, bitmap);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            SetPixel(dc, static_cast<int>(i) % w, static_cast<int>(i) / w, pixels[i]);
    }
    // The order matters: the first bitmap goes back in, which frees this object's bitmap from the
    // DC, and only then can DeleteObject succeed on it.
    ~Canvas() {
        SelectObject(dc, initial);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Reads row by row, the same order the constructor takes, so the result compares directly with
    // a list of that kind. The size is the caller's to get right: a position outside the bitmap
    // would put CLR_INVALID in the list.
    std::vector<COLORREF> Pixels(int w, int h) const {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
        return out;
    }
};

// A 1-bit mask in its own DC.
struct Mask {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ initial = nullptr;
    // Nothing is drawn here, so a new mask reads as all zeros, which is black. The selection and
    // release follow the same order as in Canvas.
    Mask(int w, int h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 1, nullptr);
        initial = SelectObject(dc, bitmap);
    }
    ~Mask() {
        SelectObject(dc, initial);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// The two pictures are combined pixel by pixel. The first two pairs are black with white and white
// with black; the last two mix bits inside each byte, so operations that agree on plain black and
// white still give different results.
const std::vector<COLORREF> kDest = {0x000000, 0xFFFFFF, 0x123456, 0xF0F0F0};
const std::vector<COLORREF> kSource = {0xFFFFFF, 0x000000, 0x0F0F0F, 0x00FF00};

struct RopCase {
    const char* name;
    DWORD rop;
    // The destination after the copy, in the row order of Canvas::Pixels.
    std::vector<COLORREF> expected;
};
void PrintTo(const RopCase& c, std::ostream* out) { *out << c.name; }

class RasterOps : public ::testing::TestWithParam<RopCase> {};

// Each case starts from fresh copies of kDest and kSource, so the result depends on the raster
// operation alone.
TEST_P(RasterOps, TwoByTwoTruthTable) {
    const RopCase& c = GetParam();
    Canvas dest(2, 2, kDest);
    Canvas source(2, 2, kSource);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 2, 2, source.dc, 0, 0, c.rop));
    EXPECT_EQ(dest.Pixels(2, 2), c.expected);
}

// Taking the third pixel, destination 0x123456 and source 0x0F0F0F: AND gives 0x020406, OR gives
// 0x1F3F5F and XOR gives 0x1D3B59. Copy ignores the destination and gives 0x0F0F0F.
INSTANTIATE_TEST_SUITE_P(Gdi, RasterOps,
                         ::testing::Values(RopCase{"Copy", SRCCOPY, {0xFFFFFF, 0x000000, 0x0F0F0F, 0x00FF00}},
                                           RopCase{"And", SRCAND, {0x000000, 0x000000, 0x020406, 0x00F000}},
                                           RopCase{"Paint", SRCPAINT, {0xFFFFFF, 0xFFFFFF, 0x1F3F5F, 0xF0FFF0}},
                                           RopCase{"Invert", SRCINVERT, {0xFFFFFF, 0xFFFFFF, 0x1D3B59, 0xF00FF0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiRaster, UnknownRasterOperationIsRefused) {
    Canvas dest(2, 2, kDest);
    Canvas source(2, 2, kSource);
    // Cleared first, so the code read below must come from this BitBlt and not from an earlier
    // call.
    SetLastError(0);
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, source.dc, 0, 0, 0x12345678));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The refusal has to come before any pixel is written.
    EXPECT_EQ(dest.Pixels(2, 2), kDest);
}

// Going from colour to mono, a pixel equal to the source DC's background colour becomes 1 (white)
// and every other pixel becomes 0 (black). The match is exact: 0x010101 is next to the black
// background colour and still comes out black.
TEST(GdiRaster, ColourToMonoMarksTheSourceBackgroundColour) {
    Canvas source(2, 2, {0x000000, 0x010101, 0x00FF00, 0x000000});
    Mask mask(2, 2);
    SetBkColor(source.dc, 0x000000);
    ASSERT_TRUE(BitBlt(mask.dc, 0, 0, 2, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ((std::vector<COLORREF>{GetPixel(mask.dc, 0, 0), GetPixel(mask.dc, 1, 0), GetPixel(mask.dc, 0, 1),
                                     GetPixel(mask.dc, 1, 1)}),
              (std::vector<COLORREF>{0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}));
    // Another background colour selects other pixels.
    SetBkColor(source.dc, 0x00FF00);
    // The picture is unchanged and only the DC's colour differs, so a mask remembered by picture
    // alone would give the wrong answer here.
    ASSERT_TRUE(BitBlt(mask.dc, 0, 0, 2, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(mask.dc, 0, 1), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(mask.dc, 0, 0), 0x000000u);
}

// The masks of one picture, made again and again as sprites are drawn, always show the picture
// as it is now, and each mask stays as it was made whatever happens to the others.
std::vector<COLORREF> MaskOf(const Canvas& source, int w, int h) {
    // A new mask on each call, so nothing from an earlier one can carry over. The result depends
    // on the background colour set in the source DC as well as on its pixels.
    Mask mask(w, h);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(BitBlt(mask.dc, 0, 0, w, h, source.dc, 0, 0, SRCCOPY));
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(GetPixel(mask.dc, x, y));
    return out;
}

struct SourceChange {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. Each must turn pixel
    // (1, 0) black and leave the other three alone, since all cases share one expected mask.
    void (*apply)(HDC source);
};

void PrintTo(const SourceChange& change, std::ostream* out) { *out << change.name; }

class RepeatedMasks : public ::testing::TestWithParam<SourceChange> {};

// Black is the background colour here, so black pixels show as white in the mask. When (1, 0)
// turns from green to black, the second entry of the mask turns from black to white.
TEST_P(RepeatedMasks, FollowEveryChangeOfTheirPicture) {
    Canvas source(2, 2, {0x000000, 0x00FF00, 0x00FF00, 0x000000});
    SetBkColor(source.dc, 0x000000);
    const std::vector<COLORREF> before{0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF};
    ASSERT_EQ(MaskOf(source, 2, 2), before);
    // Made a second time with no change between, so that a mask kept for reuse, if there is one,
    // is already in play when the picture changes.
    ASSERT_EQ(MaskOf(source, 2, 2), before);
    GetParam().apply(source.dc);  // pixel (1, 0) becomes black
    EXPECT_EQ(MaskOf(source, 2, 2), (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF}));
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, RepeatedMasks,
    ::testing::Values(SourceChange{"SetPixel", [](HDC dc) { SetPixel(dc, 1, 0, 0x000000); }},
                      SourceChange{"FillRect",
                                   [](HDC dc) {
                                       // Right and bottom are exclusive, so this covers the single
                                       // pixel (1, 0).
                                       RECT r{1, 0, 2, 1};
                                       FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                                   }},
                      SourceChange{"BitBlt", [](HDC dc) { BitBlt(dc, 1, 0, 1, 1, dc, 0, 0, SRCCOPY); }},
                      SourceChange{"Blackness", [](HDC dc) { BitBlt(dc, 1, 0, 1, 1, nullptr, 0, 0, BLACKNESS); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both masks come from the same unchanged picture, the case in which they could share memory.
// Writing into the second must then not reach the first, nor the masks made later.
TEST(GdiRaster, MasksOfOnePictureAreIndependentOfEachOther) {
    Canvas source(2, 1, {0x000000, 0x00FF00});
    SetBkColor(source.dc, 0x000000);
    Mask first(2, 1);
    Mask second(2, 1);
    ASSERT_TRUE(BitBlt(first.dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(second.dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY));
    // Both pixels of the second mask are inverted, so any sharing would show in either pixel of
    // the first.
    SetPixel(second.dc, 0, 0, 0x000000);
    SetPixel(second.dc, 1, 0, 0xFFFFFF);
    EXPECT_EQ(GetPixel(first.dc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(first.dc, 1, 0), 0x000000u);
    EXPECT_EQ(MaskOf(source, 2, 1), (std::vector<COLORREF>{0xFFFFFF, 0x000000}));
    // A mask used as the picture of further copies keeps its own pixels.
    Canvas dest(2, 1, {0x777777, 0x777777});
    // The destination DC still has its default colours, black text on white. A mask bit 1
    // therefore becomes 0xFFFFFF and keeps 0x777777 under AND, while a bit 0 becomes black and
    // clears it.
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 2, 1, first.dc, 0, 0, SRCAND));
    EXPECT_EQ(dest.Pixels(2, 1), (std::vector<COLORREF>{0x777777, 0x000000}));
}

TEST(GdiRaster, NewBitmapsAreBlackWhereNothingWasDrawn) {
    Canvas source(2, 2, {1, 2, 3, 4});
    // A copy over the whole bitmap from a smaller picture, a fill of part of it, a mono bitmap
    // read before anything was drawn into it.
    Canvas copied(3, 2);
    // The copy asks for 3 x 2 from a 2 x 2 picture. The third column has no source pixel, is not
    // written, and must read as black.
    ASSERT_TRUE(BitBlt(copied.dc, 0, 0, 3, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copied.Pixels(3, 2), (std::vector<COLORREF>{1, 2, 0, 3, 4, 0}));
    Canvas filled(2, 1);
    RECT left{0, 0, 1, 1};
    FillRect(filled.dc, &left, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(filled.Pixels(2, 1), (std::vector<COLORREF>{0xFFFFFF, 0x000000}));
    Mask mask(2, 1);
    Canvas dest(2, 1, {0x777777, 0x777777});
    // The mask was never drawn into. Its zero bits become the black text colour, and AND with
    // black clears both pixels.
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCAND));
    EXPECT_EQ(dest.Pixels(2, 1), (std::vector<COLORREF>{0x000000, 0x000000}));
    // A copy of a bitmap onto itself that covers it all.
    Canvas self(2, 1, {5, 6});
    // A negative source width starting at x = 1 reads pixel 1 and then pixel 0, mirroring the
    // picture. Source and destination are the same bitmap, so the old pixels must be read before
    // they are overwritten: writing straight in place would turn {5, 6} into {6, 6}.
    ASSERT_TRUE(StretchBlt(self.dc, 0, 0, 2, 1, self.dc, 1, 0, -2, 1, SRCCOPY));
    EXPECT_EQ(self.Pixels(2, 1), (std::vector<COLORREF>{6, 5}));
    // Bitmaps made where a painted one of their size just was, colour and mono, read as they
    // are and after a copy into their middle.
    Canvas white(32, 32);
    RECT whole{0, 0, 32, 32};
    FillRect(white.dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Even rounds read the new bitmap untouched; odd rounds read it after a copy into the middle,
    // where only the border around the copy has to be black.
    for (UINT bits : {32u, 1u}) {
        for (int round = 0; round < 4; ++round) {
            HDC dc = CreateCompatibleDC(nullptr);
            HBITMAP bitmap = CreateBitmap(64, 64, 1, bits, nullptr);
            HGDIOBJ initial = SelectObject(dc, bitmap);
            const bool copied = round % 2 == 1;
            if (copied) {
                // In the mono rounds the white picture also arrives as white, because the
                // background colour of its DC is white by default and matching pixels become 1.
                ASSERT_TRUE(BitBlt(dc, 16, 16, 32, 32, white.dc, 0, 0, SRCCOPY));
            }
            bool right = true;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const bool inside = copied && x >= 16 && x < 48 && y >= 16 && y < 48;
                    // Gathered into one flag, so a failure gives one message per round instead of
                    // up to 4096.
                    right = right && GetPixel(dc, x, y) == (inside ? 0xFFFFFFu : 0u);
                }
            }
            EXPECT_TRUE(right) << bits << " bits, round " << round;
            // Painted white just before it is deleted. If the next round's bitmap gets the same
            // memory without clearing it, the leftovers show as white where black is expected.
            RECT all{0, 0, 64, 64};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SelectObject(dc, initial);
            DeleteDC(dc);
            DeleteObject(bitmap);
        }
    }
}

// The opposite direction uses the destination DC's colours: 1 becomes its background colour and 0
// its text colour. The old destination pixels play no part in SRCCOPY.
TEST(GdiRaster, MonoToColourUsesDestinationTextAndBackgroundColours) {
    Mask mask(2, 1);
    SetPixel(mask.dc, 0, 0, 0xFFFFFF);  // 1
    SetPixel(mask.dc, 1, 0, 0x000000);  // 0
    Canvas dest(2, 1, {0x777777, 0x777777});
    SetTextColor(dest.dc, 0x0000FF);
    SetBkColor(dest.dc, 0x00FF00);
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dest.dc, 0, 0), 0x00FF00u);
    EXPECT_EQ(GetPixel(dest.dc, 1, 0), 0x0000FFu);
}

TEST(GdiRaster, CreateBitmapReadsWordAlignedMonoRows) {
    // 3 x 2: rows are padded to 16 bits, most significant bit first.
    const unsigned char bits[] = {0xA0, 0x00, 0x40, 0x00};
    // 0xA0 is 1010 0000, so row 0 reads 1, 0, 1 and the second byte is padding. Row 1 starts at
    // the third byte, 0x40, and reads 0, 1, 0. With rows padded only to 8 bits, row 1 would be
    // taken from the zero byte and (1, 1) would be black.
    HBITMAP b = CreateBitmap(3, 2, 1, 1, bits);
    ASSERT_NE(b, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0x000000u);
    EXPECT_EQ(GetPixel(dc, 2, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 0, 1), 0x000000u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
}

// The source pixel is the one under the centre of the destination pixel. Enlarging 2 to 4, the
// centres 0.5, 1.5, 2.5 and 3.5 halve to 0.25, 0.75, 1.25 and 1.75, which pick columns 0, 0, 1, 1.
TEST(GdiRaster, StretchPicksTheNearestPixel) {
    Canvas source(2, 2, {0x000001, 0x000002, 0x000003, 0x000004});
    Canvas up(4, 4);
    ASSERT_TRUE(StretchBlt(up.dc, 0, 0, 4, 4, source.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(up.Pixels(4, 4), (std::vector<COLORREF>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

    Canvas big(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    Canvas down(2, 2);
    ASSERT_TRUE(StretchBlt(down.dc, 0, 0, 2, 2, big.dc, 0, 0, 4, 4, SRCCOPY));
    // Shrinking 4 to 2, the centres 0.5 and 1.5 double to 1 and 3, so columns and rows 1 and 3 are
    // taken: 6, 8, 14, 16. Sampling at the corners instead would give 1, 3, 9, 11.
    EXPECT_EQ(down.Pixels(2, 2), (std::vector<COLORREF>{6, 8, 14, 16}));
}

TEST(GdiRaster, StretchWithNegativeWidthMirrors) {
    Canvas source(3, 1, {1, 2, 3});
    Canvas dest(3, 1);
    // The destination starts at x = 2 and runs left, so source pixels 0, 1, 2 land on x = 2, 1, 0.
    ASSERT_TRUE(StretchBlt(dest.dc, 2, 0, -3, 1, source.dc, 0, 0, 3, 1, SRCCOPY));
    EXPECT_EQ(dest.Pixels(3, 1), (std::vector<COLORREF>{3, 2, 1}));
}

struct ClipCase {
    const char* name;
    // Where the block's top left corner goes in the destination; it may be negative or past the
    // edge.
    int x, y;
};
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// A 3 x 3 block copied to (x, y) of a 5 x 5 bitmap: only pixels inside both change.
TEST_P(Clipping, CopyStaysInsideBothBitmaps) {
    const ClipCase& c = GetParam();
    std::vector<COLORREF> src;
    // Each source pixel has its own value, so a copy shifted by a row or a column is noticed and
    // not only a wrong outline.
    for (int i = 0; i < 9; ++i) src.push_back(0x100 + static_cast<COLORREF>(i));
    Canvas source(3, 3, src);
    Canvas dest(5, 5, std::vector<COLORREF>(25, 0xABCDEF));
    // Clipping is not an error: the call reports success even for FarOutside, where no pixel is
    // copied.
    EXPECT_TRUE(BitBlt(dest.dc, c.x, c.y, 3, 3, source.dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Back from the destination to the source position. For PastLeft, at (-2, 1),
            // destination column 0 gives sx = 2, so rows 1 to 3 hold 0x102, 0x105 and 0x108 and
            // columns 1 to 4 keep the old colour.
            int sx = x - c.x, sy = y - c.y;
            COLORREF want =
                (sx >= 0 && sx < 3 && sy >= 0 && sy < 3) ? 0x100 + static_cast<COLORREF>(sy * 3 + sx) : 0xABCDEF;
            EXPECT_EQ(GetPixel(dest.dc, x, y), want) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Gdi, Clipping,
                         ::testing::Values(ClipCase{"Inside", 1, 1}, ClipCase{"PastLeft", -2, 1},
                                           ClipCase{"PastTop", 1, -2}, ClipCase{"PastRight", 4, 1},
                                           ClipCase{"PastBottom", 1, 4}, ClipCase{"PastCorner", 3, 3},
                                           ClipCase{"FarOutside", -100, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiRaster, CopyLargerThanItsSourceReadsOnlyTheSource) {
    Canvas source(2, 2, {1, 2, 3, 4});
    Canvas dest(4, 4, std::vector<COLORREF>(16, 0x555555));
    // Source offsets outside the source on every side.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 4, 4, source.dc, -1, -1, SRCCOPY));
    // With the offset of -1 each way, destination (1, 1) reads source (0, 0). The four source
    // pixels land in the middle, and the ring around them, which has no source, keeps 0x555555.
    EXPECT_EQ(dest.Pixels(4, 4),
              (std::vector<COLORREF>{0x555555, 0x555555, 0x555555, 0x555555, 0x555555, 1, 2, 0x555555, 0x555555, 3, 4,
                                     0x555555, 0x555555, 0x555555, 0x555555, 0x555555}));
    // Equal sizes, so the scale is 1 and only the offset counts: destination (0, 0) reads source
    // (1, 1), which is 4, and everything else falls outside the source.
    EXPECT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 4, source.dc, 1, 1, 4, 4, SRCCOPY));
    EXPECT_EQ(GetPixel(dest.dc, 0, 0), 4u);
    EXPECT_EQ(GetPixel(dest.dc, 3, 3), 0x555555u);
}

TEST(GdiRaster, OverlappingCopyInsideOneBitmap) {
    Canvas c(4, 1, {1, 2, 3, 4});
    // Each pixel moves one to the right within the same row. Copying from left to right in place
    // would read pixels already overwritten and give 1, 1, 1, 1.
    ASSERT_TRUE(BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(c.Pixels(4, 1), (std::vector<COLORREF>{1, 1, 2, 3}));
}

TEST(GdiRaster, PixelsOutsideTheBitmapAreRefused) {
    Canvas c(2, 2, {1, 2, 3, 4});
    // One position just past each edge. Without a check on x, (2, 0) would run on into the next
    // row and touch pixel (0, 1), which the final comparison would catch.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(GetPixel(c.dc, x, y), CLR_INVALID);
        EXPECT_EQ(SetPixel(c.dc, x, y, 9), CLR_INVALID);
    }
    EXPECT_EQ(c.Pixels(2, 2), (std::vector<COLORREF>{1, 2, 3, 4}));
}

TEST(GdiObjects, SelectReturnsThePreviousObjectAndGetObjectReportsSizes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateBitmap(7, 3, 1, 32, nullptr);
    HBITMAP b = CreateBitmap(2, 5, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(dc, a);
    ASSERT_NE(initial, nullptr);
    BITMAP bm;
    ASSERT_GT(GetObjectW(initial, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 1);  // the one-pixel bitmap of a new DC
    // Selecting hands back the bitmap it replaces, so a is free of the DC from here on and still a
    // valid object.
    EXPECT_EQ(SelectObject(dc, b), a);
    ASSERT_GT(GetObjectW(a, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), b);
    // b is still selected, so the DC's first bitmap goes back in before the deletions.
    SelectObject(dc, initial);
    DeleteDC(dc);
    DeleteObject(a);
    DeleteObject(b);

    HFONT f = CreateFontW(23, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"System");
    LOGFONTW lf;
    // On success the return value is the number of bytes written, here the whole LOGFONTW.
    EXPECT_EQ(GetObjectW(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, 23);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"System");
    DeleteObject(f);
}

TEST(GdiObjects, StaleHandlesAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateBitmap(2, 2, 1, 32, nullptr);
    ASSERT_TRUE(DeleteObject(b));
    SetLastError(0);
    // The deleted handle is refused with a null result and an error code, and the DC keeps what it
    // had selected.
    EXPECT_EQ(SelectObject(dc, b), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(DeleteObject(b));
    EXPECT_EQ(GetObjectW(b, 0, nullptr), 0);
    ASSERT_TRUE(DeleteDC(dc));
    SetLastError(0);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    // A null DC is accepted by this call elsewhere in these tests, but a deleted one is not
    // treated as null.
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
}

TEST(GdiObjects, SelectedBitmapCannotBeDeletedOrShared) {
    HDC one = CreateCompatibleDC(nullptr);
    HDC two = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(one, b);
    // A bitmap can be selected in one DC at a time; the second DC is refused while the first holds
    // it.
    EXPECT_EQ(SelectObject(two, b), nullptr);
    EXPECT_FALSE(DeleteObject(b));
    // Putting the first bitmap back releases b, and the same DeleteObject that failed above now
    // succeeds.
    SelectObject(one, initial);
    EXPECT_TRUE(DeleteObject(b));
    DeleteDC(one);
    DeleteDC(two);
}

// DCs made after others were deleted start as new ones: their own handle, the stock objects,
// the default colours and mode, none of what the deleted ones held.
TEST(GdiObjects, ADcMadeAfterADeletedOneStartsAfresh) {
    // A first DC, used only to note which stock objects a new DC starts with; the handles are
    // compared with those of the later DCs.
    HDC initial = CreateCompatibleDC(nullptr);
    const HGDIOBJ stockPen = GetCurrentObject(initial, OBJ_PEN);
    const HGDIOBJ stockBrush = GetCurrentObject(initial, OBJ_BRUSH);
    const HGDIOBJ stockFont = GetCurrentObject(initial, OBJ_FONT);
    const HGDIOBJ stockBitmap = GetCurrentObject(initial, OBJ_BITMAP);
    DeleteDC(initial);
    std::vector<HDC> old;
    HBITMAP b = CreateBitmap(4, 4, 1, 32, nullptr);
    HPEN p = CreatePen(PS_SOLID, 1, 0x123456);
    for (int i = 0; i < 20; ++i) {
        HDC dc = CreateCompatibleDC(nullptr);
        // One pen may be selected in many DCs at once, unlike a bitmap, which is why b goes into
        // old[0] alone.
        SelectObject(dc, p);
        SetBkColor(dc, 0x010203);
        SetTextColor(dc, 0x040506);
        SetBkMode(dc, TRANSPARENT);
        MoveToEx(dc, 3, 3, nullptr);
        old.push_back(dc);
    }
    SelectObject(old[0], b);
    // Deleted with the pen and the bitmap still selected. Deleting a DC must let go of them, or
    // the DeleteObject calls that follow would fail.
    for (HDC dc : old) DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(b)) << "the bitmap is selected nowhere";
    EXPECT_TRUE(DeleteObject(p));
    std::vector<HDC> fresh;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        HDC dc = CreateCompatibleDC(nullptr);
        // If a handle value came back, code still holding the deleted DC would quietly draw into
        // the new one.
        EXPECT_EQ(std::find(old.begin(), old.end(), dc), old.end());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), stockBrush);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), stockFont);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), stockBitmap);
        EXPECT_EQ(GetBkColor(dc), 0xFFFFFFu);
        EXPECT_EQ(GetTextColor(dc), 0u);
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        // Starts at a value the DC should not report, so the zeros below must have been written by
        // MoveToEx.
        POINT at{-1, -1};
        MoveToEx(dc, 0, 0, &at);
        EXPECT_EQ(at.x, 0);
        EXPECT_EQ(at.y, 0);
        fresh.push_back(dc);
    }
    // Checked while the fresh DCs are alive, when an old handle could be mistaken for one of them.
    for (HDC dc : old) EXPECT_EQ(GetBkColor(dc), CLR_INVALID) << "a deleted DC stays refused";
    for (HDC dc : fresh) EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, CountersFollowCreationAndDeletion) {
    // The counters cover the whole process, so the test compares against the values at its start
    // and not against zero.
    int dcs = Testing::LiveDcCount(), bitmaps = Testing::LiveBitmapCount();
    int pens = Testing::LivePenCount(), brushes = Testing::LiveBrushCount();
    int fonts = Testing::LiveFontCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateBitmap(4, 4, 1, 1, nullptr);
    HPEN p = CreatePen(PS_SOLID, 1, 0);
    HBRUSH br = CreateSolidBrush(0);
    HFONT f = CreateFontW(16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"System");
    EXPECT_EQ(Testing::LiveDcCount(), dcs + 1);
    EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps + 1);
    EXPECT_EQ(Testing::LivePenCount(), pens + 1);
    EXPECT_EQ(Testing::LiveBrushCount(), brushes + 1);
    EXPECT_EQ(Testing::LiveFontCount(), fonts + 1);
    // Stock and system colour objects are not counted and never go away.
    GetStockObject(NULL_BRUSH);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // Deleting a system colour brush reports success but has no effect: the next request returns
    // the same handle and the count stays put.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(Testing::LiveBrushCount(), brushes + 1);
    DeleteDC(dc);
    DeleteObject(b);
    DeleteObject(p);
    DeleteObject(br);
    DeleteObject(f);
    EXPECT_EQ(Testing::LiveDcCount(), dcs);
    EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps);
    EXPECT_EQ(Testing::LivePenCount(), pens);
    EXPECT_EQ(Testing::LiveBrushCount(), brushes);
    EXPECT_EQ(Testing::LiveFontCount(), fonts);
}

TEST(GdiObjects, ImpossibleBitmapsAreRefused) {
    // In turn: no width, a negative height, 100000 x 100000 pixels (40,000,000,000 bytes at 32
    // bits each), two planes, and a depth of 7 bits. Only a nonzero error code is required, not a
    // particular one.
    for (auto [w, h, planes, bits] : std::vector<std::tuple<int, int, UINT, UINT>>{
             {0, 4, 1, 32}, {4, -1, 1, 32}, {100000, 100000, 1, 32}, {4, 4, 2, 1}, {4, 4, 1, 7}}) {
        SetLastError(0);
        EXPECT_EQ(CreateBitmap(w, h, planes, bits, nullptr), nullptr);
        EXPECT_NE(GetLastError(), 0u);
    }
}

TEST(GdiShapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(5, 5, std::vector<COLORREF>(25, 0x111111));
    HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
    HBRUSH brush = CreateSolidBrush(0x00FF00);
    HGDIOBJ oldPen = SelectObject(c.dc, pen), oldBrush = SelectObject(c.dc, brush);
    // Right and bottom are exclusive: the outline runs along rows and columns 0 and 3, the fill
    // covers 1 and 2, and row and column 4 keep the old colour.
    ASSERT_TRUE(Rectangle(c.dc, 0, 0, 4, 4));
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const COLORREF R = 0x0000FF, G = 0x00FF00, K = 0x111111;
    EXPECT_EQ(c.Pixels(5, 5),
              (std::vector<COLORREF>{R, R, R, R, K, R, G, G, R, K, R, G, G, R, K, R, R, R, R, K, K, K, K, K, K}));
    // A null pen fills one pixel less each way.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    HBRUSH blue = CreateSolidBrush(0xFF0000);
    SelectObject(c.dc, blue);
    // Covers 1 to 3 in each direction. Position 4, where a real pen would have drawn the right and
    // bottom outline, is left as it was.
    ASSERT_TRUE(Rectangle(c.dc, 1, 1, 5, 5));
    EXPECT_EQ(GetPixel(c.dc, 3, 3), 0xFF0000u);
    EXPECT_EQ(GetPixel(c.dc, 4, 4), K);
    // The null brush leaves the inside alone.
    SelectObject(c.dc, pen);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    ASSERT_TRUE(Rectangle(c.dc, 0, 0, 5, 5));
    // Still the blue from the rectangle before, which shows that the inside was not filled.
    EXPECT_EQ(GetPixel(c.dc, 2, 2), 0xFF0000u);
    EXPECT_EQ(GetPixel(c.dc, 4, 4), R);
    // The DC gets its first pen and brush back before the test's own are deleted, so it no longer
    // refers to them.
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(blue);
}

TEST(GdiShapes, FillRectAcceptsBrushesAndSystemColourIndexes) {
    Canvas c(3, 1);
    HBRUSH b = CreateSolidBrush(0x010203);
    RECT r{0, 0, 2, 1};
    EXPECT_EQ(FillRect(c.dc, &r, b), 1);
    EXPECT_EQ(c.Pixels(3, 1), (std::vector<COLORREF>{0x010203, 0x010203, 0}));
    RECT all{0, 0, 3, 1};
    // The Windows convention allows a system colour index plus one in place of a brush handle; the
    // one is added so that index 0 does not look like a null handle.
    EXPECT_EQ(FillRect(c.dc, &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1))), 1);
    EXPECT_EQ(GetPixel(c.dc, 2, 0), GetSysColor(COLOR_BTNFACE));
    DeleteObject(b);
    EXPECT_EQ(FillRect(c.dc, &all, b), 0);  // deleted brush
}

TEST(GdiShapes, FocusRectangleDrawnTwiceLeavesNoTrace) {
    std::vector<COLORREF> start(36, 0x336699);
    Canvas c(6, 6, start);
    RECT r{0, 0, 6, 6};
    ASSERT_TRUE(DrawFocusRect(c.dc, &r));
    // Without this check a DrawFocusRect that draws nothing would pass, since the picture would
    // also be unchanged at the end.
    EXPECT_NE(c.Pixels(6, 6), start);
    EXPECT_EQ(GetPixel(c.dc, 3, 3), 0x336699u);
    // The frame is drawn by inverting pixels, so the same call a second time restores the old
    // colours.
    ASSERT_TRUE(DrawFocusRect(c.dc, &r));
    EXPECT_EQ(c.Pixels(6, 6), start);
}

// A window framebuffer standing in for the window system.
detail::Surface gFrame;
// Set to false by a test to make Resolve report that the window is gone.
bool gWindowAlive = true;
// Called by the GDI to find where a window DC draws. It ignores the window handle, so any window
// leads to gFrame. The origin places DC position (0, 0) at frame (2, 1), and the clip is in frame
// coordinates with exclusive right and bottom.
bool Resolve(HWND, detail::WindowSurface* ws) {
    if (!gWindowAlive) return false;
    ws->surface = &gFrame;
    ws->origin = POINT{2, 1};
    ws->clip = RECT{2, 1, 6, 4};  // client area 4 x 3 at (2, 1)
    return true;
}

class WindowDc : public ::testing::Test {
protected:
    void SetUp() override {
        gFrame.Resize(8, 6, 0x999999);
        // Cleared after the resize, so a mark found later comes from the test's own drawing.
        gFrame.hasDirty = false;
        gWindowAlive = true;
        // Installed before the DC is made, and the old resolver is kept, because this setting is
        // shared with every other test in the process.
        previous = detail::SetWindowSurfaceResolver(&Resolve);
        dc = detail::CreateWindowDC(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4242)));
        ASSERT_NE(dc, nullptr);
        Testing::ResetBlitLog();
    }
    void TearDown() override {
        // Null when SetUp failed to get a DC or when a test has already released it; googletest
        // runs TearDown in both cases.
        if (dc) detail::ReleaseWindowDC(dc);
        detail::SetWindowSurfaceResolver(previous);  // the window system's own
    }
    // Takes frame coordinates, not DC coordinates. The 8 is the frame width given in SetUp, so (2,
    // 1) is entry 10.
    COLORREF Frame(int x, int y) { return gFrame.pixels[static_cast<std::size_t>(y) * 8 + x]; }
    HDC dc = nullptr;
    detail::WindowSurfaceResolver previous = nullptr;
};

TEST_F(WindowDc, DrawsAtTheOriginClippedToTheClientAreaAndMarksDirty) {
    HBRUSH b = CreateSolidBrush(0x0000FF);
    RECT everything{-10, -10, 100, 100};
    ASSERT_EQ(FillRect(dc, &everything, b), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(Frame(x, y), inside ? 0x0000FFu : 0x999999u) << x << "," << y;
        }
    EXPECT_TRUE(gFrame.hasDirty);
    // The dirty area is in frame coordinates and already clipped: it starts at 2 and ends at 4,
    // not at the edges of the huge rectangle asked for.
    EXPECT_EQ(gFrame.dirty.left, 2);
    EXPECT_EQ(gFrame.dirty.bottom, 4);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x0000FFu);
    // Column 4 of the DC is frame column 6, which exists in the frame but lies past the client
    // area, so it is refused.
    EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);  // outside the client area
    EXPECT_EQ(WindowFromDC(dc), reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4242)));
    DeleteObject(b);
}

TEST_F(WindowDc, BlitsAreLoggedWithTheirRequestedSize) {
    Canvas source(2, 2, {1, 2, 3, 4});
    // Only the 2 x 2 source pixels reach the frame, but the log must hold the 58 x 20 that was
    // asked for.
    ASSERT_TRUE(BitBlt(dc, 0, 0, 58, 20, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Frame(2, 1), 1u);
    // Frame (3, 2) is DC position (1, 1), the last pixel of the source.
    EXPECT_EQ(Frame(3, 2), 4u);
    EXPECT_EQ(Frame(4, 1), 0x999999u);  // past the source's right edge
    ASSERT_TRUE(StretchBlt(dc, 1, 1, 48, 30, source.dc, 0, 0, 2, 2, SRCCOPY));
    ASSERT_TRUE(BitBlt(source.dc, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));  // window as source: not logged
    ASSERT_EQ(Testing::BlitLog().size(), 2u);
    EXPECT_EQ(Testing::BlitLog()[0].width, 58);
    EXPECT_EQ(Testing::BlitLog()[0].height, 20);
    EXPECT_EQ(Testing::BlitLog()[1].width, 48);
    EXPECT_EQ(Testing::BlitLog()[1].height, 30);
}

TEST_F(WindowDc, GoneWindowFailsQuietly) {
    // The DC was made while the window was alive, so drawing has to ask the resolver again and
    // cannot rely on the surface found earlier.
    gWindowAlive = false;
    HBRUSH b = CreateSolidBrush(0x0000FF);
    RECT r{0, 0, 4, 3};
    EXPECT_EQ(FillRect(dc, &r, b), 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(Frame(2, 1), 0x999999u);
    // Releasing works without the window, but only once; the second call finds the handle already
    // gone.
    EXPECT_TRUE(detail::ReleaseWindowDC(dc));
    EXPECT_FALSE(detail::ReleaseWindowDC(dc));
    // Keeps TearDown from releasing the same DC again.
    dc = nullptr;
    DeleteObject(b);
}

TEST(GdiSurfaceDc, DrawsStraightOntoTheSurface) {
    detail::Surface s;
    s.Resize(3, 3, 0);
    s.hasDirty = false;
    // The DC draws into s itself and not into a copy, so s has to outlive it; the DC is deleted
    // before s goes out of scope.
    HDC dc = detail::CreateSurfaceDC(&s);
    ASSERT_NE(dc, nullptr);
    SetPixel(dc, 1, 2, 0x123456);
    // No origin is added here: (1, 2) in a surface 3 wide is entry 2 * 3 + 1 = 7.
    EXPECT_EQ(s.pixels[7], 0x123456u);
    EXPECT_TRUE(s.hasDirty);
    DeleteDC(dc);
}

}  // namespace
