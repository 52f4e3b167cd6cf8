// Which window a new top-level window is a dialog of, as the display is told (on Wayland the
// compositor keeps the dialog over that window): an owned window its owner, a dialog frame
// without an owner (the name form) the main window, and nothing for the others.
#include "tests/host/WindowTestSupport.h"

using namespace Host;
using WindowTest::HostWindowTest;

namespace {

class DisplayDialog : public HostWindowTest {
protected:
    HWND Make(DWORD exStyle, HWND owner) {
        const DWORD style = WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        return CreateWindowExW(exStyle, WindowTest::kClass, u"Dialogo", style, 10, 10, 120, 80, owner, nullptr, nullptr,
                               nullptr);
    }
};

TEST_F(DisplayDialog, DialogsNameTheWindowTheyBelongTo) {
    ScaleNextMainWindow(1, false);
    HWND main = TopLevel();
    HWND other = TopLevel(100, 50, true, u"Altra");  // a second main-like window, no dialog
    struct Case {
        const char* name;
        DWORD exStyle;
        HWND owner;
        HWND expected;
    };
    const Case cases[] = {
        {"an owned window: its owner", 0, other, other},
        {"an owned dialog frame: its owner", WS_EX_DLGMODALFRAME, other, other},
        {"a dialog frame without an owner: the main window", WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, nullptr, main},
        {"a plain window without an owner: none", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = Make(c.exStyle, c.owner);
        ASSERT_NE(w, nullptr);
        Testing::PumpUntilIdle();
        EXPECT_EQ(Testing::DisplayDialogOf(w), c.expected);
        DestroyWindow(w);
    }
    EXPECT_EQ(Testing::DisplayDialogOf(main), nullptr);
    EXPECT_EQ(Testing::DisplayDialogOf(other), nullptr);
}

TEST_F(DisplayDialog, WithoutAMainWindowADialogFrameBelongsToNone) {
    HWND w = Make(WS_EX_DLGMODALFRAME, nullptr);
    ASSERT_NE(w, nullptr);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::DisplayDialogOf(w), nullptr);
}

}  // namespace
