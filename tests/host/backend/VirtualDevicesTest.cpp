// The host without SDL: every device is the virtual one, and text still measures and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/Devices.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Sound.h"
#include "platform/window/Window.h"

using namespace Host;

namespace {

// Checks a build without the SDL backend: the device lookups answer with virtual devices even
// after a real one is asked for, and the GDI text calls still measure and draw. The text tests
// share a fixture holding one memory DC, one bitmap and one font. Use has to run before any
// measuring or drawing, because it creates all three, and TearDown releases them. The
// parameterized cases fix how a requested font height turns into cell height and character width.
TEST(DevicesWithoutSdl, EveryDeviceIsVirtualEvenWhenSdlIsAskedFor) {
    EXPECT_EQ(detail::SdlBackend(), nullptr);
    ASSERT_TRUE(InitDisplay());
    EXPECT_STREQ(DisplayName(), "virtual");
    Testing::RecordSounds(false);  // asks for the SDL audio device, which this build has not got
    EXPECT_STREQ(detail::Audio().Name(), "virtual");
    EXPECT_STREQ(detail::Joysticks().Name(), "virtual");
    EXPECT_STREQ(detail::Fonts().Name(), "virtual");
    EXPECT_STREQ(detail::Pictures().Name(), "virtual");
    Testing::ResetSound();
}

// A memory DC with a white bitmap and the font of the given height selected.
class VirtualText : public ::testing::Test {
protected:
    // Meant to be called once per test: a second call would overwrite the handles, and TearDown
    // deletes only the ones held last.
    void Use(int height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(200, 40, 1, 32, nullptr);
        SelectObject(dc, bitmap);
        RECT all{0, 0, 200, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        LOGFONTW description{};
        description.lfHeight = height;
        font = CreateFontIndirectW(&description);
        SelectObject(dc, font);
    }
    void TearDown() override {
        // The DC goes first, because a bitmap or font must not be deleted while it is still
        // selected into a live DC.
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(font);
    }
    // Whitens the bitmap first, so the results of two calls can be compared whatever was drawn
    // before. Returns 200 * 40 = 8000 colours row by row, with pixel (x, y) at index y * 200 + x.
    std::vector<COLORREF> Drawn(const std::u16string& text) {
        RECT all{0, 0, 200, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) pixels.push_back(GetPixel(dc, x, y));
        return pixels;
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
};

struct CellCase {
    const char* name;
    int height;  // LOGFONTW's
    int cell;
    int widthOfAbc;
};
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class VirtualTextCells : public VirtualText, public ::testing::WithParamInterface<CellCase> {};

TEST_P(VirtualTextCells, ACharacterIsHalfACellWide) {
    const CellCase& c = GetParam();
    Use(c.height);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, c.cell);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, c.cell);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"abc", 3, &size));
    EXPECT_EQ(size.cx, c.widthOfAbc);
    EXPECT_EQ(size.cy, c.cell);
}

// A positive height is the cell itself, a negative one counts by its magnitude, and 0 picks a
// default of 16. So -12 gives a cell of 12 and "abc" is 3 * 6 = 18 wide. For height 1 the half
// cell does not shrink to 0: each character keeps one pixel, hence 3.
INSTANTIATE_TEST_SUITE_P(Gdi, VirtualTextCells,
                         ::testing::Values(CellCase{"GameFont", 16, 16, 24}, CellCase{"CharacterHeight", -12, 12, 18},
                                           CellCase{"DefaultHeight", 0, 16, 24}, CellCase{"Tiny", 1, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualText, DifferentTextDrawsDifferentlyAndSpacesDrawNothing) {
    Use(16);
    const std::vector<COLORREF> blank = Drawn(u"");
    EXPECT_EQ(Drawn(u"   "), blank);
    EXPECT_NE(Drawn(u"ab"), blank);
    EXPECT_NE(Drawn(u"ab"), Drawn(u"**"));
    EXPECT_EQ(Drawn(u"ab"), Drawn(u"ab"));
}

}  // namespace
