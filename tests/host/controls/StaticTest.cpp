// The "static" control on the virtual display: alignment, border, colours, clicks.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using ControlTesting::Log;

// Creates "static" controls on the virtual display and checks the pixels they paint and the
// notifications they send. Label makes the usual control at (5, 5) with identifier 9 through the
// fixture's Make; tests that need a second one call Make themselves with another place and
// identifier, so the two neither overlap nor get confused in the log. What was painted is read
// back as the box of matching pixels from InkBox or as single pixels. Clicks are only queued until
// PumpUntilIdle has run, so the log is read after it.
class StaticTest : public ControlFixture {
protected:
    HWND Label(DWORD style, const char16_t* text = u"Inserisci il tuo nome:", int w = 240, int h = 25, DWORD ex = 0) {
        HWND s = Make(u"static", text, style, 5, 5, w, h, 9, ex);
        // A fatal ASSERT cannot be used here, because it returns without a value and this method
        // returns one.
        EXPECT_NE(s, nullptr);
        return s;
    }
};

struct AlignCase {
    const char* name;
    DWORD style;
    int where;  // -1 left, 0 centre, 1 right
};
// Found by googletest through the argument's type, so a failing case prints its name and not the
// bytes of the struct.
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the fixture's.
class StaticAlign : public StaticTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(StaticAlign, TextStandsWhereTheStyleSays) {
    HWND s = Label(GetParam().style, u"Nome", 240, 25);
    auto box = InkBox(s, Dark);
    ASSERT_FALSE(box.Empty());
    // Ink narrower than half the 240-pixel control has to come first: a frame or fill across the
    // whole width would meet all three position checks below.
    EXPECT_LT(box.right - box.left, 120);
    switch (GetParam().where) {
        case -1: EXPECT_LE(box.left, 3); break;
        case 0: EXPECT_NEAR((box.left + box.right) / 2, 120, 3); break;
        default: EXPECT_GE(box.right, 236); break;
    }
}

// SS_NOTIFY is a separate bit beside the alignment value, so a control that compared its whole
// style with SS_RIGHT would lose the alignment in the last case.
INSTANTIATE_TEST_SUITE_P(Styles, StaticAlign,
                         ::testing::Values(AlignCase{"left", SS_LEFT, -1}, AlignCase{"center", SS_CENTER, 0},
                                           AlignCase{"right", SS_RIGHT, 1},
                                           AlignCase{"rightWithNotify", SS_RIGHT | SS_NOTIFY, 1}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(StaticTest, LongTextWrapsAtWordsInsteadOfBeingCut) {
    HWND one = Label(SS_LEFT, u"parola", 60, 80);
    HWND two = Make(u"static", u"parola parola parola", SS_LEFT, 5, 100, 60, 80, 10);
    auto a = InkBox(one, Dark);
    auto b = InkBox(two, Dark);
    ASSERT_FALSE(a.Empty());
    // Both controls are 60 x 80, so only the text differs. Ink more than twice as tall as one
    // word's cannot come from a single line, and the text has to be broken at its spaces.
    EXPECT_GT(b.bottom - b.top, 2 * (a.bottom - a.top));
}

TEST_F(StaticTest, NotifyStyleReportsClicks) {
    HWND quiet = Label(SS_LEFT);
    Testing::Click(quiet, 10, 10);
    Testing::PumpUntilIdle();
    // Checked before the second control exists, so a WM_COMMAND found later can only come from
    // that one.
    EXPECT_EQ(Log().Count(WM_COMMAND), 0);
    HWND loud = Make(u"static", u"x", SS_NOTIFY, 5, 50, 100, 25, 11);
    Testing::Click(loud, 10, 10);
    Testing::PumpUntilIdle();
    ASSERT_EQ(Log().Count(WM_COMMAND, STN_CLICKED), 1);
    for (const auto& r : Log().messages)
        if (r.message == WM_COMMAND) {
            // WM_COMMAND carries the identifier in the low word of wParam, the notification code
            // in the high word and the control's handle in lParam.
            EXPECT_EQ(LOWORD(r.wParam), 11);
            EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(loud));
        }
}

TEST_F(StaticTest, ParentChoosesBackgroundAndTextColour) {
    // The parent's answer is prepared before the control is made, so that even the first paint
    // gets it.
    Log().colourMessage = WM_CTLCOLORSTATIC;
    Log().brush = Brush(RGB(255, 255, 0));
    Log().textColour = RGB(0, 0, 255);
    HWND s = Label(SS_LEFT, u"MMMM");
    EXPECT_GT(Log().Count(WM_CTLCOLORSTATIC), 0);
    // A point 10 pixels from the right edge, beyond the four left-aligned letters, shows
    // background alone.
    EXPECT_EQ(Testing::WindowPixel(s, 230, 20), RGB(255, 255, 0));
    auto blue = InkBox(s, [](COLORREF c) { return c == RGB(0, 0, 255); });
    EXPECT_FALSE(blue.Empty());
    // The blue asked for must not count as dark, so ink found here would be text still drawn in
    // the default colour.
    EXPECT_TRUE(InkBox(s, Dark).Empty());
}

TEST_F(StaticTest, DefaultLookIsTheFaceColourWithDarkText) {
    HWND s = Label(SS_LEFT, u"MMMM");
    EXPECT_EQ(Testing::WindowPixel(s, 230, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(InkBox(s, Dark).Empty());
}

TEST_F(StaticTest, DisabledTextIsGrey) {
    HWND s = Label(SS_LEFT | WS_DISABLED, u"MMMM");
    EXPECT_TRUE(InkBox(s, Dark).Empty());
    auto grey = InkBox(s, [](COLORREF c) { return c == GetSysColor(COLOR_GRAYTEXT); });
    EXPECT_FALSE(grey.Empty());
    // The test neither sets the text again nor invalidates the control: the change from grey to
    // dark has to follow from enabling it.
    EnableWindow(s, 1);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(InkBox(s, Dark).Empty());
}

TEST_F(StaticTest, BorderFramesTheControl) {
    HWND plain = Label(SS_LEFT, u"");
    // With no text, a pixel that differs from the face colour can only belong to the frame.
    HWND framed = Make(u"static", u"", SS_LEFT | WS_BORDER, 5, 50, 240, 25, 12, WS_EX_CLIENTEDGE);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(Testing::WindowPixel(plain, 0, 12), face);
    // One point halfway along each side: in a 240 x 25 window the last column is 239 and the last
    // row 24.
    for (auto [x, y] : {std::pair{0, 12}, {239, 12}, {120, 0}, {120, 24}})
        EXPECT_NE(Testing::WindowPixel(framed, x, y), face) << x << "," << y;
    // The middle keeps the face colour, which tells a frame from a filled box.
    EXPECT_EQ(Testing::WindowPixel(framed, 120, 12), face);
}

TEST_F(StaticTest, NewTextAndFontRepaint) {
    HWND s = Label(SS_LEFT, u"I");
    auto before = InkBox(s, Dark);
    SetWindowTextW(s, u"WWWWWW");
    Testing::PumpUntilIdle();
    auto after = InkBox(s, Dark);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(Text(s), u"WWWWWW");
    HFONT font = CreateFontW(22, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans");
    // The last argument, 1, asks the control to redraw itself with the new font.
    SendMessageW(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    EXPECT_EQ(SendMessageW(s, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    Testing::PumpUntilIdle();
    auto big = InkBox(s, Dark);
    EXPECT_GT(big.bottom - big.top, after.bottom - after.top);
    // The control goes first because it still refers to the font, which WM_SETFONT leaves in the
    // caller's ownership.
    DestroyWindow(s);
    DeleteObject(font);
}

TEST_F(StaticTest, AmpersandIsAPrefixUnlessTurnedOff) {
    HWND prefixed = Label(SS_LEFT, u"&&");
    HWND literal = Make(u"static", u"&", SS_LEFT | SS_NOPREFIX, 5, 50, 240, 25, 13);
    // "&&" stands for one "&" when prefixes are on, and SS_NOPREFIX draws "&" as it is. Both
    // windows are 240 x 25, so their pixels can be compared as a whole.
    EXPECT_EQ(Testing::WindowPixels(prefixed), Testing::WindowPixels(literal));
}

}  // namespace
