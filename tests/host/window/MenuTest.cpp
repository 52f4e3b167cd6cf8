// Menus: item state, the bar above the client area, and choosing items with the mouse and the
// keyboard the way a user does.
#include <functional>

#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;

// Command ids are distinct across all the pull-downs, because a lookup by command searches from
// the bar down through every level. 999 is used below as an id that no item has.
constexpr UINT kExit = 11;
constexpr UINT kJoystick = 12;
constexpr UINT kHome = 13;
constexpr UINT kGreyed = 14;
constexpr UINT kDeep = 15;

// Fixture with a 300 by 200 window and a three-entry bar: "&File" at position 0, "&Opzioni" at 1
// and "&?" at 2. The "&" marks the mnemonic, which the keyboard tests rely on. The second
// pull-down holds a plain item, a greyed one and a nested pull-down, in that order.
class MenuTest : public HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        window = TopLevel(300, 200);
        bar = CreateMenu();
        file = CreatePopupMenu();
        options = CreatePopupMenu();
        help = CreatePopupMenu();
        nested = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kExit, u"&Esci");
        AppendMenuW(options, MF_STRING, kJoystick, u"&Abilita Joystick");
        AppendMenuW(options, MF_STRING | MF_GRAYED, kGreyed, u"&Grigio");
        AppendMenuW(nested, MF_STRING, kDeep, u"&Profondo");
        // With MF_POPUP the id parameter carries the submenu's handle, so this entry has no
        // command id of its own and is addressed by position 2.
        AppendMenuW(options, MF_POPUP, reinterpret_cast<std::uintptr_t>(nested), u"&Altro");
        AppendMenuW(help, MF_STRING, kHome, u"&Home");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), u"&File");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(options), u"&Opzioni");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(help), u"&?");
        ASSERT_TRUE(SetMenu(window, bar));
        // Paint the client area a known colour.
        WindowTest::CurrentHook() = [this](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
            // Anything but this window's own paint message is passed on to the usual handling.
            if (m != WM_PAINT || w != window) return false;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            HBRUSH b = CreateSolidBrush(kClient);
            RECT all{0, 0, 300, 200};
            FillRect(dc, &all, b);
            DeleteObject(b);
            EndPaint(w, &ps);
            // Returning true marks the paint as done. BeginPaint and EndPaint have validated the
            // area, so it is not asked for again.
            return true;
        };
        // The first paint has to happen before the tests read pixels, and the messages of the
        // set-up must be out of the log before they count any.
        Testing::PumpUntilIdle();
        Log().clear();
    }

    // Collects the commands the window received, in order. A zero lParam is what tells a menu
    // command from one sent by a control. The whole wParam is kept, so comparing with
    // MAKEWPARAM(id, 0) checks the high word too.
    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> out;
        for (const auto& l : Log()) {
            if (l.window == window && l.message == WM_COMMAND) {
                EXPECT_EQ(l.lParam, 0);
                out.push_back(l.wParam);
            }
        }
        return out;
    }

    // Differs from both the bar's grey and the black of the text, so a single pixel shows whether
    // content or menu is on top.
    static constexpr COLORREF kClient = RGB(10, 120, 30);
    HWND window = nullptr;
    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU options = nullptr;
    HMENU help = nullptr;
    HMENU nested = nullptr;
};

// Lookups by command start at the bar and still find items one or two levels down. CheckMenuItem
// and EnableMenuItem return the state before the change, so each expected value belongs to the
// line before it.
TEST_F(MenuTest, CheckStateIsExactAndItemsAreFoundThroughPullDowns) {
    EXPECT_EQ(GetMenuState(bar, kJoystick, MF_BYCOMMAND), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(bar, kJoystick, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(options, kJoystick, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(options, kJoystick, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, kGreyed, MF_BYCOMMAND), MF_GRAYED);
    // The result is signed because -1 stands for "no such item", hence the cast of the expected
    // flag.
    EXPECT_EQ(EnableMenuItem(options, kGreyed, MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(options, kGreyed, MF_BYCOMMAND), 0u);
    // For an entry that opens a pull-down, the low byte holds the flags and the high byte the
    // number of items. The nested menu has one item, so the value is MF_POPUP plus 0x100.
    EXPECT_EQ(GetMenuState(options, 2, MF_BYPOSITION), MF_POPUP | (1u << 8));
    // Zero means found, enabled and unchecked; an unknown id gives 0xFFFFFFFF instead.
    EXPECT_EQ(GetMenuState(bar, kDeep, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(GetSubMenu(bar, 1), options);
    DestroyMenu(nested);
    EXPECT_FALSE(IsMenu(nested));
    SetLastError(0);
    // A dead handle returns the same value as an unknown id, so the last error, reset just before,
    // is what tells them apart.
    EXPECT_EQ(GetMenuState(nested, kDeep, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

// The bar adds 20 rows above the client area and takes none from it, so the presented picture is
// 200 + 20 = 220 high. Presented coordinates count from the top of the bar, window coordinates
// from the top of the client area.
TEST_F(MenuTest, BarSitsAboveTheClientAreaWhichKeepsItsSize) {
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    SIZE presented = Testing::PresentedSize(window);
    EXPECT_EQ(presented.cx, 300);
    EXPECT_EQ(presented.cy, 220);
    EXPECT_EQ(Testing::PresentedPixel(window, 299, 1), RGB(0xF0, 0xF0, 0xF0));
    // Row 20 is the first one below the bar and shows the same content as client row 0 on the next
    // line.
    EXPECT_EQ(Testing::PresentedPixel(window, 5, 20), kClient);
    EXPECT_EQ(Testing::WindowPixel(window, 5, 0), kClient);
    // The mnemonic of "&File" is underlined: some dark pixel on the underline row under "F".
    RECT fileRect{};
    ASSERT_TRUE(Testing::MenuBarItemRect(window, u"&File", &fileRect));
    bool underline = false;
    // One dark pixel among these eight columns is enough, so the test does not depend on the exact
    // width of the letter.
    for (int x = fileRect.left + 8; x < fileRect.left + 16; ++x) {
        underline = underline || Testing::PresentedPixel(window, x, 17) == RGB(0, 0, 0);
    }
    EXPECT_TRUE(underline);
    // Removing the bar gives the rows back to the window rectangle, not to the client area.
    RECT before{};
    GetWindowRect(window, &before);
    SetMenu(window, nullptr);
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_EQ((before.bottom - before.top) - (after.bottom - after.top), 20);
    GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, 200);
}

// The commands are read without another pump, so ClickMenu must have delivered them by the time it
// returns.
TEST_F(MenuTest, ClickingAnItemPostsItsCommand) {
    EXPECT_TRUE(Testing::ClickMenu(window, {u"&File", u"&Esci"}));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(kExit, 0)}));
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    EXPECT_TRUE(Testing::ClickMenu(window, {u"&Opzioni", u"&Altro", u"&Profondo"}));
    // The log still holds the first command, so the second is looked for at the end.
    EXPECT_EQ(Commands().back(), MAKEWPARAM(kDeep, 0));
}

// The click counts as carried out because the entry exists, but no command follows and the menu
// stays open. That is why Enter can be tried on the greyed item and why the menu must then be
// closed by hand.
TEST_F(MenuTest, GreyedItemRaisesNothing) {
    EXPECT_TRUE(Testing::ClickMenu(window, {u"&Opzioni", u"&Grigio"}));
    Testing::PumpUntilIdle();
    EXPECT_TRUE(Commands().empty());
    Testing::PressKey(VK_RETURN);  // Enter on the greyed item does nothing either
    Testing::PumpUntilIdle();
    EXPECT_TRUE(Commands().empty());
    // The first Escape closes the pull-down and returns to the bar, the second leaves the bar.
    Testing::PressKey(VK_ESCAPE);
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::MenuIsOpen(window));
}

// An entry that cannot be found makes ClickMenu return false. The pull-down it opened on the way
// must not stay open, or it would catch the input that follows.
TEST_F(MenuTest, MissingEntryIsReportedAndTheMenuClosed) {
    EXPECT_FALSE(Testing::ClickMenu(window, {u"&File", u"&Nulla"}));
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, OpenPullDownIsDrawnOverTheClientAreaWithoutTouchingIt) {
    RECT r{};
    ASSERT_TRUE(Testing::MenuBarItemRect(window, u"&Opzioni", &r));
    // Row 5 is inside the 20 rows of the bar; clicks here are given in presented coordinates.
    Testing::ClickPresented(window, r.left + 3, 5);
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    RECT item{};
    ASSERT_TRUE(Testing::OpenMenuItemRect(window, u"&Abilita Joystick", &item));
    EXPECT_NE(Testing::PresentedPixel(window, item.left + 1, item.top + 1), kClient);
    // The same spot read from the window's own surface, where the 20 rows of the bar are not
    // counted. It still has the client colour, so the pull-down exists in the presented picture
    // alone.
    EXPECT_EQ(Testing::WindowPixel(window, item.left + 1, item.top + 1 - 20), kClient);
    // Away from the pull-down the content is presented as it is.
    const SIZE size = Testing::PresentedSize(window);
    EXPECT_EQ(Testing::PresentedPixel(window, size.cx - 2, size.cy - 2), kClient);
    Testing::PressKey(VK_ESCAPE);
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    // With the menu closed the covered spot shows the content again, without the window having
    // drawn into the menu's pixels.
    EXPECT_EQ(Testing::PresentedPixel(window, item.left + 1, item.top + 1), kClient);
}

// A press and release of Alt with no other key between opens the bar in keyboard mode with its
// first entry highlighted. From there the arrow keys move, and Enter chooses.
TEST_F(MenuTest, AltReleasedAloneOpensTheBarAndArrowsAndEnterChoose) {
    Testing::PressKey(VK_MENU);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(window, WM_KEYDOWN), 1);  // the window saw the Alt key itself
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE, MF_HILITE);
    // Cleared so that the Alt key-down counted above does not disturb the check that the following
    // keys stay away from the window.
    Log().clear();
    Testing::PressKey(VK_RIGHT);  // to "&Opzioni"
    Testing::PressKey(VK_DOWN);   // opens it on "&Abilita Joystick"
    Testing::PressKey(VK_RETURN);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(kJoystick, 0)}));
    EXPECT_EQ(Count(window, WM_KEYDOWN), 0);  // the keys drove the menu, not the window
    EXPECT_EQ(Count(window, WM_CHAR), 0);
    EXPECT_FALSE(Testing::MenuIsOpen(window));
}

// The letter is consumed by the menu, so no character may reach the window. Releasing Alt
// afterwards must leave the pull-down open, because Alt was not pressed alone.
TEST_F(MenuTest, AltWithALetterOpensThatPullDownWithoutACharacter) {
    Testing::KeyDown(VK_MENU);
    Testing::PressKey('O');
    Testing::KeyUp(VK_MENU);
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    EXPECT_EQ(Count(window, WM_CHAR), 0);
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_HILITE, MF_HILITE);
    Testing::PressKey('A');  // mnemonic inside the pull-down: "&Abilita Joystick"
    Testing::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(kJoystick, 0)}));
}

// Alt+key opens the pull-down whose mnemonic is the character the key gives on the keyboard's
// layout, Shift included; a character no entry has opens nothing and types nothing.
TEST_F(MenuTest, AltMnemonicsMatchTheCharacterTheKeyGives) {
    struct Case {
        const char* what;
        bool shift;
        int vk;
        int gives;  // -1: the US layout's character
        int opens;  // bar position, -1 none
    };
    // The rows separate key from character. The same VK_OEM_2 key opens the third entry with
    // Shift, where it gives '?', and opens nothing without Shift, where it gives '/'. VK_OEM_4
    // opens that entry as soon as the layout makes it give '?'.
    const Case cases[] = {
        {"Alt+F", false, 'F', -1, 0},
        {"Alt+Shift+O (upper case)", true, 'O', -1, 1},
        {"Alt+Shift+/ gives '?'", true, VK_OEM_2, -1, 2},
        {"'?' on another layout's key", false, VK_OEM_4, u'?', 2},
        {"Alt+/ gives '/'", false, VK_OEM_2, -1, -1},
        {"a letter no entry has", false, 'Q', -1, -1},
        {"Alt+Shift+1 gives '!'", true, '1', -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().clear();
        Testing::KeyDown(VK_MENU);
        if (c.shift) Testing::KeyDown(VK_SHIFT);
        if (c.gives >= 0)
            Testing::PressKeyGiving(c.vk, static_cast<char16_t>(c.gives));
        else
            Testing::PressKey(c.vk);
        if (c.shift) Testing::KeyUp(VK_SHIFT);
        Testing::KeyUp(VK_MENU);
        Testing::PumpUntilIdle();
        // Checked after Alt is released. For the rows that open nothing, this also shows that an
        // Alt used together with another key does not open the bar on its release.
        EXPECT_EQ(Testing::MenuIsOpen(window), c.opens >= 0);
        if (c.opens >= 0) {
            EXPECT_EQ(GetMenuState(bar, static_cast<UINT>(c.opens), MF_BYPOSITION) & MF_HILITE, MF_HILITE);
        }
        EXPECT_EQ(Count(window, WM_CHAR), 0);
        // Two Escapes leave an open pull-down. When nothing was opened they go to the window as
        // ordinary keys, and the next round clears them from the log.
        Testing::PressKey(VK_ESCAPE);
        Testing::PressKey(VK_ESCAPE);
        Testing::PumpUntilIdle();
        // Fatal, because a menu left open would swallow the keys of the next row and make its
        // result meaningless.
        ASSERT_FALSE(Testing::MenuIsOpen(window));
    }
}

// However the keyboard opened and closed the menu, the window gets its keys back as they are:
// no Alt left down for GetKeyState (Ctrl+Q, Ctrl+V), plain keys as plain key-downs.
TEST_F(MenuTest, AfterAKeyboardMenuTheWindowsKeysAreAsBefore) {
    // A way of opening and closing the menu, with the commands it should raise. After each one the
    // same set of ordinary keys is tried on the window.
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::vector<WPARAM> commands;
    };
    // Alt is released after the letter, so its key-up arrives while the pull-down is open. The
    // menu takes it, yet the key state must still record the release.
    const auto altLetter = [](int vk) {
        Testing::KeyDown(VK_MENU);
        Testing::PressKey(vk);
        Testing::KeyUp(VK_MENU);
    };
    const std::vector<Case> cases = {
        {"Alt+F, Escape twice",
         [&] {
             altLetter('F');
             Testing::PressKey(VK_ESCAPE);
             Testing::PressKey(VK_ESCAPE);
         },
         {}},
        {"Alt+O, Escape twice",
         [&] {
             altLetter('O');
             Testing::PressKey(VK_ESCAPE);
             Testing::PressKey(VK_ESCAPE);
         },
         {}},
        {"Alt+F, Alt",
         [&] {
             altLetter('F');
             // Pressing Alt again closes the pull-down and the bar in one step, unlike Escape,
             // which goes back one level at a time.
             Testing::PressKey(VK_MENU);
         },
         {}},
        {"Alt+O, A chosen",
         [&] {
             altLetter('O');
             Testing::PressKey('A');
         },
         {MAKEWPARAM(kJoystick, 0)}},
        {"Alt+?, Enter chosen",
         [&] {
             Testing::KeyDown(VK_MENU);
             Testing::KeyDown(VK_SHIFT);
             Testing::PressKey(VK_OEM_2);
             Testing::KeyUp(VK_SHIFT);
             Testing::KeyUp(VK_MENU);
             // A pull-down opened by its mnemonic has its first item highlighted already, so Enter
             // chooses it without an arrow key.
             Testing::PressKey(VK_RETURN);
         },
         {MAKEWPARAM(kHome, 0)}},
        {"Alt alone, Escape",
         [] {
             Testing::PressKey(VK_MENU);
             Testing::PressKey(VK_ESCAPE);
         },
         {}},
        {"F10, Escape once",
         [] {
             Testing::PressKey(VK_F10);
             // F10 opens the bar alone, so one Escape is enough; the next row opens a pull-down
             // with Down and needs two.
             Testing::PressKey(VK_ESCAPE);
         },
         {}},
        {"F10, Down, Escape twice",
         [] {
             Testing::PressKey(VK_F10);
             Testing::PressKey(VK_DOWN);
             Testing::PressKey(VK_ESCAPE);
             Testing::PressKey(VK_ESCAPE);
         },
         {}},
        {"Alt held through the menu, let go after it closed",
         [] {
             Testing::KeyDown(VK_MENU);
             Testing::PressKey('F');
             Testing::PressKey(VK_ESCAPE);
             Testing::PressKey(VK_ESCAPE);
             // This key-up comes when the menu is already gone. It must release Alt without being
             // taken for Alt pressed alone, which would open the bar again.
             Testing::KeyUp(VK_MENU);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().clear();
        c.keys();
        Testing::PumpUntilIdle();
        ASSERT_FALSE(Testing::MenuIsOpen(window));
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
        EXPECT_EQ(GetKeyState(VK_LMENU) & 0x8000, 0);
        // The commands have been compared, so the log is emptied for the ordinary keys that
        // follow.
        Log().clear();
        Testing::PressKey(VK_LEFT);  // a game key
        Testing::KeyDown(VK_CONTROL);
        Testing::PressKey('Q');
        Testing::PressKey('V');
        Testing::KeyUp(VK_CONTROL);
        Testing::PumpUntilIdle();
        // If Alt were still thought to be down, the keys would come as system key-downs.
        EXPECT_EQ(Count(window, WM_SYSKEYDOWN), 0);
        // Left, Control, Q and V make four; key-ups are not counted.
        EXPECT_EQ(Count(window, WM_KEYDOWN), 4);
        std::vector<WPARAM> chars;
        for (const auto& l : Log()) {
            if (l.window == window && l.message == WM_CHAR) chars.push_back(l.wParam);
        }
        // Control with a letter gives the letter's place in the alphabet: Q is the 17th, 0x11, and
        // V the 22nd, 0x16. The Left key and Control alone give no character.
        EXPECT_EQ(chars, (std::vector<WPARAM>{0x11, 0x16})) << "Ctrl+Q and Ctrl+V as control characters";
    }
}

TEST_F(MenuTest, InTheOpenBarAKeyChoosesByItsCharacter) {
    Testing::PressKey(VK_MENU);  // the bar alone, in keyboard mode
    Testing::KeyDown(VK_SHIFT);
    Testing::PressKey(VK_OEM_2);  // '?'
    Testing::KeyUp(VK_SHIFT);
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    // Position 2 is the "&?" entry, reached by the character without Alt being held.
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION) & MF_HILITE, MF_HILITE);
    Testing::PressKeyGiving('X', u'h');  // "&Home" by the character, whatever the key
    Testing::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(kHome, 0)}));
}

// No pull-down is open after F10, so a single Escape ends the menu. The second Escape is counted
// in the window to show that the keyboard has been handed back.
TEST_F(MenuTest, F10OpensTheBarAndEscapeClosesIt) {
    Testing::PressKey(VK_F10);
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    Testing::PressKey(VK_ESCAPE);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    Log().clear();
    Testing::PressKey(VK_ESCAPE);  // now the window has the keys again
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(window, WM_KEYDOWN), 1);
}

// All the keys are queued before the one pump, so the menu has to process them in sequence. Alt+O
// highlights position 0, Up goes round to position 2, Right opens the nested pull-down on its
// first item, and Enter chooses that.
TEST_F(MenuTest, NestedPullDownOpensWithTheRightArrow) {
    Testing::KeyDown(VK_MENU);
    Testing::PressKey('O');
    Testing::KeyUp(VK_MENU);
    Testing::PressKey(VK_UP);  // wraps to "&Altro"
    Testing::PressKey(VK_RIGHT);
    Testing::PressKey(VK_RETURN);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(kDeep, 0)}));
}

// While the pointer is over an item its state also contains MF_HILITE, and a program comparing the
// state with MF_CHECKED would then see a difference. The highlight must therefore be gone by the
// time the command is delivered.
TEST_F(MenuTest, CheckedItemReadsExactlyCheckedOnceTheMenuHasClosed) {
    CheckMenuItem(bar, kJoystick, MF_CHECKED);
    UINT whileOpen = 0;
    // This replaces the painting hook from the set-up, which does no harm here because the test
    // reads no pixels.
    WindowTest::CurrentHook() = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (w == window && m == WM_COMMAND && LOWORD(wp) == kJoystick) {
            whileOpen = GetMenuState(bar, kJoystick, MF_BYCOMMAND);
        }
        return false;
    };
    RECT r{};
    ASSERT_TRUE(Testing::MenuBarItemRect(window, u"&Opzioni", &r));
    Testing::ClickPresented(window, r.left + 3, 5);
    Testing::PumpUntilIdle();
    RECT item{};
    ASSERT_TRUE(Testing::OpenMenuItemRect(window, u"&Abilita Joystick", &item));
    // MouseMove takes client coordinates, so the 20 rows of the bar are subtracted; ClickPresented
    // below takes the item's rectangle as it is.
    Testing::MouseMove(window, item.left + 5, item.top + 5 - 20);  // hover: highlighted
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetMenuState(bar, kJoystick, MF_BYCOMMAND), MF_CHECKED | MF_HILITE);
    Testing::ClickPresented(window, item.left + 5, item.top + 5);
    Testing::PumpUntilIdle();
    // The variable started at 0, so this value also proves that the hook saw the command.
    EXPECT_EQ(whileOpen, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, kJoystick, MF_BYCOMMAND), MF_CHECKED);
}

// The click that closes the menu is used up by closing it. The same click repeated reaches the
// window as a plain button-down and not as the second half of a double click.
TEST_F(MenuTest, ClickOutsideClosesTheMenuAndIsNotDelivered) {
    RECT r{};
    ASSERT_TRUE(Testing::MenuBarItemRect(window, u"&File", &r));
    Testing::ClickPresented(window, r.left + 3, 5);
    Testing::PumpUntilIdle();
    ASSERT_TRUE(Testing::MenuIsOpen(window));
    Testing::Click(window, 250, 150);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    EXPECT_EQ(Count(window, WM_LBUTTONDOWN), 0);
    Testing::Click(window, 250, 150);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(window, WM_LBUTTONDOWN), 1);
}

TEST_F(MenuTest, TimersGoOnWhileAPullDownIsOpen) {
    // With a null callback the timer reports through WM_TIMER. One every 20 ms gives five in the
    // 100 ms that pass while the pull-down is open.
    SetTimer(window, 1, 20, nullptr);
    Testing::PressKey(VK_F10);
    Testing::PressKey(VK_DOWN);
    Testing::AdvanceTime(100);
    EXPECT_TRUE(Testing::MenuIsOpen(window));
    EXPECT_EQ(Count(window, WM_TIMER), 5);
}

// However the menu is driven, its owner hears once that the menu loop starts, before any
// pull-down is set up, and once that it ends; at the end a chosen item's command is already
// queued, so the owner can tell "closed with a choice" from "closed with nothing".
struct MenuLoopCase {
    const char* name;
    // Drives the menu from opened to closed. Cases that use the keyboard alone ignore the window.
    std::function<void(HWND window)> drive;
    bool chosen;
};
void PrintTo(const MenuLoopCase& c, std::ostream* out) { *out << c.name; }

class MenuLoopTest : public MenuTest, public ::testing::WithParamInterface<MenuLoopCase> {};

// Checks the owner's messages for one complete use of the menu. The exit message is examined from
// inside the hook, because what is queued at that very moment cannot be read from the log
// afterwards.
TEST_P(MenuLoopTest, OwnerHearsTheLoopStartAndEndOnce) {
    std::vector<bool> commandQueuedAtExit;
    // Copied before the hook is replaced, and captured by value, so that the new hook can pass
    // messages on to the painting one. Going through CurrentHook() again would make it call
    // itself.
    auto paint = WindowTest::CurrentHook();
    WindowTest::CurrentHook() = [&, paint](HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (m == WM_EXITMENULOOP && w == window) {
            MSG pending{};
            // PM_NOREMOVE looks without taking, so the command is still delivered afterwards and
            // found in the final count.
            commandQueuedAtExit.push_back(PeekMessageW(&pending, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
        }
        return paint(w, m, wp, lp, r);
    };
    GetParam().drive(window);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::MenuIsOpen(window));
    std::vector<UINT> loop = WindowTest::MessagesOf(window, {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP});
    // At least two entries, so that the first and the last are different messages. With the start
    // message in front, any pull-down set-up has to come after it.
    ASSERT_GE(loop.size(), 2u);
    EXPECT_EQ(loop.front(), WM_ENTERMENULOOP);
    EXPECT_EQ(loop.back(), WM_EXITMENULOOP);
    EXPECT_EQ(Count(window, WM_ENTERMENULOOP), 1);
    EXPECT_EQ(Count(window, WM_EXITMENULOOP), 1);
    // Comparing with a vector of one element checks the number of exits along with the answer.
    EXPECT_EQ(commandQueuedAtExit, std::vector<bool>{GetParam().chosen});
    EXPECT_EQ(Commands().size(), GetParam().chosen ? 1u : 0u);
}

// Opens a bar entry by clicking its middle, and pumps so that the menu has reacted before the next
// step. GoogleTest's fatal assertions need a function returning void, and one failing here leaves
// this helper but not the calling test.
void ClickBar(HWND window, const std::u16string& entry) {
    RECT r{};
    ASSERT_TRUE(Testing::MenuBarItemRect(window, entry, &r));
    Testing::ClickPresented(window, (r.left + r.right) / 2, 5);
    Testing::PumpUntilIdle();
}

// The ways differ in how the loop ends: with a choice, by a click elsewhere, by Escape, or by the
// display's focus leaving. Moving from one pull-down to the next stays within a single loop and
// must not report a second start.
INSTANTIATE_TEST_SUITE_P(Ways, MenuLoopTest,
                         ::testing::Values(MenuLoopCase{"ItemClicked",
                                                        [](HWND w) {
                                                            Testing::ClickMenu(w, {u"&File", u"&Esci"});
                                                        },
                                                        true},
                                           MenuLoopCase{"ClickOutside",
                                                        [](HWND w) {
                                                            ClickBar(w, u"&File");
                                                            ClickBar(w, u"&Opzioni");  // from one pull-down to the next
                                                            Testing::Click(w, 250, 150);
                                                        },
                                                        false},
                                           MenuLoopCase{"EscapeTwice",
                                                        [](HWND w) {
                                                            ClickBar(w, u"&File");
                                                            Testing::PressKey(VK_ESCAPE);
                                                            Testing::PressKey(VK_ESCAPE);
                                                        },
                                                        false},
                                           MenuLoopCase{"AltAndMnemonics",
                                                        [](HWND) {
                                                            Testing::KeyDown(VK_MENU);
                                                            Testing::PressKey('O');
                                                            Testing::KeyUp(VK_MENU);
                                                            Testing::PressKey('A');
                                                        },
                                                        true},
                                           MenuLoopCase{"FocusLeaves",
                                                        [](HWND w) {
                                                            ClickBar(w, u"&File");
                                                            Testing::DisplayFocus(w, false);
                                                        },
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window owns the bar set on it, and destroying a menu takes its pull-downs with it at every
// depth. The nested menu is two levels below the bar and must be gone as well.
TEST_F(MenuTest, DestroyingTheWindowDestroysItsBar) {
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(nested));
}

}  // namespace
