// The "edit" control on the virtual display: typing rules, keys, mouse, caret, scrolling.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using ControlTesting::Log;

// The helpers below create an edit as a child of the fixture's parent window and then pump the
// message queue, so that an assertion sees the finished result of the input. Notifications to the
// parent are read back through Log().
class EditTest : public ControlFixture {
protected:
    // The control gets id 7 and stands at (10, 10), and tests rely on both: the id comes back in
    // notifications, and the caret rectangle is checked against this position. A failed creation
    // is reported but doesn't stop the test.
    HWND Edit(DWORD style, const char16_t* text = u"", int w = 200, int h = 26, DWORD ex = WS_EX_CLIENTEDGE) {
        HWND e = Make(u"edit", text, WS_TABSTOP | WS_BORDER | style, 10, 10, w, h, 7, ex);
        EXPECT_NE(e, nullptr);
        return e;
    }
    // Pumping after SetFocus lets the focus messages be handled before the first key arrives.
    HWND Focused(DWORD style, const char16_t* text = u"", int w = 200, int h = 26) {
        HWND e = Edit(style, text, w, h);
        SetFocus(e);
        Testing::PumpUntilIdle();
        return e;
    }
    // EM_GETSEL writes both ends through the pointers. The lower end comes first, so the direction
    // of a selection is lost: one made backwards from 2 to 0 still reads {0, 2}.
    static std::pair<DWORD, DWORD> Sel(HWND e) {
        DWORD a = 0;
        DWORD b = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    // Shift goes down before the key and up after it, and one pump at the end handles the whole
    // sequence. Other modifiers have to be held by the test itself.
    static void Key(int vk, bool shift = false) {
        if (shift) Testing::KeyDown(VK_SHIFT);
        Testing::PressKey(vk);
        if (shift) Testing::KeyUp(VK_SHIFT);
        Testing::PumpUntilIdle();
    }
    // The text may hold control characters, which stand for keystrokes: "\b" is Backspace, "\r" is
    // Enter and "\x01" is Ctrl+A.
    static void Type(const std::u16string& t) {
        Testing::TypeText(t);
        Testing::PumpUntilIdle();
    }
};

TEST_F(EditTest, TypedTextArrivesAndEachChangeIsNotified) {
    HWND e = Focused(ES_AUTOHSCROLL);
    Type(u"anna");
    EXPECT_EQ(Text(e), u"anna");
    // Four characters give four notifications, one for each, although the queue is pumped once for
    // the whole string.
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 4);
    for (const auto& r : Log().messages)
        if (r.message == WM_COMMAND && HIWORD(r.wParam) == EN_CHANGE) {
            // WM_COMMAND packs the control id in the low word of wParam and the notification code
            // in the high word, with the control's handle in lParam.
            EXPECT_EQ(LOWORD(r.wParam), 7);
            EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(e));
        }
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{4}, DWORD{4}));
}

struct RuleCase {
    const char* name;
    // Added to ES_AUTOHSCROLL by the test, so that no character is refused for lack of width.
    DWORD style;
    const char16_t* typed;
    const char16_t* expected;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because EditTest already brings the test base
// class; TestWithParam would add a second one.
class EditRules : public EditTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EditRules, StyleDecidesWhatTypingLeaves) {
    HWND e = Focused(ES_AUTOHSCROLL | GetParam().style);
    Type(GetParam().typed);
    EXPECT_EQ(Text(e), GetParam().expected);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// In the control character case the literal is split after \x1b, since a hex escape takes every
// hex digit that follows and would swallow the "c".
INSTANTIATE_TEST_SUITE_P(Styles, EditRules,
                         ::testing::Values(RuleCase{"upper", ES_UPPERCASE, u"anna b", u"ANNA B"},
                                           RuleCase{"upperWinsOverLower", ES_UPPERCASE | ES_LOWERCASE, u"aNna",
                                                    u"ANNA"},
                                           RuleCase{"lower", ES_LOWERCASE, u"AnNa", u"anna"},
                                           RuleCase{"numbers", ES_NUMBER, u"1a2-3 4", u"1234"},
                                           RuleCase{"readOnly", ES_READONLY, u"abc", u""},
                                           RuleCase{"controlCharsIgnored", 0,
                                                    u"a\tb\x1b"
                                                    u"c",
                                                    u"abc"},
                                           RuleCase{"singleLineIgnoresEnter", 0, u"a\rb", u"ab"}),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(EditTest, LimitCountsCharactersAndRefusesTheRest) {
    HWND e = Focused(ES_AUTOHSCROLL);
    SendMessageW(e, EM_LIMITTEXT, 10, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 10);
    Type(u"abcdefghijkl");
    EXPECT_EQ(Text(e), u"abcdefghij");
    // Twelve characters are typed against a limit of ten: the first ten each announce a change,
    // and "k" and "l" each give EN_MAXTEXT instead.
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 10);
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_MAXTEXT), 2);
    // A selection makes room again.
    SendMessageW(e, EM_SETSEL, 0, 2);
    // The text is full at ten characters, but the two selected ones are replaced, so one goes in
    // and nine remain.
    Type(u"Z");
    EXPECT_EQ(Text(e), u"Zcdefghij");
    // Lowering the limit below the text keeps the text but stops typing.
    SendMessageW(e, EM_LIMITTEXT, 3, 0);
    // Nine characters already exceed the limit of 3, so "q" is refused even though nothing is cut
    // from the existing text.
    Type(u"q");
    EXPECT_EQ(Text(e), u"Zcdefghij");
}

TEST_F(EditTest, ReadOnlyRefusesEditingUntilCleared) {
    HWND e = Focused(ES_AUTOHSCROLL, u"abc");
    // The message returns nonzero on success and also sets the ES_READONLY bit in the window
    // style, which the next line reads back.
    EXPECT_EQ(SendMessageW(e, EM_SETREADONLY, 1, 0), 1);
    EXPECT_TRUE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
    SendMessageW(e, EM_SETSEL, 3, 3);
    // The caret is at 3, behind "abc", so Backspace would have a character to remove. Likewise
    // Home puts the caret before "a", so that Delete has one.
    Type(u"x\b");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), u"abc");
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 0);
    // Moving the caret still works.
    EXPECT_EQ(Sel(e).first, 0u);
    SendMessageW(e, EM_SETREADONLY, 0, 0);
    EXPECT_FALSE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
    // The caret is still at 0 from the Home key, so the new character lands in front.
    Type(u"x");
    EXPECT_EQ(Text(e), u"xabc");
}

TEST_F(EditTest, SelectionIsReplacedByTyping) {
    HWND e = Focused(ES_AUTOHSCROLL, u"abcdef");
    SendMessageW(e, EM_SETSEL, 1, 4);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{1}, DWORD{4}));
    // The range 1 to 4 covers "bcd", so "X" takes the place of three characters and leaves the
    // caret at 2, right after it.
    Type(u"X");
    EXPECT_EQ(Text(e), u"aXef");
    // Shift+Left twice selects "aX" backwards; typing replaces it.
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    // The caret is at 0 and the anchor at 2, yet the ends are reported in ascending order.
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{2}));
    Type(u"yz");
    EXPECT_EQ(Text(e), u"yzef");
    // Backspace removes a whole selection and no more.
    SendMessageW(e, EM_SETSEL, 0, -1);
    // An EM_SETSEL from 0 to -1 selects the whole text, so a single Backspace empties the field.
    Type(u"\b");
    EXPECT_EQ(Text(e), u"");
}

TEST_F(EditTest, BackspaceAndDeleteAtTheEdgesChangeNothing) {
    HWND e = Focused(ES_AUTOHSCROLL, u"abc");
    Key(VK_HOME);
    Type(u"\b");
    EXPECT_EQ(Text(e), u"abc");
    Key(VK_END);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), u"abc");
    // Keys that find nothing to remove must not announce a change either.
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 0);
    Type(u"\b");
    EXPECT_EQ(Text(e), u"ab");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), u"b");
    // Just the two keys that removed something count: Backspace took "c" and Delete took "a".
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 2);
}

TEST_F(EditTest, ArrowsHomeAndEndMoveTheCaret) {
    HWND e = Focused(ES_AUTOHSCROLL, u"one two");
    // Text given at creation leaves the caret in front of it, not behind.
    EXPECT_EQ(Sel(e).first, 0u);
    Key(VK_END);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{7}, DWORD{7}));
    Key(VK_LEFT);
    EXPECT_EQ(Sel(e).first, 6u);
    // Shift keeps the anchor at 6 while the caret goes to 0, which selects "one tw".
    Key(VK_HOME, true);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{6}));
    // Left without Shift collapses to the start of the selection.
    Key(VK_RIGHT);
    // Right with a selection drops it and puts the caret at its upper end, 6, instead of going one
    // further to 7.
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{6}, DWORD{6}));
    // Key() handles Shift alone, so Ctrl is held by hand. From 6, inside "two", Ctrl+Left goes
    // back to the start of that word, at 4.
    Testing::KeyDown(VK_CONTROL);
    Testing::PressKey(VK_LEFT);
    Testing::KeyUp(VK_CONTROL);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Sel(e).first, 4u);
    // Arrows stop at the ends.
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(e).first, 7u);
}

TEST_F(EditTest, PasswordCharacterMasksTheTextButNotItsValue) {
    // This control really contains two asterisks and serves as the reference picture. It has the
    // same size and style as the masked one, and neither gets the focus, so the two can be
    // compared pixel for pixel.
    HWND plain = Make(u"edit", u"**", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 26, 1);
    HWND secret = Make(u"edit", u"ab", WS_BORDER | ES_AUTOHSCROLL, 10, 50, 120, 26, 2);
    // Taken before the mask is set: the masked field must differ from it, and the field must
    // return to it once the mask is removed.
    auto before = Testing::WindowPixels(secret);
    SendMessageW(secret, EM_SETPASSWORDCHAR, u'*', 0);
    Testing::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0), u'*');
    EXPECT_EQ(Testing::WindowPixels(secret), Testing::WindowPixels(plain));
    EXPECT_NE(Testing::WindowPixels(secret), before);
    EXPECT_EQ(Text(secret), u"ab");
    // A password character of zero turns masking off, and the stored text shows again.
    SendMessageW(secret, EM_SETPASSWORDCHAR, 0, 0);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::WindowPixels(secret), before);
}

TEST_F(EditTest, CaretBlinksWithTheClockWhileFocused) {
    HWND e = Edit(ES_AUTOHSCROLL);
    // Empty, left aligned: the caret stands just inside the border and margin.
    auto caretShown = [&] {
        int dark = 0;
        // The caret is recognised as a vertical stroke: column 3 is scanned over the full height
        // of 26 pixels, and at least 8 dark ones count as a caret.
        for (int y = 0; y < 26; ++y) dark += Dark(Testing::WindowPixel(e, 3, y)) ? 1 : 0;
        return dark >= 8;
    };
    EXPECT_FALSE(caretShown());
    SetFocus(e);
    Testing::PumpUntilIdle();
    EXPECT_TRUE(caretShown());
    // The caret is visible as soon as the focus arrives and changes state every 500 ms, so it is
    // hidden after the first step and back after the second. The virtual clock moves only when
    // told, which makes this repeatable.
    Testing::AdvanceTime(500);
    EXPECT_FALSE(caretShown());
    Testing::AdvanceTime(500);
    EXPECT_TRUE(caretShown());
    // Typing shows it again at once, at its new place.
    Testing::AdvanceTime(500);
    Type(u"i");
    auto [a, b] = Sel(e);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 1u);
    // Losing the focus hides it and stops the timer.
    SetFocus(parent);
    Testing::PumpUntilIdle();
    // Counted once the focus has gone, as a baseline: in the 2000 ms that follow, no further timer
    // may appear.
    int timers = Testing::TimersAlive();
    Testing::AdvanceTime(2000);
    EXPECT_FALSE(caretShown());
    EXPECT_LE(Testing::TimersAlive(), timers);
}

TEST_F(EditTest, WithoutAutoScrollTextThatDoesNotFitIsRefused) {
    // Without ES_AUTOHSCROLL the text must fit the box, here 60 pixels wide. How many letters fit
    // depends on the font, so the test asks only for more than none and fewer than the 20 typed.
    HWND fixed = Focused(0, u"", 60, 26);
    Type(u"wwwwwwwwwwwwwwwwwwww");
    std::u16string kept = Text(fixed);
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), 20u);
    // For a single-line edit this message gives the index of the first visible character, not of a
    // line, so 0 means that the view has not moved sideways.
    EXPECT_EQ(SendMessageW(fixed, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, AutoScrollKeepsTheCaretVisible) {
    // The same box and the same letters as in the test before, but with ES_AUTOHSCROLL: all 20 are
    // kept and the view moves instead.
    HWND e = Focused(ES_AUTOHSCROLL, u"", 60, 26);
    Type(u"wwwwwwwwwwwwwwwwwwww");
    EXPECT_EQ(Text(e).size(), 20u);
    EXPECT_GT(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Home takes the caret out of the visible part on the left, so the view has to follow it back
    // to character 0.
    Key(VK_HOME);
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, MultilineWrapsUnlessScrollingSideways) {
    const char16_t* text = u"one two three four five six seven eight nine ten";
    HWND wrap = Make(u"edit", text, WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 90, 120, 1);
    HWND wide = Make(u"edit", text, WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 10, 140, 90, 120, 2);
    // Both boxes are 90 pixels wide with the same text. ES_AUTOHSCROLL turns wrapping off in a
    // multiline edit, so the second keeps everything on one line.
    EXPECT_GT(SendMessageW(wrap, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(wide, EM_GETLINECOUNT, 0, 0), 1);
    // Every wrapped line starts where the previous one ended, at a word.
    LRESULT lines = SendMessageW(wrap, EM_GETLINECOUNT, 0, 0);
    std::u16string all(text);
    for (LRESULT i = 1; i < lines; ++i) {
        LRESULT at = SendMessageW(wrap, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        // This must stop the test, because the next line reads the character at index at - 1, and
        // an index of 0 or -1 would fall outside the string.
        ASSERT_GT(at, 0);
        EXPECT_EQ(all[static_cast<std::size_t>(at) - 1], u' ');
    }
}

TEST_F(EditTest, EnterMakesNewLinesAndAutoVerticalScrollFollowsThem) {
    HWND e = Focused(ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL, u"", 120, 60);
    Type(u"a\rb\rc\rd\re\rf");
    // Each Enter arrives as a single "\r" but is stored as "\r\n", so five of them make six lines.
    EXPECT_EQ(Text(e), u"a\r\nb\r\nc\r\nd\r\ne\r\nf");
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 6);
    EXPECT_GT(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Ctrl+Home goes to the start of the whole text, while Home alone stays on the caret's line.
    Testing::KeyDown(VK_CONTROL);
    Testing::PressKey(VK_HOME);
    Testing::KeyUp(VK_CONTROL);
    Testing::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Backspace after a line break removes both of its characters.
    Key(VK_DOWN);
    Key(VK_HOME);
    // The caret is in front of "b". Backspace joins the first two lines to "ab", and the break
    // that followed "b" comes next, which makes up the four characters compared.
    Type(u"\b");
    EXPECT_EQ(Text(e).substr(0, 4), u"ab\r\n");
}

TEST_F(EditTest, WithoutAutoVerticalScrollLinesBeyondTheBoxAreRefused) {
    // Without ES_AUTOVSCROLL the lines must fit the height of 60 pixels, so later breaks are
    // refused. The exact count depends on the font and is left open between 1 and 5.
    HWND e = Focused(ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL, u"", 120, 60);
    Type(u"a\rb\rc\rd\re\rf");
    LRESULT lines = SendMessageW(e, EM_GETLINECOUNT, 0, 0);
    EXPECT_LT(lines, 6);
    EXPECT_GE(lines, 1);
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, VerticalScrollBarIsDrawnAndItsArrowsScroll) {
    HWND e = Make(u"edit", u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9",
                  WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 120, 70, 3);
    RECT r;
    GetClientRect(e, &r);
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_GT(bar, 0);
    // The bar lies inside the rectangle that GetClientRect returns here, so its middle is found by
    // counting back from the right edge: one pixel of border, then half the width of the bar.
    int barX = r.right - 1 - bar / 2;
    // The bar is not the white of the field.
    EXPECT_NE(Testing::WindowPixel(e, barX, r.bottom / 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Testing::Click(e, barX, r.bottom - 1 - bar / 2);  // down arrow
    Testing::PumpUntilIdle();
    // One click on the arrow moves by exactly one line.
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    // This point is two pixels above the down arrow. With the view near the top the thumb is
    // higher up, so the click hits the free track and moves on by a page.
    Testing::Click(e, barX, r.bottom - 1 - bar - 2);  // track below the thumb
    Testing::PumpUntilIdle();
    LRESULT paged = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(paged, 1);
    Testing::Click(e, barX, 1 + bar / 2);  // up arrow
    Testing::PumpUntilIdle();
    // The size of a page depends on the font, so the way back is measured from the line that was
    // reached.
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), paged - 1);
    // Scrolling with the bar leaves the text and the caret alone.
    EXPECT_EQ(Sel(e).first, 0u);
}

TEST_F(EditTest, DraggingTheThumbScrollsToTheEnd) {
    HWND e = Make(u"edit", u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12",
                  WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 120, 90, 3);
    RECT r;
    GetClientRect(e, &r);
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    int barX = r.right - 1 - bar / 2;
    int thumbY = 1 + bar + 2;  // the thumb starts right below the up arrow
    // The press must hit the thumb itself, since a press on the track would page instead of
    // starting a drag.
    Testing::MouseDown(e, barX, thumbY);
    Testing::MouseMove(e, barX, thumbY + 20);
    Testing::PumpUntilIdle();
    LRESULT midway = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(midway, 0);
    // The pointer leaves the window by 50 pixels. The drag still goes on to the end, which needs
    // the mouse capture that the last check expects to be released.
    Testing::MouseMove(e, barX, r.bottom + 50);
    Testing::MouseUp(e, barX, r.bottom + 50);
    Testing::PumpUntilIdle();
    LRESULT end = SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(end, midway);
    // The last line is in view and no further scrolling is possible.
    Testing::Click(e, barX, r.bottom - 1 - bar / 2);
    Testing::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), end);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, CopyAndPasteWithTheControlKeysButNeverOutOfAPassword) {
    HWND e = Focused(ES_AUTOHSCROLL, u"ciao");
    Type(u"\x01\x03");  // Ctrl+A, Ctrl+C
    // End drops the selection made by Ctrl+A; otherwise the paste would replace "ciao" with itself
    // instead of doubling it.
    Key(VK_END);
    Type(u"\x16");  // Ctrl+V
    EXPECT_EQ(Text(e), u"ciaociao");
    SendMessageW(e, EM_SETSEL, 0, 4);
    // Cutting the first four characters leaves the second "ciao" and puts the same word on the
    // clipboard, where the password part of the test needs it.
    Type(u"\x18");  // Ctrl+X
    EXPECT_EQ(Text(e), u"ciao");
    HWND secret = Make(u"edit", u"segreto", WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 10, 60, 200, 26, 8);
    // ES_PASSWORD alone sets the mask to an asterisk, with no EM_SETPASSWORDCHAR.
    EXPECT_EQ(SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0), u'*');
    SetFocus(secret);
    Testing::PumpUntilIdle();
    Type(u"\x01\x03");
    SetFocus(e);
    Testing::PumpUntilIdle();
    SendMessageW(e, EM_SETSEL, 0, -1);
    // The whole text is replaced by the clipboard. It reads "ciao" again only if Ctrl+C in the
    // password field left the clipboard alone; a copy would give "segreto".
    Type(u"\x16");
    EXPECT_EQ(Text(e), u"ciao");
}

// As in X11 text fields: what the user selects is offered as the primary selection (never out of
// a password), and the middle button pastes it where the pointer is, leaving the clipboard alone.
TEST_F(EditTest, SelectingOffersThePrimarySelectionAndTheMiddleButtonPastesIt) {
    HWND e = Focused(ES_AUTOHSCROLL, u"ciao mondo");
    // A known word on the clipboard shows later whether selecting has overwritten it.
    Testing::SetClipboardText(u"appunti");
    Testing::SetPrimarySelectionText(u"");
    Type(u"\x01");  // Ctrl+A
    EXPECT_EQ(Testing::PrimarySelectionText(), u"ciao mondo");
    Key(VK_HOME);
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    // The offer follows the selection as it changes: it was the whole text and is now the two
    // characters taken with Shift+Right.
    EXPECT_EQ(Testing::PrimarySelectionText(), u"ci");
    EXPECT_EQ(Testing::ClipboardText(), u"appunti") << "selecting copies nothing to the clipboard";

    // The middle button at the end of the text: the selection goes there, the caret after it.
    Testing::SetPrimarySelectionText(u"!");
    // The last argument picks the middle button. At x = 190 the pointer is beyond the text, so "!"
    // goes in at index 10 and the caret ends at 11.
    Testing::Click(e, 190, 13, 2);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Text(e), u"ciao mondo!");
    EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{11, 11}));
    // At the very start of the box.
    Testing::Click(e, 1, 13, 2);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Text(e), u"!ciao mondo!");

    // Nothing to paste, or a box that takes no typing: nothing changes.
    Testing::SetPrimarySelectionText(u"");
    Testing::Click(e, 190, 13, 2);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Text(e), u"!ciao mondo!");
    HWND fixed = Make(u"edit", u"fisso", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 10, 100, 200, 26, 9);
    // This "x" serves twice: the read-only box must not take it in, and selecting the password
    // below must not replace it.
    Testing::SetPrimarySelectionText(u"x");
    Testing::Click(fixed, 190, 13, 2);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Text(fixed), u"fisso");

    HWND secret = Make(u"edit", u"segreto", WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 10, 60, 200, 26, 8);
    SetFocus(secret);
    Testing::PumpUntilIdle();
    Type(u"\x01");
    EXPECT_EQ(Testing::PrimarySelectionText(), u"x") << "a password is never offered";
}

TEST_F(EditTest, TheClipboardOutlivesItsControlUntilTheSessionIsReset) {
    HWND first = Focused(ES_AUTOHSCROLL, u"ciao");
    Type(u"\x01\x03");  // Ctrl+A, Ctrl+C
    // The control that made the copy is gone before the paste, so the copied text cannot live in
    // the control.
    DestroyWindow(first);
    HWND second = Focused(ES_AUTOHSCROLL);
    Type(u"\x16");
    EXPECT_EQ(Text(second), u"ciao");
    Testing::SetClipboardText(u"mondo");
    // Text set from outside the controls is pasted like copied text, at the caret behind the first
    // "ciao".
    Type(u"\x16");
    EXPECT_EQ(Text(second), u"ciaomondo");
    EXPECT_EQ(Testing::ClipboardText(), u"mondo");

    Testing::Reset();
    EXPECT_EQ(Testing::ClipboardText(), u"");
}

// Text input (and the input method) is on only while an edit has the focus, placed at its caret;
// keys typed then arrive once each, as text, and without it they still give characters.
TEST_F(EditTest, TextInputIsOnOnlyWhileAnEditHasTheFocusAndFollowsItsCaret) {
    HWND e = Edit(ES_AUTOHSCROLL);
    // The focus is put on the parent first, so that the check covers a focused window that is not
    // an edit.
    SetFocus(parent);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::TextInputOn(parent));

    SetFocus(e);
    Testing::PumpUntilIdle();
    RECT before{};
    ASSERT_TRUE(Testing::TextInputOn(parent, &before));
    // The rectangle is in the parent's coordinates. The edit stands at (10, 10) and measures 200
    // by 26, so the caret must lie between 10 and 210 across and between 10 and 36 down.
    EXPECT_GE(before.left, 10);
    EXPECT_LT(before.right, 210);
    EXPECT_GE(before.top, 10);
    EXPECT_LE(before.bottom, 36);

    // These go in as keys, not as text, and each must give one character: a doubled or lost one
    // would show in "aB?".
    Key('A');
    Key('B', true);
    Key(VK_OEM_2, true);
    EXPECT_EQ(Text(e), u"aB?");
    Type(u"\u00e8");  // composed by the input method
    EXPECT_EQ(Text(e), u"aB?\u00e8");
    RECT after{};
    ASSERT_TRUE(Testing::TextInputOn(parent, &after));
    // The four characters push the caret to the right on the same line, so the left edge grows and
    // the top stays.
    EXPECT_GT(after.left, before.left);
    EXPECT_EQ(after.top, before.top);

    SetFocus(parent);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::TextInputOn(parent));
    SetFocus(e);
    Testing::PumpUntilIdle();
    EXPECT_TRUE(Testing::TextInputOn(parent));
    // Destroying the focused edit must switch text input off too, without a SetFocus to another
    // window.
    DestroyWindow(e);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(Testing::TextInputOn(parent));
}

TEST_F(EditTest, HorizontalScrollBarMovesTheView) {
    HWND e = Make(u"edit", u"a very long line that does not fit at all into the box",
                  WS_BORDER | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL, 10, 10, 120, 60, 3);
    RECT r;
    GetClientRect(e, &r);
    int bar = GetSystemMetrics(SM_CYHSCROLL);
    // The focus is set before the first picture is taken, so that the clicks on the bar don't
    // change the look by bringing the focus in.
    SetFocus(e);
    Testing::PumpUntilIdle();
    auto before = Testing::WindowPixels(e);
    Testing::Click(e, r.right - 1 - bar / 2, r.bottom - 1 - bar / 2);  // right arrow
    Testing::PumpUntilIdle();
    EXPECT_NE(Testing::WindowPixels(e), before);
    Testing::Click(e, 1 + bar / 2, r.bottom - 1 - bar / 2);  // left arrow
    Testing::PumpUntilIdle();
    // One step right and one step left cancel out, so the picture must match the first one
    // exactly.
    EXPECT_EQ(Testing::WindowPixels(e), before);
}

TEST_F(EditTest, StyleChangesTakeEffect) {
    HWND e = Focused(ES_AUTOHSCROLL);
    Type(u"ab");
    LONG_PTR style = GetWindowLongW(e, GWL_STYLE);
    SetWindowLongW(e, GWL_STYLE, style | ES_UPPERCASE);
    // SWP_FRAMECHANGED announces the new style. The other flags keep place, size and order, so the
    // zeros are ignored.
    SetWindowPos(e, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    Testing::PumpUntilIdle();
    Type(u"cd");
    // The new style applies to what is typed from now on; the "ab" already there stays in lower
    // case.
    EXPECT_EQ(Text(e), u"abCD");
    // Built from the style saved at the start, so ES_UPPERCASE is off again. Of "e5" just the
    // digit passes.
    SetWindowLongW(e, GWL_STYLE, style | ES_NUMBER);
    SetWindowPos(e, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    Testing::PumpUntilIdle();
    Type(u"e5");
    EXPECT_EQ(Text(e), u"abCD5");
}

struct AlignCase {
    const char* name;
    DWORD style;
    int where;  // -1 left, 0 centre, 1 right
};
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class EditAlign : public EditTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(EditAlign, TextStandsWhereTheStyleSays) {
    HWND e = Edit(ES_AUTOHSCROLL | GetParam().style, u"mm", 200, 26);
    auto box = InkBox(e, Dark, 2);
    ASSERT_FALSE(box.Empty());
    int mid = (box.left + box.right) / 2;
    // In a box 200 pixels wide the middle is 100, with 4 pixels allowed for uneven letter shapes.
    // At the sides the ink must begin before 10 or end after 188.
    switch (GetParam().where) {
        case -1: EXPECT_LT(box.left, 10); break;
        case 0: EXPECT_NEAR(mid, 100, 4); break;
        default: EXPECT_GT(box.right, 188); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, EditAlign,
                         ::testing::Values(AlignCase{"left", 0, -1}, AlignCase{"center", ES_CENTER, 0},
                                           AlignCase{"right", ES_RIGHT, 1}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(EditTest, ParentColoursTheFieldEditableOrNot) {
    // Set before the control exists, so that its first painting already gets the red brush.
    Log().colourMessage = WM_CTLCOLOREDIT;
    Log().brush = Brush(RGB(200, 0, 0));
    HWND e = Edit(ES_AUTOHSCROLL, u"x");
    EXPECT_GT(Log().Count(WM_CTLCOLOREDIT), 0);
    // The point (150, 13) is well to the right of the single "x", so it shows the background and
    // no ink.
    EXPECT_EQ(Testing::WindowPixel(e, 150, 13), RGB(200, 0, 0));
    // A read-only field asks as a static text does.
    HWND ro = Make(u"edit", u"x", WS_BORDER | ES_READONLY, 10, 60, 200, 26, 8);
    EXPECT_GT(Log().Count(WM_CTLCOLORSTATIC), 0);
    EXPECT_NE(Testing::WindowPixel(ro, 150, 13), RGB(200, 0, 0));
    // Without an answer the field is white with a frame.
    Log().brush = nullptr;
    // Changing the answer repaints nothing by itself, so the field is invalidated to make it ask
    // again.
    InvalidateRect(e, nullptr, 0);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::WindowPixel(e, 150, 13), GetSysColor(COLOR_WINDOW));
    EXPECT_NE(Testing::WindowPixel(e, 0, 13), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditTest, FontIsKeptAndChangesTheLook) {
    HWND e = Edit(ES_AUTOHSCROLL, u"Mm", 200, 40);
    // No font has been set yet, and the control reports that as zero.
    EXPECT_EQ(SendMessageW(e, WM_GETFONT, 0, 0), 0);
    auto small = InkBox(e, Dark, 2);
    HFONT big = CreateFontW(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans");
    SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(big), 1);
    Testing::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(e, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    auto large = InkBox(e, Dark, 2);
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top);
    // The control holds the very handle it was given, as WM_GETFONT showed, so it is destroyed
    // before the font is deleted.
    DestroyWindow(e);
    DeleteObject(big);
}

TEST_F(EditTest, MouseSetsTheCaretAndDragsASelection) {
    HWND e = Edit(ES_AUTOHSCROLL, u"hello world", 200, 26);
    // A click beyond the last letter brings the focus and puts the caret behind the text, at 11.
    Testing::Click(e, 195, 13);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{11}, DWORD{11}));
    // The press at x = 1 fixes the anchor at 0, and the moves carry the other end past the last
    // letter to 11.
    Testing::MouseDown(e, 1, 13);
    Testing::MouseMove(e, 100, 13);
    Testing::MouseMove(e, 199, 13);
    Testing::MouseUp(e, 199, 13);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{11}));
    // The selection shows in blue while focused.
    auto blue = InkBox(e, [](COLORREF c) { return c == Host::detail::kSelectionBack; });
    EXPECT_FALSE(blue.Empty());
    Type(u"x");
    EXPECT_EQ(Text(e), u"x");
}

TEST_F(EditTest, SetTextReplacesAllAndPutsTheCaretAtTheStart) {
    HWND e = Focused(ES_AUTOHSCROLL | ES_UPPERCASE, u"abc");
    EXPECT_EQ(Text(e), u"ABC");
    // Everything is selected first, so that the check for {0, 0} shows that setting the text
    // resets the selection.
    SendMessageW(e, EM_SETSEL, 0, -1);
    EXPECT_TRUE(SetWindowTextW(e, u"xyz"));
    Testing::PumpUntilIdle();
    EXPECT_EQ(Text(e), u"XYZ");
    EXPECT_EQ(GetWindowTextLengthW(e), 3);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0}));
    // A short buffer gets a cut, terminated copy.
    WCHAR buffer[3] = {u'q', u'q', u'q'};
    // The size of 3 includes the terminator, so two characters are copied and 2 is returned.
    EXPECT_EQ(GetWindowTextW(e, buffer, 3), 2);
    EXPECT_EQ(std::u16string(buffer), u"XY");
}

TEST_F(EditTest, DestroyedFromItsOwnNotificationWithoutHarm) {
    HWND e = Focused(ES_AUTOHSCROLL);
    // The handler runs inside the control's own notification, so the edit is destroyed while it is
    // still handling the typed "a". After notifying, its code must not touch the window's state
    // again.
    Log().onMessage = [e](const ControlTesting::Received& r) {
        if (r.message == WM_COMMAND && HIWORD(r.wParam) == EN_CHANGE) DestroyWindow(e);
    };
    Type(u"ab");
    EXPECT_FALSE(IsWindow(e));
    // Only "a" gets as far as a notification; "b" finds no control any more.
    EXPECT_EQ(Log().Count(WM_COMMAND, EN_CHANGE), 1);
}

}  // namespace
