// Where the software GDI follows Win32 at the edges: how deep a compatible bitmap is, a
// rectangle filled with its edges the wrong way round, and the extent of no text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

using namespace Host;

namespace {

// Checks the depth of compatible bitmaps, fills of reversed rectangles and the measuring of empty
// text, reading results back with GetObjectW and GetPixel. The tests that draw or measure select
// their own objects into memory DCs and put the earlier ones back before deleting, since GDI
// objects should not be deleted while a DC holds them. A fresh memory DC holds a one-pixel
// monochrome bitmap, which several expectations rest on. BitsOf gives -1 for a null bitmap or a
// failed query, a depth that no case expects.
int BitsOf(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return -1;
    return info.bmBitsPixel;
}

// The record starts zeroed, so a failed query gives 0 x 0, which matches no expected size.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

struct DepthCase {
    const char* name;
    UINT held;  // bits of the bitmap the memory DC holds; 0: none, as made
    int width;
    int expectedBits;
    SIZE expectedSize;
};
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class CompatibleBitmapDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(CompatibleBitmapDepth, FollowsTheBitmapTheMemoryDcHolds) {
    const DepthCase& c = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    // A 3 x 3 bitmap differs from the sizes expected below, so a result that copied its size as
    // well as its depth would be noticed.
    HBITMAP held = c.held != 0 ? CreateBitmap(3, 3, 1, c.held, nullptr) : nullptr;
    HGDIOBJ initial = held != nullptr ? SelectObject(dc, held) : nullptr;
    HBITMAP made = CreateCompatibleBitmap(dc, c.width, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(BitsOf(made), c.expectedBits);
    EXPECT_EQ(SizeOf(made).cx, c.expectedSize.cx);
    EXPECT_EQ(SizeOf(made).cy, c.expectedSize.cy);
    // This bitmap was never selected, so it can go before the DC is restored.
    DeleteObject(made);
    // Without a held bitmap nothing was selected and there is no earlier object to put back.
    if (held != nullptr) {
        SelectObject(dc, initial);
        DeleteObject(held);
    }
    DeleteDC(dc);
}

// The depth comes from the bitmap in the DC: 32 bits give 32, and 1 bit or the bitmap of a fresh
// DC gives 1. A width of 0 overrides both depth and height, so 0 x 4 in a 32-bit DC becomes 1 x 1
// with 1 bit.
INSTANTIATE_TEST_SUITE_P(Gdi, CompatibleBitmapDepth,
                         ::testing::Values(DepthCase{"freshDcMakesAMask", 0, 7, 1, {7, 4}},
                                           DepthCase{"dcHoldingColourMakesColour", 32, 7, 32, {7, 4}},
                                           DepthCase{"dcHoldingAMaskMakesAMask", 1, 7, 1, {7, 4}},
                                           DepthCase{"noWidthMakesOneMonoPixel", 32, 0, 1, {1, 1}}),
                         [](const ::testing::TestParamInfo<DepthCase>& i) { return std::string(i.param.name); });

TEST(CompatibleBitmap, TheScreenMakesColour) {
    // A null DC gives 32 bits here, where a fresh memory DC gives 1.
    HBITMAP made = CreateCompatibleBitmap(nullptr, 5, 5);
    EXPECT_EQ(BitsOf(made), 32);
    DeleteObject(made);
}

TEST(CompatibleBitmap, AMaskFromAFreshDcTakesAColourPictureAsMonochrome) {
    // What a mask is for: colour copied into it becomes black and white.
    HDC source = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(2, 1, 1, 32, nullptr);
    HGDIOBJ oldPicture = SelectObject(source, picture);
    SetPixel(source, 0, 0, RGB(0, 0, 0));
    SetPixel(source, 1, 0, RGB(200, 10, 10));
    HDC maskDc = CreateCompatibleDC(nullptr);
    // The DC is fresh, so this bitmap has one bit per pixel and the copy below must convert.
    HBITMAP mask = CreateCompatibleBitmap(maskDc, 2, 1);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    // The source's background colour decides the conversion: pixels equal to it turn white, all
    // others black. So the black pixel comes out white and RGB(200, 10, 10) black, the reverse of
    // what brightness would give.
    SetBkColor(source, RGB(0, 0, 0));
    ASSERT_TRUE(BitBlt(maskDc, 0, 0, 2, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
    SelectObject(maskDc, oldMask);
    SelectObject(source, oldPicture);
    DeleteObject(mask);
    DeleteObject(picture);
    DeleteDC(maskDc);
    DeleteDC(source);
}

struct FillCase {
    const char* name;
    RECT rect;
    // Listed row by row and from left to right, the order in which the test scans the canvas.
    std::vector<POINT> filled;  // on a 6 x 6 canvas
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class InvertedFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(InvertedFill, FillsFromTheSmallerEdgePlusOneThroughTheLarger) {
    const FillCase& c = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(6, 6, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_EQ(FillRect(dc, &c.rect, brush), 1);
    std::vector<POINT> filled;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (GetPixel(dc, x, y) == RGB(255, 0, 0)) filled.push_back(POINT{x, y});
    // Fatal on purpose: the loop below indexes both lists by the same number and would run past
    // the shorter one.
    ASSERT_EQ(filled.size(), c.filled.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
        EXPECT_EQ(filled[i].x, c.filled[i].x) << i;
        EXPECT_EQ(filled[i].y, c.filled[i].y) << i;
    }
    // FillRect takes the brush as an argument and it is never selected, so it needs no restoring
    // first.
    DeleteObject(brush);
    SelectObject(dc, initial);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// In order, the left edge is filled and the right is not: 0 to 2 gives columns 0 and 1. Reversed,
// 3 to 1 gives columns 2 and 3, the smaller edge plus one through the larger, and rows follow the
// same rule: 3 to 1 gives rows 2 and 3. Equal edges, as in 3 to 3, leave nothing to fill.
INSTANTIATE_TEST_SUITE_P(Gdi, InvertedFill,
                         ::testing::Values(FillCase{"rightToLeft", {3, 1, 1, 2}, {{2, 1}, {3, 1}}},
                                           FillCase{"bottomToTop", {4, 3, 5, 1}, {{4, 2}, {4, 3}}},
                                           FillCase{"bothWays", {2, 2, 1, 1}, {{2, 2}}},
                                           FillCase{"emptyStaysEmpty", {3, 3, 3, 5}, {}},
                                           FillCase{"inOrder", {0, 4, 2, 5}, {{0, 4}, {1, 4}}}),
                         [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST(TextExtent, NoTextHasNoWidthAndNoHeight) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, u"Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Starting from -1 shows that the call really writes its result, zeros included.
    SIZE size{-1, -1};
    // A real letter is measured first, so the zeros below cannot come from a font that measures
    // nothing.
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"W", 1, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    // A count of 0 measures nothing of "W", while -1 takes the length from the terminator, which
    // in an empty string comes at once.
    for (int count : {0, -1}) {
        size = SIZE{-1, -1};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, count == 0 ? u"W" : u"", count, &size)) << count;
        EXPECT_EQ(size.cx, 0) << count;
        EXPECT_EQ(size.cy, 0) << count;
    }
    // Font and bitmap leave the DC before they are deleted, and the DC itself goes last.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, initial);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
