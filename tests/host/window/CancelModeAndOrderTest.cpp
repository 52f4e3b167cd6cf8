// What Win32 does and the host now does alike: a move is told before a size, a window being
// disabled is told to cancel what it has going, WM_CANCELMODE ends menus and capture, and
// enabling repaints nothing by itself.
#include "tests/host/WindowTestSupport.h"

#include "platform/window/Menu.h"

using namespace Host;
using namespace WindowTest;

namespace {

// Changes windows through the Win32-style calls and reads from the message log what they were
// told, and in which order. The tests first pump until idle and, where they read the log, clear
// it, so that messages from creating the windows do not count. Focus, capture and open menus are
// shared between windows, so those tests also ask the host for that state directly.
class CancelModeAndOrderTest : public HostWindowTest {};

const std::vector<UINT> kMoveAndSize = {WM_MOVE, WM_SIZE};

TEST_F(CancelModeAndOrderTest, AMoveAndSizeTellsTheMoveFirstForTopLevelAndChildWindows) {
    HWND top = TopLevel();
    HWND child = Child(top, 5, 5, 40, 30);
    Testing::PumpUntilIdle();
    Log().clear();
    RECT r{};
    GetWindowRect(top, &r);
    // Position and size both change, since a call that changed one alone could not show the order.
    // SWP_NOZORDER makes the null insert-after window be ignored.
    ASSERT_TRUE(SetWindowPos(top, nullptr, r.left + 10, r.top + 10, r.right - r.left + 20, r.bottom - r.top + 20,
                             SWP_NOZORDER));
    EXPECT_EQ(MessagesOf(top, {WM_MOVE, WM_SIZE}), kMoveAndSize);
    ASSERT_TRUE(MoveWindow(child, 12, 14, 50, 20, 1));
    EXPECT_EQ(MessagesOf(child, {WM_MOVE, WM_SIZE}), kMoveAndSize);
    const Logged* size = Last(child, WM_SIZE);
    ASSERT_NE(size, nullptr);
    // WM_SIZE packs the client size, width in the low word and height in the high word. The
    // child's 50 x 20 arrives whole.
    EXPECT_EQ(LOWORD(size->lParam), 50);
    EXPECT_EQ(HIWORD(size->lParam), 20);
}

TEST_F(CancelModeAndOrderTest, DisablingSendsCancelModeBeforeLosingTheFocusAndEnable) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    ASSERT_EQ(GetFocus(), top);
    Log().clear();
    EnableWindow(top, 0);
    const std::vector<UINT> expected = {WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE};
    EXPECT_EQ(MessagesOf(top, {WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}), expected);
    Log().clear();
    EnableWindow(top, 1);
    // WM_CANCELMODE is in the filter to show that enabling does not send it.
    EXPECT_EQ(MessagesOf(top, {WM_CANCELMODE, WM_ENABLE}), std::vector<UINT>{WM_ENABLE});
}

TEST_F(CancelModeAndOrderTest, EnablingAndDisablingRepaintNothingOfAPlainWindow) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    Log().clear();
    EnableWindow(top, 0);
    Testing::PumpUntilIdle();
    EnableWindow(top, 1);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_PAINT), 0);
    EXPECT_EQ(Count(top, WM_ERASEBKGND), 0);
}

TEST_F(CancelModeAndOrderTest, CancelModeThroughTheDefaultEndsTheMenuAndTheCapture) {
    HWND top = TopLevel();
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 40, u"&Esci");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), u"&File");
    ASSERT_TRUE(SetMenu(top, bar));
    Testing::PumpUntilIdle();
    // Same as Alt+F: the letter picks the bar item whose mnemonic is the F of &File.
    SendMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(top));
    // Taken after the menu has opened, so that one WM_CANCELMODE finds both going.
    SetCapture(top);
    Log().clear();
    SendMessageW(top, WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Testing::MenuIsOpen(top));
    EXPECT_EQ(Count(top, WM_EXITMENULOOP), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE, 0u);
}

TEST_F(CancelModeAndOrderTest, CancelModeOfAChildLeavesTheCaptureOfAnotherWindow) {
    HWND top = TopLevel();
    HWND child = Child(top, 0, 0, 20, 20);
    Testing::PumpUntilIdle();
    SetCapture(top);
    // The child does not hold the capture, so its default handling must not release it for the
    // parent.
    SendMessageW(child, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), top);
    SendMessageW(top, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
