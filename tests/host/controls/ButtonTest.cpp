// The "Button" control on the virtual display: clicks by mouse and keyboard, owner drawing,
// the look of its states.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using ControlTesting::Log;
using ControlTesting::Received;

// Drives a button with simulated mouse and keyboard input and with direct messages, then checks
// what its parent was told, the state the button reports and the pixels it shows. The fixture
// creates the button as a child of the test parent, and its helpers read results back from the
// shared message log. After simulated input a test pumps the queue until idle before it reads that
// log. Through the log's callback and colour fields a test can also play the parent's part: paint
// an owner-drawn button, supply its colours or destroy it in the middle of a click.
constexpr int kId = 42;

class ButtonTest : public ControlFixture {
protected:
    // The button is 80 by 25 pixels, so the point (40, 12) used by the tests is its middle and x =
    // 200 is well outside.
    HWND Button(DWORD style = BS_PUSHBUTTON, const char16_t* text = u"OK") {
        HWND b = Make(u"Button", text, WS_TABSTOP | style, 20, 20, 80, 25, kId);
        // The fatal ASSERT_ macros work only in functions returning void, so a failed creation is
        // recorded here and the null handle still goes back to the test.
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Matches on message and notification code, not on the control id, so a click on a second
    // button would be counted as well.
    int Clicks() const { return Log().Count(WM_COMMAND, BN_CLICKED); }
    static void Focus(HWND w) {
        SetFocus(w);
        Testing::PumpUntilIdle();
    }
    // The last owner-draw request.
    static const Received* LastDraw() {
        // Searches from the newest message back, since a button asks to be drawn again whenever
        // its state changes. Returns null when there was no request. The pointer leads into the
        // log itself, so read it before further input adds messages.
        for (auto it = Log().messages.rbegin(); it != Log().messages.rend(); ++it)
            if (it->message == WM_DRAWITEM) return &*it;
        return nullptr;
    }
};

TEST_F(ButtonTest, MouseClickReachesTheParentAsACommand) {
    HWND b = Button();
    Testing::Click(b, 40, 12);
    Testing::PumpUntilIdle();
    ASSERT_EQ(Clicks(), 1);
    for (const Received& r : Log().messages)
        if (r.message == WM_COMMAND) {
            // The id sits in the low word and the notification code in the high word. BN_CLICKED
            // is 0, so the whole value is 42 here.
            EXPECT_EQ(r.wParam, MAKEWPARAM(kId, BN_CLICKED));
            EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(b));
        }
    EXPECT_EQ(GetFocus(), b);
    // The press captures the mouse, and the release has to give it back, or later mouse input
    // would still go to this button.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, ReleasingOutsideIsNoClickAndComingBackIs) {
    HWND b = Button();
    Testing::MouseDown(b, 40, 12);
    // The move leaves the button while the left button is held. Where the release happens decides,
    // so this press ends without a click.
    Testing::MouseMove(b, 200, 12);
    Testing::MouseUp(b, 200, 12);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 0);
    // The same way out, but the pointer is back inside at x = 41 before the release, so this press
    // does count.
    Testing::MouseDown(b, 40, 12);
    Testing::MouseMove(b, 200, 12);
    Testing::MouseMove(b, 41, 12);
    Testing::MouseUp(b, 41, 12);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndEnterAtOnce) {
    HWND b = Button();
    Focus(b);
    // Space works like a mouse button: going down only pushes the button in, and the click waits
    // for the key to come up.
    Testing::KeyDown(VK_SPACE);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Testing::KeyUp(VK_SPACE);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Enter has no pushed phase to wait for; the one press takes the count from 1 to 2.
    Testing::PressKey(VK_RETURN);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 2);
    // Other keys do nothing.
    Testing::PressKey('A');
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ButtonTest, SpaceReleasedAfterTheFocusMovedIsNoClick) {
    HWND b = Button();
    HWND other = Make(u"Button", u"Other", WS_TABSTOP, 120, 20, 80, 25, kId + 1);
    Focus(b);
    Testing::KeyDown(VK_SPACE);
    Testing::PumpUntilIdle();
    // Losing the focus has to cancel the pending press. The key then comes up at the other button,
    // which never saw it go down, so neither of them may click.
    Focus(other);
    Testing::KeyUp(VK_SPACE);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonTest, DisabledButtonIsNeverClicked) {
    HWND b = Button();
    EnableWindow(b, 0);
    Testing::PumpUntilIdle();
    Testing::Click(b, 40, 12);
    Testing::PressKey(VK_SPACE);
    Testing::PressKey(VK_RETURN);
    Testing::PumpUntilIdle();
    // BM_CLICK does not pass through the input queue, so the button itself has to refuse it while
    // disabled.
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks(), 0);
    // The same message counts once the button is enabled again, which shows that the disabled
    // state was what held it back.
    EnableWindow(b, 1);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, DisabledLookIsGreyText) {
    HWND b = Button(BS_PUSHBUTTON, u"MMMM");
    auto enabledInk = InkBox(b, Dark, 3);
    // Without dark ink in the enabled look, finding none after disabling would prove nothing.
    ASSERT_FALSE(enabledInk.Empty());
    EnableWindow(b, 0);
    Testing::PumpUntilIdle();
    EXPECT_TRUE(InkBox(b, Dark, 3).Empty());
    auto grey = InkBox(
        b, [](COLORREF c) { return c == GetSysColor(COLOR_GRAYTEXT); }, 3);
    EXPECT_FALSE(grey.Empty());
}

TEST_F(ButtonTest, PressedAndFocusedLookDiffer) {
    HWND b = Button(BS_PUSHBUTTON, u"");
    // A twin of the same size and with the same empty text. It is never focused or pressed, so it
    // stays the reference for the normal look.
    HWND other = Make(u"Button", u"", WS_TABSTOP, 120, 20, 80, 25, kId + 1);
    auto normal = Testing::WindowPixels(b);
    EXPECT_EQ(Testing::WindowPixels(other), normal);
    Focus(b);
    auto focused = Testing::WindowPixels(b);
    EXPECT_NE(focused, normal);
    // The focus rectangle runs 3 pixels inside the edge.
    int dotted = 0;
    // Compares 74 pixels of the row, x = 3 to 76, with the twin. A dotted line changes only some
    // of them, so the test asks for more than 10 and not for all.
    for (int x = 3; x < 77; ++x) dotted += Testing::WindowPixel(b, x, 3) != Testing::WindowPixel(other, x, 3);
    EXPECT_GT(dotted, 10);
    Testing::MouseDown(b, 40, 12);
    Testing::PumpUntilIdle();
    EXPECT_NE(Testing::WindowPixels(b), focused);
    EXPECT_NE(Testing::WindowPixel(b, 40, 12), Testing::WindowPixel(other, 40, 12));
    Testing::MouseUp(b, 40, 12);
    Testing::PumpUntilIdle();
    // Releasing the mouse does not take the focus away, so the look returns to focused and not to
    // normal.
    EXPECT_EQ(Testing::WindowPixels(b), focused);
}

// One combination of things done to the button, and the exact itemState the parent must then be
// given.
struct DrawCase {
    const char* name;
    bool focus;
    bool press;
    bool disable;
    UINT state;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class OwnerDraw : public ButtonTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OwnerDraw, ParentDrawsWithTheButtonsState) {
    const DrawCase& c = GetParam();
    // Installed before the button exists, so its first draw request is answered too. The painting
    // happens inside the callback because the DC in the request is only good while WM_DRAWITEM is
    // being handled.
    Log().onMessage = [](const Received& r) {
        if (r.message != WM_DRAWITEM) return;
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(r.item.hDC, &r.item.rcItem, green);
        DeleteObject(green);
    };
    HWND b = Button(BS_OWNERDRAW);
    if (c.focus) Focus(b);
    // Disabling comes before the press, so a case with both shows a press that the button has to
    // ignore.
    if (c.disable) {
        EnableWindow(b, 0);
        Testing::PumpUntilIdle();
    }
    if (c.press) {
        Testing::MouseDown(b, 40, 12);
        Testing::PumpUntilIdle();
    }
    const Received* last = LastDraw();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->wParam, static_cast<WPARAM>(kId));
    EXPECT_EQ(last->item.CtlType, ODT_BUTTON);
    EXPECT_EQ(last->item.CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(last->item.hwndItem, b);
    EXPECT_EQ(last->item.rcItem.left, 0);
    EXPECT_EQ(last->item.rcItem.top, 0);
    EXPECT_EQ(last->item.rcItem.right, 80);
    EXPECT_EQ(last->item.rcItem.bottom, 25);
    // Compared as a whole and not bit by bit, so a flag too many fails as well as one missing.
    EXPECT_EQ(last->item.itemState, c.state);
    // What the parent drew is the button's look; the button drew nothing of its own.
    EXPECT_EQ(Testing::WindowPixel(b, 1, 1), RGB(0, 160, 0));
    EXPECT_EQ(Testing::WindowPixel(b, 40, 12), RGB(0, 160, 0));
    if (c.press) {
        Testing::MouseUp(b, 40, 12);
        Testing::PumpUntilIdle();
        EXPECT_EQ(Clicks(), c.disable ? 0 : 1);
    }
}

// The "pressed" case never sets the focus itself, yet expects ODS_FOCUS, because pressing the
// button also gives it the focus. In "disabledIgnoresPress" neither flag may appear: the state
// stays ODS_DISABLED alone.
INSTANTIATE_TEST_SUITE_P(States, OwnerDraw,
                         ::testing::Values(DrawCase{"plain", false, false, false, 0},
                                           DrawCase{"focused", true, false, false, ODS_FOCUS},
                                           DrawCase{"pressed", false, true, false, ODS_SELECTED | ODS_FOCUS},
                                           DrawCase{"disabled", false, false, true, ODS_DISABLED},
                                           DrawCase{"disabledIgnoresPress", false, true, true, ODS_DISABLED}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, OwnerDrawDcCarriesTheButtonColours) {
    COLORREF bk = CLR_INVALID;
    COLORREF text = CLR_INVALID;
    // The colours are read during the message and kept in locals, as the DC must not be used after
    // the handler returns.
    Log().onMessage = [&](const Received& r) {
        if (r.message != WM_DRAWITEM) return;
        bk = GetBkColor(r.item.hDC);
        text = GetTextColor(r.item.hDC);
    };
    // Set up before the button is made, so that its first painting already asks for these colours.
    Log().colourMessage = WM_CTLCOLORBTN;
    Log().brush = Brush(RGB(1, 2, 3));
    Log().textColour = RGB(10, 20, 30);
    Button(BS_OWNERDRAW);
    EXPECT_GT(Log().Count(WM_CTLCOLORBTN), 0);
    // The parent's brush does not become the background colour of the DC, which stays the button
    // face. Only the text colour is carried over.
    EXPECT_EQ(bk, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(text, RGB(10, 20, 30));
}

TEST_F(ButtonTest, ParentBrushColoursThePushButton) {
    Log().colourMessage = WM_CTLCOLORBTN;
    Log().brush = Brush(RGB(0, 0, 200));
    // With no text the middle pixel shows the bare face, so it must have the colour of the brush.
    HWND b = Button(BS_PUSHBUTTON, u"");
    EXPECT_EQ(Testing::WindowPixel(b, 40, 12), RGB(0, 0, 200));
}

TEST_F(ButtonTest, TextAndFontFollowTheirMessages) {
    HWND b = Button(BS_PUSHBUTTON, u"I");
    auto narrow = InkBox(b, Dark, 4);
    SetWindowTextW(b, u"WWWW");
    Testing::PumpUntilIdle();
    auto wide = InkBox(b, Dark, 4);
    EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left);
    // Centred both ways.
    EXPECT_NEAR((wide.left + wide.right) / 2, 40, 3);
    EXPECT_NEAR((wide.top + wide.bottom) / 2, 12, 3);
    HFONT font = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans");
    SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    EXPECT_EQ(SendMessageW(b, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    Testing::PumpUntilIdle();
    auto big = InkBox(b, Dark, 4);
    EXPECT_GT(big.bottom - big.top, wide.bottom - wide.top);
    // WM_SETFONT does not hand over ownership, so the test deletes the font, and only after the
    // window that uses it is gone.
    DestroyWindow(b);
    DeleteObject(font);
}

TEST_F(ButtonTest, CommandHandlerMayDestroyTheButton) {
    HWND b = Button();
    // The button is destroyed while it is still inside its own click handling. When the
    // notification returns, its code must not touch state that went with the window.
    Log().onMessage = [b](const Received& r) {
        if (r.message == WM_COMMAND) DestroyWindow(b);
    };
    Testing::Click(b, 40, 12);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(Clicks(), 1);
    // The capture must be free by now, since no later message could release it for a window that
    // is gone.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, ClassNameIgnoresCase) {
    HWND b = Make(u"BUTTON", u"x", 0, 20, 60, 80, 25, kId + 2);
    ASSERT_NE(b, nullptr);
    Testing::Click(b, 10, 10);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
