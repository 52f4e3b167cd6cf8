// Painting and using the standard controls leaves no device context, brush, pen or font behind.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;

// Builds a label, a multi-line edit, a push button, an owner-drawn button and a tooltip, then runs
// the same round of typing, mouse input, passing time and repainting over them. The first round
// only warms up, so objects made once and kept are already in the baseline counts. Five more
// rounds must leave the numbers of live DCs, brushes, pens and fonts exactly as they were.
class ControlResources : public ControlFixture {};

TEST_F(ControlResources, RepaintingAndTypingReleaseWhatTheyMake) {
    HWND label = Make(u"static", u"Inserisci il tuo nome:", SS_NOTIFY | WS_BORDER, 5, 5, 240, 25, 1, WS_EX_CLIENTEDGE);
    HWND edit = Make(u"edit", u"", WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 5, 35, 115, 60,
                     2, WS_EX_CLIENTEDGE);
    HWND button = Make(u"Button", u"OK", WS_TABSTOP, 130, 35, 80, 25, 3);
    HWND owner = Make(u"Button", u"", BS_OWNERDRAW, 130, 70, 80, 25, 4);
    INITCOMMONCONTROLSEX init;
    init.dwSize = 8;
    init.dwICC = 0xFF;
    InitCommonControlsEx(&init);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, button, nullptr,
                               nullptr, nullptr);
    std::u16string text = u"Conferma";
    TOOLINFOW info;
    info.cbSize = 44;
    // With TTF_SUBCLASS the tip watches the button's mouse messages itself, so the moves in the
    // round reach it without being relayed.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = button;
    info.uId = reinterpret_cast<UINT_PTR>(button);
    GetClientRect(button, &info.rect);
    // Points into the local string, which has to stay alive and unchanged; it lasts until the test
    // ends.
    info.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SetFocus(edit);
    Testing::PumpUntilIdle();

    auto round = [&] {
        Testing::TypeText(u"parola ");
        Testing::PressKey(VK_LEFT);
        Testing::MouseMove(button, 10, 10);
        Testing::AdvanceTime(700);  // caret blinks, the tip shows
        Testing::Click(label, 3, 3);
        // Invalidates all four, so that a control whose content did not change in the round is
        // painted again as well.
        for (HWND w : {label, edit, button, owner}) InvalidateRect(w, nullptr, 0);
        Testing::PumpUntilIdle();
    };
    round();
    int dcs = Testing::LiveDcCount();
    int brushes = Testing::LiveBrushCount();
    int pens = Testing::LivePenCount();
    int fonts = Testing::LiveFontCount();
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(Testing::LiveDcCount(), dcs);
    EXPECT_EQ(Testing::LiveBrushCount(), brushes);
    EXPECT_EQ(Testing::LivePenCount(), pens);
    EXPECT_EQ(Testing::LiveFontCount(), fonts);
}

}  // namespace
