// What reaches the display when a window's content changes: places drawn far apart are sent on
// their own, near ones together, and the presented frame shows every change.
#include <vector>

#include "tests/host/WindowTestSupport.h"

using namespace Host;

namespace {

struct PresentCase {
    const char* name;
    std::vector<RECT> drawn;     // client coordinates
    std::vector<RECT> expected;  // presented-frame coordinates (no menu bar: the same)
};

void PrintTo(const PresentCase& c, std::ostream* out) { *out << c.name; }

// Two opposite corners, then more small places apart than are kept one by one.
std::vector<RECT> Scattered() {
    std::vector<RECT> out{{0, 0, 2, 2}, {390, 290, 392, 292}};
    for (int i = 0; i < 18; ++i) out.push_back(RECT{30 + i * 20, 100 + (i % 2) * 50, 32 + i * 20, 102 + (i % 2) * 50});
    return out;
}

class Presenting : public WindowTest::HostWindowTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(Presenting, SendsTheDrawnPlacesAndShowsThem) {
    const PresentCase& c = GetParam();
    HWND window = TopLevel(400, 300);
    ASSERT_NE(window, nullptr);
    Testing::PumpUntilIdle();
    Testing::LastPresentedAreas(window);  // whatever the first paint left
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(0x0000FF);
    for (const RECT& r : c.drawn) FillRect(dc, &r, red);
    ReleaseDC(window, dc);
    DeleteObject(red);

    const std::vector<RECT> areas = Testing::LastPresentedAreas(window);
    ASSERT_EQ(areas.size(), c.expected.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].left, c.expected[i].left) << i;
        EXPECT_EQ(areas[i].top, c.expected[i].top) << i;
        EXPECT_EQ(areas[i].right, c.expected[i].right) << i;
        EXPECT_EQ(areas[i].bottom, c.expected[i].bottom) << i;
    }
    for (const RECT& r : c.drawn) {
        EXPECT_EQ(Testing::PresentedPixel(window, r.left, r.top), 0x0000FFu);
        EXPECT_EQ(Testing::PresentedPixel(window, r.right - 1, r.bottom - 1), 0x0000FFu);
    }
    // Nothing more to send until something else is drawn.
    EXPECT_EQ(Testing::LastPresentedAreas(window).size(), areas.size());
}

INSTANTIATE_TEST_SUITE_P(
    Host, Presenting,
    ::testing::Values(
        PresentCase{"FarApart", {{0, 0, 10, 10}, {380, 280, 390, 290}}, {{0, 0, 10, 10}, {380, 280, 390, 290}}},
        PresentCase{"Near", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 30, 10}}},
        PresentCase{"BridgedByALaterOne", {{0, 0, 10, 10}, {100, 0, 110, 10}, {5, 0, 105, 4}}, {{0, 0, 110, 10}}},
        PresentCase{"TooManyPlaces", Scattered(), {{0, 0, 392, 292}}}),
    [](const auto& info) { return std::string(info.param.name); });

class PresentingAll : public WindowTest::HostWindowTest {};

TEST_F(PresentingAll, AWholeRepaintSendsOneArea) {
    HWND window = TopLevel(400, 300);
    Testing::PumpUntilIdle();
    Testing::LastPresentedAreas(window);
    InvalidateRect(window, nullptr, true);
    Testing::PumpUntilIdle();
    const std::vector<RECT> areas = Testing::LastPresentedAreas(window);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].right, 400);
    EXPECT_EQ(areas[0].bottom, 300);
}

}  // namespace
