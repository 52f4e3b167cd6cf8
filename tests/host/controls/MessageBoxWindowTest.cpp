// The windowed message box: task-modal, its own message loop, and the ways to dismiss it.
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;

class MessageBoxWindowTest : public HostWindowTest {
protected:
    // Recording is switched off so that MessageBoxW opens a real window with its own loop, which
    // the tests below can click and type into.
    void SetUp() override {
        HostWindowTest::SetUp();
        Testing::RecordMessageBoxes(false);
        game = TopLevel(300, 200);
        Testing::PumpUntilIdle();
    }

    // Runs script whenever the box's loop waits; returns what the box returned.
    int ShowBox(std::function<void(HWND box, int round)> script,
                const char16_t* text = u"Errore caricamento immagine - codice errore: 2") {
        int round = 0;
        // The hook refers to the local round by reference, so it must be removed before this
        // function returns. MessageBoxW blocks until the box closes, which makes the hook the one
        // place where a test can act meanwhile.
        Testing::SetIdleHook([&, script] {
            HWND box = GetForegroundWindow();
            script(box, round++);
            if (round > 50) Testing::PressKey(VK_ESCAPE);  // never hang a failing test
        });
        int result = MessageBoxW(game, text, u"Errore", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        Testing::SetIdleHook(nullptr);
        return result;
    }

    HWND game = nullptr;
};

TEST_F(MessageBoxWindowTest, OtherWindowsGetNoInputWhileTheirTimersGoOn) {
    // A period of 20 ms, so the 100 ms added in round 1 are more than enough for it to fall due.
    SetTimer(game, 1, 20, nullptr);
    HWND seenBox = nullptr;
    // The work is split over rounds because the box's loop handles messages between them: input is
    // sent in round 0, time passes in round 1, and round 2 checks what arrived.
    int result = ShowBox([&](HWND box, int round) {
        if (round == 0) {
            seenBox = box;
            EXPECT_NE(box, game);
            EXPECT_TRUE(Testing::MessageBoxOpen());
            Log().clear();
            Testing::Click(game, 50, 50);
            Testing::PressKey('G');
            Testing::RequestClose(game);
            EXPECT_EQ(SetFocus(game), nullptr);  // nor can the program hand it the keyboard
        } else if (round == 1) {
            Testing::AdvanceClock(100);
        } else if (round == 2) {
            EXPECT_EQ(Count(game, WM_LBUTTONDOWN), 0);
            EXPECT_EQ(Count(game, WM_KEYDOWN), 0);
            EXPECT_EQ(Count(game, WM_CHAR), 0);
            EXPECT_TRUE(IsWindow(game));
            // At least one is asked for, not five, since Windows merges timer messages that are
            // due together.
            EXPECT_GE(Count(game, WM_TIMER), 1);
            Testing::PressKey(VK_RETURN);
        }
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(IsWindow(seenBox));
    EXPECT_FALSE(Testing::MessageBoxOpen());
    EXPECT_EQ(GetForegroundWindow(), game);
    // The program's window has its input back.
    Log().clear();
    Testing::PressKey('G');
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(game, WM_KEYDOWN), 1);
}

struct Dismissal {
    const char* name;
    std::function<void(HWND box)> act;
};
void PrintTo(const Dismissal& c, std::ostream* out) { *out << c.name; }

class MessageBoxDismissTest : public MessageBoxWindowTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(MessageBoxDismissTest, ClosesTheBox) {
    HWND seen = nullptr;
    int result = ShowBox([&](HWND box, int round) {
        if (round == 0) {
            seen = box;
            GetParam().act(box);
        }
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    // The box is gone and the window made in SetUp is the one left.
    EXPECT_EQ(Testing::WindowsAlive(), 1);
}

// The button is found from the client size, centred across and 25 pixels above the bottom edge, so
// this keeps working when the text makes the box larger.
void ClickOk(HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    // The button sits centred at the bottom.
    Testing::Click(box, client.right / 2, client.bottom - 12 - 13);
}

INSTANTIATE_TEST_SUITE_P(Ways, MessageBoxDismissTest,
                         ::testing::Values(Dismissal{"Enter", [](HWND) { Testing::PressKey(VK_RETURN); }},
                                           Dismissal{"Escape", [](HWND) { Testing::PressKey(VK_ESCAPE); }},
                                           Dismissal{"CloseBox", [](HWND box) { Testing::RequestClose(box); }},
                                           Dismissal{"ClickOnOk", [](HWND box) { ClickOk(box); }}),
                         [](const ::testing::TestParamInfo<Dismissal>& i) { return std::string(i.param.name); });

TEST_F(MessageBoxWindowTest, ClickBesideTheButtonDoesNotDismiss) {
    int rounds = 0;
    ShowBox([&](HWND box, int round) {
        rounds = round + 1;
        if (round == 0) Testing::Click(box, 3, 3);
        // Waiting until round 2 gives the box time to handle the click, so a wrong dismissal would
        // have happened by now.
        if (round == 2) {
            EXPECT_TRUE(IsWindow(box));
            Testing::PressKey(VK_RETURN);
        }
    });
    EXPECT_GE(rounds, 3);
}

TEST_F(MessageBoxWindowTest, ShowsCaptionIconAndEveryLine) {
    RECT twoLines{};
    RECT threeLines{};
    std::u16string caption;
    COLORREF iconCentre = 0;
    ShowBox(
        [&](HWND box, int) {
            GetClientRect(box, &twoLines);
            WCHAR buffer[32] = {};
            GetWindowTextW(box, buffer, 32);
            caption = buffer;
            iconCentre = Testing::WindowPixel(box, 14 + 16, 14 + 3);  // red disc above the cross
            Testing::PressKey(VK_RETURN);
        },
        u"una\ndue");
    ShowBox(
        [&](HWND box, int) {
            GetClientRect(box, &threeLines);
            Testing::PressKey(VK_RETURN);
        },
        u"una\ndue\r\ntre");
    EXPECT_EQ(caption, u"Errore");
    // The second text has one line more, and its "\r\n" must count as a single break. Counted as
    // two, it would add 36 pixels instead of 18.
    EXPECT_EQ(threeLines.bottom - twoLines.bottom, 18);  // one line more
    EXPECT_GT(GetRValue(iconCentre), 150);
    EXPECT_LT(GetGValue(iconCentre), 100);
}

TEST_F(MessageBoxWindowTest, QuitArrivingWhileOpenStillEndsTheProgramLoop) {
    // The script doesn't dismiss the box; the quit message has to end its loop. The box must then
    // pass the quit on, so that the program's own GetMessageW returns 0 with the exit code 4.
    ShowBox([&](HWND, int round) {
        if (round == 0) PostQuitMessage(4);
    });
    MSG m;
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(MessageBoxWindowTest, TheOwnerIsDisabledWhileItsBoxIsOpenAndEnabledAfter) {
    SetFocus(game);
    Testing::PumpUntilIdle();
    Log().clear();
    bool disabledWhileOpen = false;
    ShowBox([&](HWND box, int round) {
        if (round == 0) {
            disabledWhileOpen = !IsWindowEnabled(game);
            SendMessageW(box, WM_CLOSE, 0, 0);
        }
    });
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(game));
    EXPECT_EQ(GetFocus(), game);
    const std::vector<UINT> told = WindowTest::MessagesOf(game, {WM_CANCELMODE, WM_ENABLE});
    // The first WM_ENABLE comes when the owner is disabled and the second when it is enabled
    // again. WM_CANCELMODE precedes both, so that the owner can drop a capture or drag in time.
    EXPECT_EQ(told, (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE, WM_ENABLE}));
}

TEST_F(MessageBoxWindowTest, AnOwnerDisabledBeforeTheBoxStaysDisabled) {
    // Closing the box must restore the owner's earlier state, not simply enable it.
    EnableWindow(game, 0);
    ShowBox([&](HWND box, int round) {
        if (round == 0) SendMessageW(box, WM_CLOSE, 0, 0);
    });
    EXPECT_FALSE(IsWindowEnabled(game));
}

}  // namespace
