// The default erase inside BeginPaint covers only the area being painted, as Win32's paint DC
// is clipped to it: a child moved away from a corner of its parent leaves the rest alone.
#include "tests/host/WindowTestSupport.h"

using namespace Host;
using namespace WindowTest;

namespace {

constexpr const char16_t* kGreyClass = u"GreyBackground";

class EraseAreaTest : public HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        WNDCLASSW wc;
        wc.lpfnWndProc = &LoggingProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kGreyClass;
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
};

TEST_F(EraseAreaTest, OnlyTheInvalidAreaIsErased) {
    HWND top = CreateWindowExW(0, kGreyClass, u"", WS_CAPTION | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(top, nullptr);
    Testing::PumpUntilIdle();
    // The program paints its own colour over the whole client area.
    HDC dc = GetDC(top);
    RECT client{};
    GetClientRect(top, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &client, red);
    ReleaseDC(top, dc);
    DeleteObject(red);
    RECT corner{0, 0, 10, 10};
    InvalidateRect(top, &corner, 1);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::WindowPixel(top, 5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Testing::WindowPixel(top, 15, 5), RGB(255, 0, 0));
    EXPECT_EQ(Testing::WindowPixel(top, 50, 50), RGB(255, 0, 0));
}

TEST_F(EraseAreaTest, AnEraseSentByTheProgramCoversTheWholeClientArea) {
    HWND top = CreateWindowExW(0, kGreyClass, u"", WS_CAPTION | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                               nullptr);
    Testing::PumpUntilIdle();
    HDC dc = GetDC(top);
    RECT client{};
    GetClientRect(top, &client);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &client, red);
    EXPECT_EQ(SendMessageW(top, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(top, dc);
    DeleteObject(red);
    EXPECT_EQ(Testing::WindowPixel(top, 50, 50), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
