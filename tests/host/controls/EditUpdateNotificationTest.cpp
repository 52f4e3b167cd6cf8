// Every change of an edit's text is announced with EN_UPDATE before EN_CHANGE, as on Win32;
// a character refused at the limit announces no change, only EN_MAXTEXT.
#include "tests/host/ControlTest.h"

namespace {

using namespace Host;
using ControlTesting::ControlFixture;
using ControlTesting::Log;

constexpr int kEdit = 43;

class EditUpdateNotificationTest : public ControlFixture {
protected:
    // Gives the notification codes in order of arrival. Focus codes are left out, as they say
    // nothing about the text.
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const auto& m : Log().messages)
            if (m.message == WM_COMMAND && HIWORD(m.wParam) != EN_SETFOCUS && HIWORD(m.wParam) != EN_KILLFOCUS)
                codes.push_back(HIWORD(m.wParam));
        return codes;
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(HWND)> change;
    std::vector<WORD> expected;
};

TEST_F(EditUpdateNotificationTest, EachWayOfChangingTheTextUpdatesThenChanges) {
    // The cases share one control and must run in this order. "Mario" has 5 characters and "x"
    // makes 6, so with the limit set to 6 the "y" is refused; Backspace then removes the "x".
    const ChangeCase cases[] = {
        {"set text", [](HWND e) { SetWindowTextW(e, u"Mario"); }, {EN_UPDATE, EN_CHANGE}},
        {"typed", [](HWND e) { SendMessageW(e, WM_CHAR, 'x', 1); }, {EN_UPDATE, EN_CHANGE}},
        {"refused at the limit",
         [](HWND e) {
             SendMessageW(e, EM_LIMITTEXT, 6, 0);
             SendMessageW(e, WM_CHAR, 'y', 1);
         },
         {EN_MAXTEXT}},
        {"backspace", [](HWND e) { SendMessageW(e, WM_CHAR, VK_BACK, 1); }, {EN_UPDATE, EN_CHANGE}},
    };
    HWND edit = Make(u"edit", u"", WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 22, kEdit);
    SetFocus(edit);
    Testing::PumpUntilIdle();
    for (const ChangeCase& c : cases) {
        // Cleared before each change, so that the codes compared belong to this case alone, and
        // not to the creation or to the case before it.
        Log().messages.clear();
        c.change(edit);
        EXPECT_EQ(Codes(), c.expected) << c.name;
    }
}

}  // namespace
