// Bitmaps packed while nobody draws from them: they read back and draw the same, and take
// writes as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BitmapPixels.h"
#include "platform/gdi/Gdi.h"

using namespace Host;

namespace {

constexpr int kW = 320;
constexpr int kH = 256;

// Distinct colours for distinct k below 2^24: an odd multiplier is a bijection modulo 2^24.
COLORREF ColourOf(std::uint32_t k) { return (k * 0x9E3779B1u) & 0xFFFFFFu; }

std::vector<COLORREF> Picture(int colours) {
    std::vector<COLORREF> out(static_cast<std::size_t>(kW) * kH);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ColourOf(static_cast<std::uint32_t>(i % colours));
    return out;
}

HBITMAP BitmapOf(const std::vector<COLORREF>& pixels) {
    std::vector<unsigned char> rows;
    for (COLORREF c : pixels) {
        rows.push_back(GetBValue(c));
        rows.push_back(GetGValue(c));
        rows.push_back(GetRValue(c));
        rows.push_back(0);
    }
    return CreateBitmap(kW, kH, 1, 32, rows.data());
}

std::vector<COLORREF> Read(HBITMAP bitmap) { return TestCommon::BitmapPixels(bitmap, kW, kH); }

// One whole bitmap copied onto another through two DCs.
void CopyWhole(HBITMAP source, HBITMAP target) {
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, target);
    BitBlt(to, 0, 0, kW, kH, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
}

// The bitmap drawn whole into a new one: the path a background takes to the screen.
std::vector<COLORREF> DrawnCopy(HBITMAP bitmap) {
    HBITMAP target = CreateBitmap(kW, kH, 1, 32, nullptr);
    CopyWhole(bitmap, target);
    std::vector<COLORREF> out = Read(target);
    DeleteObject(target);
    return out;
}

struct PackCase {
    const char* name;
    int colours;
    bool packs;
};
void PrintTo(const PackCase& c, std::ostream* out) { *out << c.name; }

class PackedBitmaps : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedBitmaps, DrawAndTakeWritesAsBefore) {
    const PackCase& c = GetParam();
    const std::vector<COLORREF> picture = Picture(c.colours);
    HBITMAP bitmap = BitmapOf(picture);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PackBitmap(bitmap), c.packs);
    EXPECT_EQ(DrawnCopy(bitmap), picture);

    // Packed again, then written: one pixel changes, the rest stay.
    EXPECT_EQ(PackBitmap(bitmap), c.packs);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 5, 3, RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    std::vector<COLORREF> written = picture;
    written[3 * kW + 5] = RGB(1, 2, 3);
    EXPECT_EQ(Read(bitmap), written);

    // Packed, drawn from, written and packed again (one colour more: as many as fit no longer
    // pack): the written pixel comes back, not the picture of before.
    PackBitmap(bitmap);
    EXPECT_EQ(DrawnCopy(bitmap), written);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    SetPixel(dc, 6, 3, RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    written[3 * kW + 6] = RGB(1, 2, 3);
    PackBitmap(bitmap);
    EXPECT_EQ(DrawnCopy(bitmap), written);

    // Packed, then covered whole by a copy: it holds what was copied, packed again too.
    const std::vector<COLORREF> other = Picture(3);
    HBITMAP source = BitmapOf(other);
    PackBitmap(bitmap);
    CopyWhole(source, bitmap);
    EXPECT_EQ(Read(bitmap), other);
    DeleteObject(source);  // the copy shared its pixels until now
    EXPECT_TRUE(PackBitmap(bitmap));
    EXPECT_EQ(DrawnCopy(bitmap), other);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Gdi, PackedBitmaps,
                         ::testing::Values(PackCase{"OneColour", 1, true}, PackCase{"Some", 300, true},
                                           PackCase{"AsManyAsFit", 65536, true}, PackCase{"OneTooMany", 65537, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackedBitmapsRefused, BitmapsInADcMasksAndOtherObjects) {
    HBITMAP held = BitmapOf(Picture(2));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, held);
    EXPECT_FALSE(PackBitmap(held));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(PackBitmap(held));
    DeleteObject(held);

    HBITMAP mask = CreateBitmap(kW, kH, 1, 1, nullptr);
    EXPECT_FALSE(PackBitmap(mask));
    DeleteObject(mask);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_FALSE(PackBitmap(reinterpret_cast<HBITMAP>(brush)));
    DeleteObject(brush);
    EXPECT_FALSE(PackBitmap(nullptr));
}

}  // namespace
