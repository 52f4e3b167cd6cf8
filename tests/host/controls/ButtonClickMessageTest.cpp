// BM_CLICK as Win32 has it: a press and a release of the left button, so the button takes the
// focus (the edit that had it is told it lost it) before its parent hears of the click.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using ControlTesting::Log;

constexpr int kButton = 42;
constexpr int kEdit = 43;

class ButtonClickMessageTest : public ControlFixture {};

TEST_F(ButtonClickMessageTest, TakesTheFocusFromTheEditThenClicks) {
    HWND edit = Make(u"edit", u"", WS_TABSTOP, 10, 10, 100, 22, kEdit);
    HWND button = Make(u"Button", u"OK", WS_TABSTOP | BS_PUSHBUTTON, 10, 40, 80, 25, kButton);
    SetFocus(edit);
    Testing::PumpUntilIdle();
    Log().messages.clear();
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_KILLFOCUS), 1);
    EXPECT_EQ(Log().Count(WM_COMMAND, BN_CLICKED), 1);
    std::vector<WORD> order;
    for (const auto& m : Log().messages)
        if (m.message == WM_COMMAND) order.push_back(HIWORD(m.wParam));
    EXPECT_EQ(order, (std::vector<WORD>{EN_KILLFOCUS, BN_CLICKED}));
}

TEST_F(ButtonClickMessageTest, ADisabledButtonKeepsTheFocusWhereItWas) {
    HWND edit = Make(u"edit", u"", WS_TABSTOP, 10, 10, 100, 22, kEdit);
    HWND button = Make(u"Button", u"OK", WS_TABSTOP | BS_PUSHBUTTON, 10, 40, 80, 25, kButton);
    EnableWindow(button, 0);
    SetFocus(edit);
    Testing::PumpUntilIdle();
    Log().messages.clear();
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Log().Count(WM_COMMAND, BN_CLICKED), 0);
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_KILLFOCUS), 0);
}

}  // namespace
