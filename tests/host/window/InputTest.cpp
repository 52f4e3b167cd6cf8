// Focus and activation, keyboard and mouse input, disabled windows, tab order, auto-repeat,
// mouse tracking and hot keys.
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;
using WindowTest::MessagesOf;

// Fixture whose two helpers reduce the message log to one window's wParams. Both keep the log's
// order and its duplicates, so comparing the result with an expected vector checks sequence and
// number at once. Neither clears the log, so a test does that itself when earlier messages must
// not count.
class WindowInputTest : public HostWindowTest {
protected:
    // The wParam of WM_CHAR is a character code, not a key: an unshifted G key appears here as
    // 'g', and the euro sign as 0x20AC.
    std::vector<WPARAM> CharsOf(HWND w) {
        std::vector<WPARAM> out;
        for (const auto& l : Log()) {
            if (l.window == w && l.message == WM_CHAR) out.push_back(l.wParam);
        }
        return out;
    }
    // The wParam of WM_KEYDOWN is a virtual-key code, the same with or without Shift. Auto-repeats
    // are listed as further entries, while WM_SYSKEYDOWN is left out.
    std::vector<WPARAM> KeyDownsOf(HWND w) {
        std::vector<WPARAM> out;
        for (const auto& l : Log()) {
            if (l.window == w && l.message == WM_KEYDOWN) out.push_back(l.wParam);
        }
        return out;
    }
};

// The window created last starts in the foreground, so focusing a child of the other one has to
// switch activation as well as focus. The log is cleared after creation so that just the messages
// of that switch are compared.
TEST_F(WindowInputTest, FocusingAChildActivatesItsTopLevelFirst) {
    HWND first = TopLevel();
    HWND second = TopLevel();
    HWND edit = Child(first, 0, 0, 50, 20);
    ASSERT_EQ(GetForegroundWindow(), second);
    Log().clear();
    // SetFocus returns the window that had the focus before, here the second top-level window
    // itself.
    EXPECT_EQ(SetFocus(edit), second);
    // Windows and messages are collected in pairs from one shared log, because the order between
    // different windows matters here, not just the order within each.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& l : Log()) {
        if (l.message == WM_ACTIVATE || l.message == WM_SETFOCUS || l.message == WM_KILLFOCUS) {
            order.emplace_back(l.window, l.message);
        }
    }
    // Activation is settled completely before the focus moves: the old window is deactivated, the
    // new one activated, and then the old focus is lost and the child gains it.
    std::vector<std::pair<HWND, UINT>> expected = {
        {second, WM_ACTIVATE}, {first, WM_ACTIVATE}, {second, WM_KILLFOCUS}, {edit, WM_SETFOCUS}};
    EXPECT_EQ(order, expected);
    // The window losing activation already sees the new foreground window.
    EXPECT_EQ(WindowTest::Last(second, WM_ACTIVATE)->wParam, WA_INACTIVE);
    EXPECT_EQ(WindowTest::Last(second, WM_ACTIVATE)->foreground, first);
    EXPECT_EQ(WindowTest::Last(first, WM_ACTIVATE)->foreground, first);
    // WM_SETFOCUS carries the window that lost the focus in its wParam.
    EXPECT_EQ(WindowTest::Last(edit, WM_SETFOCUS)->wParam, reinterpret_cast<WPARAM>(second));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetActiveWindow(), first);
    // Setting the focus where it already is sends nothing.
    Log().clear();
    EXPECT_EQ(SetFocus(edit), edit);
    EXPECT_TRUE(Log().empty());
}

// Pressed keys give a key-down plus a translated character, while typed text gives characters
// alone. That is why four characters are expected but just two key-downs, and why Return appears
// both as VK_RETURN and as character 13.
TEST_F(WindowInputTest, KeysGoToTheFocusAndCharactersComeFromTextAndTranslation) {
    HWND top = TopLevel();
    HWND edit = Child(top, 0, 0, 50, 20);
    SetFocus(edit);
    // Deliver what creation and SetFocus left in the queue before clearing, so that it cannot land
    // in the log later.
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::PressKey('G');
    Testing::PressKey(VK_RETURN);
    Testing::TypeText(u"\u00e8\u20ac");
    Testing::PumpUntilIdle();
    EXPECT_EQ(KeyDownsOf(edit), (std::vector<WPARAM>{'G', VK_RETURN}));
    EXPECT_EQ(CharsOf(edit), (std::vector<WPARAM>{'g', 13, 0xE8, 0x20AC}));
    // The parent must see none of the keys; they go straight to the focused child.
    EXPECT_EQ(Count(top, WM_KEYDOWN), 0);
    // A key message, its character, then the key-up.
    std::vector<UINT> keys = MessagesOf(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    // The log goes on with Return and the typed text, so the first three positions alone describe
    // the G key.
    EXPECT_EQ(keys.front(), WM_KEYDOWN);
    EXPECT_EQ(keys[1], WM_CHAR);
    EXPECT_EQ(keys[2], WM_KEYUP);
}

// Shift held around the A key gives an upper-case 'A'. The emoji needs two UTF-16 units, and
// neither half may reach the window as a WM_CHAR: the expected list goes from 'x' straight to 'y'.
TEST_F(WindowInputTest, ShiftedLettersAndCharactersBeyondTheBasicPlane) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::KeyDown(VK_SHIFT);
    Testing::PressKey('A');
    Testing::KeyUp(VK_SHIFT);
    Testing::TypeText(u"x\U0001F600y");
    Testing::PumpUntilIdle();
    EXPECT_EQ(CharsOf(top), (std::vector<WPARAM>{'A', 'x', 'y'}));
}

// GetKeyState has to answer for the moment of the message being handled, not for the newest input.
// The hook samples it during each Tab key-down, when later input is already waiting in the queue.
TEST_F(WindowInputTest, KeyStateFollowsTheMessagesRetrieved) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    std::vector<bool> shiftAtTab;
    // Bit 0x8000 is the "key is down" bit. Returning false leaves the message to its usual
    // handling, so the hook merely observes.
    WindowTest::CurrentHook() = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m == WM_KEYDOWN && wp == VK_TAB) shiftAtTab.push_back((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return false;
    };
    // Everything is queued before anything is delivered.
    Testing::KeyDown(VK_SHIFT);
    Testing::PressKey(VK_TAB);
    Testing::KeyUp(VK_SHIFT);
    Testing::PressKey(VK_TAB);
    Testing::PumpUntilIdle();
    // The first Tab was queued between Shift down and Shift up, the second after the release. If
    // the state followed the injected input instead of the retrieved messages, both samples would
    // read false.
    EXPECT_EQ(shiftAtTab, (std::vector<bool>{true, false}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    // The left-hand code must be released together with the general Shift code.
    EXPECT_EQ(GetKeyState(VK_LSHIFT) & 0x8000, 0);
    (void)top;
}

// VK_MENU is 18. The helper counts WM_KEYDOWN alone, so this also requires that Alt comes as a
// plain key-down and not as WM_SYSKEYDOWN. This window has no menu bar that the released Alt could
// open.
TEST_F(WindowInputTest, AltAloneArrivesAsKeyEighteen) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::PressKey(VK_MENU);
    Testing::PumpUntilIdle();
    EXPECT_EQ(KeyDownsOf(top), (std::vector<WPARAM>{18}));
    EXPECT_EQ(Count(top, WM_KEYUP), 1);
    EXPECT_TRUE(CharsOf(top).empty());
}

// One kind of input and the message it should produce exactly once in an enabled window. The
// injector receives the window because clicks and close requests name their target; keys and text
// ignore it and go to the focus.
struct BlockedInput {
    const char* name;
    std::function<void(HWND)> inject;
    UINT message;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const BlockedInput& c, std::ostream* out) { *out << c.name; }

class DisabledWindowTest : public WindowInputTest, public ::testing::WithParamInterface<BlockedInput> {};

// The same injection runs twice, first with the window disabled and then enabled. The log is not
// cleared in between, so a final count of 1 also shows that the blocked input was dropped and not
// held back for later delivery.
TEST_P(DisabledWindowTest, ReceivesNothingUntilEnabledAgain) {
    HWND top = TopLevel(200, 100);
    Testing::PumpUntilIdle();
    // EnableWindow returns whether the window was disabled before the call: false here, and true
    // for the call that enables it again.
    EXPECT_FALSE(EnableWindow(top, 0));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_EQ(GetFocus(), nullptr);  // disabling took the focus away
    Log().clear();
    GetParam().inject(top);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(top, GetParam().message), 0);
    EXPECT_TRUE(EnableWindow(top, 1));
    // Keys and text need a focus, which disabling removed, so it is set again before the second
    // injection.
    SetFocus(top);
    GetParam().inject(top);
    Testing::PumpUntilIdle();
    // The count comes from the log, so it still works for the close case, where handling the
    // message may destroy the window.
    EXPECT_EQ(Count(top, GetParam().message), 1);
}

// The case names become part of the test names, for which GoogleTest accepts just letters, digits
// and underscores, and which must be unique.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DisabledWindowTest,
    ::testing::Values(BlockedInput{"Key", [](HWND) { Testing::PressKey(VK_LEFT); }, WM_KEYDOWN},
                      BlockedInput{"Text", [](HWND) { Testing::TypeText(u"a"); }, WM_CHAR},
                      BlockedInput{"Click", [](HWND w) { Testing::Click(w, 10, 10); }, WM_LBUTTONDOWN},
                      BlockedInput{"CloseBox", [](HWND w) { Testing::RequestClose(w); }, WM_CLOSE}),
    [](const ::testing::TestParamInfo<BlockedInput>& i) { return std::string(i.param.name); });

// A refused SetFocus returns null and leaves the focus where it was, on the top-level window.
TEST_F(WindowInputTest, DisabledWindowRefusesTheFocus) {
    HWND top = TopLevel();
    HWND child = Child(top, 0, 0, 10, 10);
    EnableWindow(child, 0);
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_EQ(GetFocus(), top);
}

// The buttons are placed so that expected coordinates can be worked out: a click at (25, 35) in
// the parent, on a child at (20, 30), must arrive as (5, 5).
TEST_F(WindowInputTest, ClicksReachTheChildUnderThePointerInItsOwnCoordinates) {
    HWND top = TopLevel(200, 100);
    HWND button = Child(top, 20, 30, 50, 20);
    HWND greyed = Child(top, 100, 30, 50, 20);
    EnableWindow(greyed, 0);
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::Click(top, 25, 35);
    Testing::Click(top, 110, 40);  // a disabled child lets the click through to its parent
    Testing::PumpUntilIdle();
    const auto* down = WindowTest::Last(button, WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 5);
    EXPECT_EQ(Count(button, WM_LBUTTONUP), 1);
    EXPECT_EQ(Count(greyed, WM_LBUTTONDOWN), 0);
    // The point (110, 40) lies inside the disabled child, which spans 100 to 150 across and 30 to
    // 50 down. The parent gets the click in its own coordinates, so nothing is subtracted.
    const auto* parentDown = WindowTest::Last(top, WM_LBUTTONDOWN);
    ASSERT_NE(parentDown, nullptr);
    EXPECT_EQ(GET_X_LPARAM(parentDown->lParam), 110);
    EXPECT_EQ(GET_Y_LPARAM(parentDown->lParam), 40);
}

// The second click is one pixel away and no time is advanced between the two. It arrives as
// WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, so each message is counted once.
TEST_F(WindowInputTest, SecondClickInTimeIsADoubleClick) {
    HWND top = TopLevel(200, 100);
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::Click(top, 10, 10);
    Testing::Click(top, 11, 10);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Count(top, WM_LBUTTONDBLCLK), 1);
    // After 600 ms the next click is too late to pair with the earlier ones and is an ordinary
    // button-down again. The log still holds the first one, hence a total of 2.
    Testing::AdvanceTime(600);
    Testing::Click(top, 11, 10);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 2);
}

struct TabCase {
    const char* name;
    int from;  // index into the children, -1 for the dialog itself
    bool previous;
    int expected;  // index, -1 for none
};
void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }

class TabOrderTest : public WindowInputTest, public ::testing::WithParamInterface<TabCase> {};

// Runs each row against the same six children. The disabled and the hidden child both keep
// WS_TABSTOP, so they have to be skipped because of their state and not for lack of the style.
TEST_P(TabOrderTest, FollowsTabStopsInCreationOrder) {
    HWND dialog = TopLevel(300, 200);
    // 0 label (no tab stop), 1 edit, 2 button, 3 disabled button, 4 hidden edit, 5 button
    std::vector<HWND> c = {Child(dialog, 0, 0, 10, 10),
                           Child(dialog, 0, 20, 10, 10, WS_TABSTOP),
                           Child(dialog, 0, 40, 10, 10, WS_TABSTOP),
                           Child(dialog, 0, 60, 10, 10, WS_TABSTOP),
                           Child(dialog, 0, 80, 10, 10, WS_TABSTOP),
                           Child(dialog, 0, 100, 10, 10, WS_TABSTOP)};
    EnableWindow(c[3], 0);
    ShowWindow(c[4], SW_HIDE);
    const TabCase& t = GetParam();
    // The sign is tested before the cast, because -1 converted to std::size_t would be a huge
    // index.
    HWND from = t.from < 0 ? dialog : c[static_cast<std::size_t>(t.from)];
    HWND expected = t.expected < 0 ? nullptr : c[static_cast<std::size_t>(t.expected)];
    EXPECT_EQ(GetNextDlgTabItem(dialog, from, t.previous ? 1 : 0), expected);
}

// From child 2 forward, 3 is disabled and 4 hidden, so the answer is 5; backward from 5 the same
// two are passed over and 2 is found. Past either end the search goes round. Child 0 is no stop
// itself but still serves as a starting place.
INSTANTIATE_TEST_SUITE_P(Cases, TabOrderTest,
                         ::testing::Values(TabCase{"FromDialogForward", -1, false, 1},
                                           TabCase{"FromDialogBack", -1, true, 5}, TabCase{"EditToButton", 1, false, 2},
                                           TabCase{"SkipsDisabledAndHidden", 2, false, 5},
                                           TabCase{"WrapsForward", 5, false, 1},
                                           TabCase{"BackSkipsToButton", 5, true, 2}, TabCase{"WrapsBack", 1, true, 5},
                                           TabCase{"FromNonTabStop", 0, false, 1}),
                         [](const ::testing::TestParamInfo<TabCase>& i) { return std::string(i.param.name); });

// With no stop to find, the search must end with null in both directions. It neither circles
// forever nor falls back to the control it started from.
TEST_F(WindowInputTest, TabOrderWithoutTabStopsIsEmpty) {
    HWND dialog = TopLevel();
    HWND label = Child(dialog, 0, 0, 10, 10);
    EXPECT_EQ(GetNextDlgTabItem(dialog, dialog, 0), nullptr);
    EXPECT_EQ(GetNextDlgTabItem(dialog, label, 1), nullptr);
}

// Time is simulated, so the repeats can be counted to the millisecond. AdvanceTime also delivers
// the messages that fall due, which is why no pump follows the key presses.
TEST_F(WindowInputTest, HeldKeyRepeatsAndOnlyTheLastKeyRepeats) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::KeyDown(VK_RIGHT);
    Testing::AdvanceTime(499);
    EXPECT_EQ(KeyDownsOf(top).size(), 1u);
    Testing::AdvanceTime(1 + 33 * 2);  // the delay, then two more at the keyboard's rate
    // The press itself counts once, and repeats follow at 500, 533 and 566 ms. The clock stands at
    // 499 + 1 + 66 = 566, which makes four.
    EXPECT_EQ(KeyDownsOf(top), (std::vector<WPARAM>{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}));
    const auto* repeat = WindowTest::Last(top, WM_KEYDOWN);
    // Bit 30 of lParam says that the key was already down before this message, which marks a
    // repeat as opposed to a fresh press.
    EXPECT_NE(repeat->lParam & (LPARAM{1} << 30), 0);
    // The Right key is still held here. Pressing Up must take the repeat over, so Right stays at
    // four entries while Up gains more than its first.
    Testing::KeyDown(VK_UP);
    Testing::AdvanceTime(600);
    std::vector<WPARAM> downs = KeyDownsOf(top);
    EXPECT_EQ(std::count(downs.begin(), downs.end(), VK_RIGHT), 4);
    EXPECT_GT(std::count(downs.begin(), downs.end(), VK_UP), 1);
    Testing::KeyUp(VK_UP);
    Testing::KeyUp(VK_RIGHT);
    // Cleared after both keys are released, so any key-down found after the next second would be a
    // repeat that outlived its key.
    Log().clear();
    Testing::AdvanceTime(1000);
    EXPECT_TRUE(KeyDownsOf(top).empty());
}

// A tracking request is used up by what it reports: one hover and one leave, then silence until a
// new request. The pointer is put inside the child first, since a request for a window the pointer
// is not over would have nothing to hover on.
TEST_F(WindowInputTest, HoverAndLeaveAreReportedOnceEach) {
    HWND top = TopLevel(200, 100);
    HWND child = Child(top, 0, 0, 50, 50);
    Testing::MouseMove(child, 10, 10);
    Testing::PumpUntilIdle();
    TRACKMOUSEEVENT t;
    // The call accepts 16 as the structure size and refuses the 12 tried at the end of the test.
    t.cbSize = 16;
    t.dwFlags = TME_HOVER | TME_LEAVE;
    t.hwndTrack = child;
    t.dwHoverTime = HOVER_DEFAULT;
    ASSERT_TRUE(TrackMouseEvent(&t));
    // The default hover time is 400 ms here: nothing at 399, the message one millisecond later.
    Testing::AdvanceTime(399);
    EXPECT_EQ(Count(child, WM_MOUSEHOVER), 0);
    Testing::AdvanceTime(1);
    EXPECT_EQ(Count(child, WM_MOUSEHOVER), 1);
    // The point (150, 50) is outside the child's 50 by 50 square, so this move is what causes the
    // leave message.
    Testing::MouseMove(top, 150, 50);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(child, WM_MOUSELEAVE), 1);
    Testing::MouseMove(top, 160, 50);
    Testing::AdvanceTime(1000);
    EXPECT_EQ(Count(child, WM_MOUSEHOVER), 1);
    EXPECT_EQ(Count(child, WM_MOUSELEAVE), 1);
    t.cbSize = 12;
    EXPECT_FALSE(TrackMouseEvent(&t));
}

// While the hot key is registered, Escape arrives as WM_HOTKEY and produces no key-down. Once it
// is unregistered the same key is an ordinary one again.
TEST_F(WindowInputTest, HotKeyReplacesTheKeyMessage) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    ASSERT_TRUE(RegisterHotKey(top, 1, 0, VK_ESCAPE));
    // Resetting the error first makes sure that the code read afterwards was set by the failing
    // call. The second registration fails because the key is taken, even though its id is
    // different.
    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(top, 2, 0, VK_ESCAPE));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
    Log().clear();
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    const auto* hot = WindowTest::Last(top, WM_HOTKEY);
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->wParam, 1u);
    // The high word of lParam holds the virtual key and wParam holds the id given at registration.
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(hot->lParam)), VK_ESCAPE);
    EXPECT_EQ(Count(top, WM_KEYDOWN), 0);
    EXPECT_TRUE(UnregisterHotKey(top, 1));
    EXPECT_FALSE(UnregisterHotKey(top, 1));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_KEYDOWN), 1);
}

// Activation and focus pass together to the remaining top-level window. When the last one is
// destroyed both become null and do not keep a dead handle.
TEST_F(WindowInputTest, ClosingTheActiveWindowActivatesAnother) {
    HWND first = TopLevel();
    HWND second = TopLevel();
    ASSERT_EQ(GetForegroundWindow(), second);
    DestroyWindow(second);
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    DestroyWindow(first);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

// Keys held when another program takes the keyboard: the window that had it gets their key-up
// (no key-up will ever reach it from the keyboard), and no menu opens for a held Alt.
TEST_F(WindowInputTest, KeysHeldWhenTheFocusLeavesAreLetGo) {
    HWND top = TopLevel();
    HWND edit = Child(top, 0, 0, 50, 20);
    Testing::PumpUntilIdle();
    SetFocus(edit);
    Testing::KeyDown(VK_RIGHT);
    Testing::KeyDown(VK_RSHIFT);
    Testing::KeyDown(VK_MENU);
    // The key-downs must be retrieved before the focus leaves, because the key state follows
    // retrieved messages. The next assertion confirms that the keys really count as held.
    Testing::PumpUntilIdle();
    ASSERT_NE(GetKeyState(VK_RIGHT) & 0x8000, 0);
    Log().clear();
    Testing::DisplayFocus(top, false);
    Testing::AdvanceTime(1000);  // no auto-repeat either
    std::vector<WPARAM> ups;
    for (const auto& l : Log()) {
        EXPECT_NE(l.message, WM_KEYDOWN);
        if (l.message == WM_KEYUP) {
            EXPECT_EQ(l.window, edit);
            ups.push_back(l.wParam);
        }
    }
    // The order of the key-ups among themselves is not part of the rule, so they are sorted. The
    // expected list is ascending by key code: VK_SHIFT, VK_MENU, VK_RIGHT.
    std::sort(ups.begin(), ups.end());
    EXPECT_EQ(ups, (std::vector<WPARAM>{VK_SHIFT, VK_MENU, VK_RIGHT}));
    // The right Shift was reported under the general VK_SHIFT code, so the general and the
    // side-specific codes are both checked, in the synchronous as well as the asynchronous state.
    for (int vk : {VK_RIGHT, VK_SHIFT, VK_RSHIFT, VK_MENU, VK_LMENU}) {
        EXPECT_EQ(GetKeyState(vk) & 0x8000, 0) << vk;
        EXPECT_EQ(GetAsyncKeyState(vk) & 0x8000, 0) << vk;
    }
    // The deactivation goes to the top-level window, although the focus was in its child.
    EXPECT_EQ(Count(top, WM_ACTIVATE), 1);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // Nothing held: nothing to let go the next time.
    Testing::DisplayFocus(top, true);
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::DisplayFocus(top, false);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(edit, WM_KEYUP), 0);
}

// A top-level window activated again gives the focus back to the child that had it.
struct RefocusCase {
    const char* name;
    bool byClickOnOther;  // else the display's focus leaves and comes back
    bool childGone;       // the child that had the focus is destroyed meanwhile
    // Hidden while the form is inactive: the child still exists but can no longer take the focus,
    // so the form takes it.
    bool childHidden;
};
void PrintTo(const RefocusCase& c, std::ostream* out) { *out << c.name; }

class RefocusTest : public WindowInputTest, public ::testing::WithParamInterface<RefocusCase> {};

// Moves the focus away from a child, optionally destroys or hides that child, and activates its
// form again. The first child is a tab stop placed before the focused one, so a restore that
// simply picked the first stop would be noticed.
TEST_P(RefocusTest, ActivationRestoresTheLastFocus) {
    const RefocusCase& c = GetParam();
    HWND other = TopLevel();
    HWND form = TopLevel();
    HWND first = Child(form, 0, 0, 50, 20, WS_TABSTOP);
    HWND box = Child(form, 0, 30, 50, 20, WS_TABSTOP);
    Testing::PumpUntilIdle();
    SetFocus(box);
    ASSERT_EQ(GetFocus(), box);
    if (c.byClickOnOther) {
        Testing::Click(other, 10, 10);
        Testing::PumpUntilIdle();
        ASSERT_EQ(GetActiveWindow(), other);
    } else {
        Testing::DisplayFocus(form, false);
        Testing::PumpUntilIdle();
        ASSERT_EQ(GetActiveWindow(), nullptr);
    }
    // With a click, the focus moves to the other window of this program; when the display's focus
    // leaves, nobody here has it.
    ASSERT_EQ(GetFocus(), c.byClickOnOther ? other : nullptr);
    if (c.childGone) DestroyWindow(box);
    if (c.childHidden) ShowWindow(box, SW_HIDE);
    if (c.byClickOnOther) {
        Testing::Click(form, 150, 80);  // on the form, beside its children
    } else {
        Testing::DisplayFocus(form, true);
    }
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), form);
    // The condition groups as "gone or hidden", then chooses. The fallback is the form itself and
    // not its other child.
    EXPECT_EQ(GetFocus(), c.childGone || c.childHidden ? form : box);
    (void)first;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefocusTest,
                         ::testing::Values(RefocusCase{"ClickElsewhereAndBack", true, false, false},
                                           RefocusCase{"FocusLeavesAndReturns", false, false, false},
                                           RefocusCase{"ChildDestroyed", true, true, false},
                                           RefocusCase{"ChildHidden", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the disabled-window case, this checks the end result: with nobody intercepting the close,
// the window is destroyed.
TEST_F(WindowInputTest, CloseBoxSendsCloseThroughTheSystemCommand) {
    HWND top = TopLevel();
    Testing::PumpUntilIdle();
    Testing::RequestClose(top);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::Log;

// Fixture for keyboard handling that happens in the message loop and not in the window procedure,
// so it brings a loop of its own.
class DialogMessageTest : public WindowTest::HostWindowTest {
protected:
    // Pumps the way a dialog's own loop does.
    void PumpDialog(HWND dialog) {
        MSG m;
        // The null filter also retrieves messages for the dialog's children, where the keys are
        // addressed. The loop ends as soon as the queue is empty.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // A message that IsDialogMessageW has handled must not be dispatched as well, or the
            // Tab or Enter would also reach the control.
            if (!IsDialogMessageW(dialog, &m)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
        }
    }
};

TEST_F(DialogMessageTest, TabMovesBetweenStopsAndEnterAndEscapeBecomeCommands) {
    HWND dialog = TopLevel(200, 100);
    HWND first = Child(dialog, 0, 0, 50, 20, WS_TABSTOP, 101);
    HWND second = Child(dialog, 0, 30, 50, 20, WS_TABSTOP, 102);
    // The children are plain test windows, so the second one has to declare itself a button when
    // asked for its dialog code. The first gives no such answer, which is what makes Enter act
    // differently on the two.
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m == WM_GETDLGCODE && w == second) {
            *r = DLGC_BUTTON;
            return true;
        }
        return false;
    };
    SetFocus(first);
    PumpDialog(dialog);
    Log().clear();
    Testing::PressKey(VK_TAB);
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(Count(first, WM_KEYDOWN), 0);  // the dialog took the Tab
    Testing::PressKey(VK_RETURN);            // on a button: it is clicked
    PumpDialog(dialog);
    EXPECT_EQ(Count(second, BM_CLICK), 1);
    // Shift has to be retrieved as held when the Tab is examined, so its press and release are
    // queued around the Tab.
    Testing::KeyDown(VK_SHIFT);
    Testing::PressKey(VK_TAB);
    Testing::KeyUp(VK_SHIFT);
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), first);
    Testing::PressKey(VK_RETURN);  // elsewhere: the dialog's OK command
    Testing::PressKey(VK_ESCAPE);
    PumpDialog(dialog);
    std::vector<WPARAM> commands;
    for (const auto& l : Log()) {
        if (l.window == dialog && l.message == WM_COMMAND) commands.push_back(LOWORD(l.wParam));
    }
    // Enter on the first control and Escape are the two commands. The earlier Enter was turned
    // into BM_CLICK on the second control and added no command of its own.
    EXPECT_EQ(commands, (std::vector<WPARAM>{IDOK, IDCANCEL}));
    // Other keys reach the focused control as usual.
    Testing::PressKey('K');
    PumpDialog(dialog);
    // The log has not been cleared since before the first Tab, so a count of 1 also shows that
    // Enter and Escape never reached this control.
    EXPECT_EQ(Count(first, WM_KEYDOWN), 1);
    EXPECT_EQ(Count(first, WM_CHAR), 1);
}

}  // namespace
