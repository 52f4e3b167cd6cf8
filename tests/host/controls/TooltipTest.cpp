// The "tooltips_class32" control on the virtual display, fed tool records the way the toolkit
// sends them.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;

// Drives a tooltip control over one static tool window by messages, pointer moves and advances of
// the test clock. SetUp makes the pair, Add registers the tool's text, Hover rests the pointer,
// and the tests then ask whether the tip is visible. Record builds the description of the tool
// that the messages carry; it holds a bare pointer into the string it is given, so that string
// must stay alive and unchanged in place while the record is used. Each test has to call Add
// before hovering, as SetUp registers no tool.
class TooltipTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        INITCOMMONCONTROLSEX init;
        // The size of the record's two 32-bit fields; InitRefusesAWrongRecord shows that a smaller
        // value is turned down.
        init.dwSize = 8;
        init.dwICC = 0xFF;
        ASSERT_TRUE(InitCommonControlsEx(&init));
        // SS_NOTIFY makes the tool report clicks to its parent, which the subclassing test counts.
        tool = Make(u"static", u"tool", SS_NOTIFY, 20, 20, 100, 40, 5);
        tip = CreateWindowExW(WS_EX_TOPMOST, u"tooltips_class32", nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                              0, 0, 0, tool, nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
        // Only the stacking order changes: the flags make the call ignore the zero position and
        // size.
        SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Testing::PumpUntilIdle();
    }

    TOOLINFOW Record(std::u16string& buffer) {
        TOOLINFOW info;
        info.cbSize = 44;
        // With TTF_SUBCLASS the tip watches the tool window's mouse messages itself, so no test
        // has to relay them.
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = tool;
        // The handle serves as a plain number, since TTF_IDISHWND is not set. Window and
        // identifier together name the tool, and the rectangle below says where in the window it
        // answers.
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        GetClientRect(tool, &info.rect);
        info.lpszText = buffer.data();
        return info;
    }

    void Add(const std::u16string& text) {
        // Kept in the member because callers pass literals, whose temporary string is gone once
        // Add returns.
        buffer = text;
        TOOLINFOW info = Record(buffer);
        ASSERT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)), 1);
    }

    // Asks the tip for its text: Record supplies the window and identifier to look up, its text
    // pointer is turned to a 100-character buffer, and the returned length cuts off the unused
    // rest.
    std::u16string TipText() {
        std::u16string out(100, u'\0');
        std::u16string none;
        TOOLINFOW info = Record(none);
        info.lpszText = out.data();
        LRESULT n = SendMessageW(tip, TTM_GETTEXTW, out.size(), reinterpret_cast<LPARAM>(&info));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }

    // The move is delivered before the clock advances, so the whole wait counts as rest on the
    // tool. The default of 700 ms is long enough for the tip to show, while 100 ms is not.
    void Hover(int x, int y, std::uint64_t ms = 700) {
        Testing::MouseMove(tool, x, y);
        Testing::PumpUntilIdle();
        Testing::AdvanceTime(ms);
    }

    HWND tool = nullptr;
    HWND tip = nullptr;
    std::u16string buffer;
};

TEST_F(TooltipTest, RestingOnTheToolShowsAYellowTipUntilThePointerLeaves) {
    Add(u"Suggerimento");
    EXPECT_FALSE(IsWindowVisible(tip));
    Hover(50, 20, 100);
    EXPECT_FALSE(IsWindowVisible(tip));  // not yet
    // Together with the 100 ms already spent this makes 700, with no further pointer move in
    // between.
    Testing::AdvanceTime(600);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT r;
    GetClientRect(tip, &r);
    EXPECT_GT(r.right, 20);
    EXPECT_GT(r.bottom, 8);
    EXPECT_EQ(Testing::WindowPixel(tip, r.right - 3, r.bottom / 2), Host::detail::kTooltipBack);
    auto ink = InkBox(tip, Dark, 1);
    EXPECT_FALSE(ink.Empty());
    // Below the pointer, not over the tool window's client point.
    RECT wr;
    GetWindowRect(tip, &wr);
    POINT p{50, 20};
    ClientToScreen(tool, &p);
    EXPECT_GT(wr.top, p.y);
    // The tool covers 20 to 120 across and 20 to 60 down in the parent, so this point is well
    // outside it.
    Testing::MouseMove(parent, 300, 250);
    Testing::PumpUntilIdle();
    Testing::AdvanceTime(300);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, LongerTextMakesAWiderTip) {
    Add(u"ab");
    Hover(50, 20);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT small;
    GetClientRect(tip, &small);
    buffer = u"un testo molto più lungo";
    // Built after the assignment, which may move the string's storage and leave an older record
    // pointing at the wrong place.
    TOOLINFOW info = Record(buffer);
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    Testing::PumpUntilIdle();
    EXPECT_EQ(TipText(), u"un testo molto più lungo");
    RECT large;
    GetClientRect(tip, &large);
    // There was no new hover: the tip already on show has to grow with its text.
    EXPECT_GT(large.right, small.right);
}

TEST_F(TooltipTest, NewToolRectangleMovesWhereTheTipAnswers) {
    Add(u"tip");
    buffer = u"tip";
    TOOLINFOW info = Record(buffer);
    // Only the left 30 of the tool's 100 pixels still answer. At x = 80 the pointer is over the
    // window but outside this rectangle, at x = 10 it is inside both.
    info.rect = RECT{0, 0, 30, 40};
    SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    Hover(80, 20);
    EXPECT_FALSE(IsWindowVisible(tip));
    Hover(10, 20);
    EXPECT_TRUE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, ClickHidesTheTipUntilThePointerComesBack) {
    Add(u"tip");
    Hover(50, 20);
    ASSERT_TRUE(IsWindowVisible(tip));
    Testing::Click(tool, 50, 20);
    Testing::PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tip));
    // A full wait after a small move within the tool is not enough; the pointer has to leave
    // first, as it does next.
    Hover(52, 20);
    EXPECT_FALSE(IsWindowVisible(tip));
    Testing::MouseMove(parent, 300, 250);
    Testing::PumpUntilIdle();
    Testing::AdvanceTime(200);
    Hover(50, 20);
    EXPECT_TRUE(IsWindowVisible(tip));
}

TEST_F(TooltipTest, ToolsAreCountedReplacedAndForgottenWithTheirWindow) {
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    Add(u"first");
    Add(u"second");  // same window and identifier: replaced
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(TipText(), u"second");
    // A record too short to be one is refused.
    std::u16string text = u"x";
    TOOLINFOW bad = Record(text);
    bad.cbSize = 12;
    EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&bad)), 0);
    EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, 0), 0);
    // Another window's tool that goes away takes its tool along.
    HWND other = Make(u"static", u"o", 0, 200, 20, 50, 30, 6);
    std::u16string otherText = u"other";
    TOOLINFOW more = Record(otherText);
    // A different window and identifier make this a second tool and not a replacement of the
    // first.
    more.hwnd = other;
    more.uId = reinterpret_cast<UINT_PTR>(other);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&more));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    // No message removes the tool, so the count can fall only if the tip notices the window's end.
    DestroyWindow(other);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(TooltipTest, SubclassedToolWindowStillGetsItsMessages) {
    Add(u"tip");
    // The static control's own procedure still answers through the subclass.
    EXPECT_EQ(SendMessageW(tool, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    Testing::Click(tool, 10, 10);
    Testing::PumpUntilIdle();
    // Exactly one: the subclass must neither swallow the click nor pass it on twice.
    EXPECT_EQ(ControlTesting::Log().Count(WM_COMMAND, STN_CLICKED), 1);
}

TEST_F(TooltipTest, InitRefusesAWrongRecord) {
    INITCOMMONCONTROLSEX init;
    init.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&init));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
