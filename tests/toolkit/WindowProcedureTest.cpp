// The window procedure's dispatch: closing, characters, keys and Tab traversal, mouse
// messages, cursors, commands, timers, hot keys and activation; and the message loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"
#include "toolkit/WindowProcedure.h"

namespace ToolkitTest {
namespace {

using VeskUtility::Form;
using VeskUtility::GUIElement;

// Sends window messages and simulated input to forms and their children, then checks which
// handlers ran, what they were given and what the host reports afterwards. Most handlers are free
// functions that add a line to this shared journal, which SetUp empties; comparing it with the
// exact lines expected catches extra calls as well as missing ones. Parameterised suites cover
// closing, characters, Tab, mouse messages, cursors and the dialog loop. Tests that run the
// message loop steer it from an idle hook, because the call returns only when the loop has ended.
std::vector<std::string> journal;

class WindowProcedureTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        journal.clear();
    }

    // Returns a form with its window created and its start-up messages handled, so they don't mix
    // with what the test sends. The caller owns it. Tests with two forms count on the one made
    // last being active and in the foreground.
    std::unique_ptr<Form> MakeForm(int width = 300, int height = 200) {
        auto form = std::make_unique<Form>(Instance());
        form->SetSize(width, height);
        form->Create();
        Pump();
        return form;
    }
};

// A closing handler answers whether the window may go: false keeps it open, true lets it be
// destroyed.
bool KeepOpen(GUIElement*) { return false; }
bool LetClose(GUIElement*) { return true; }

int NoteDestroyed(GUIElement*) {
    journal.push_back("destroyed");
    return 0;
}

// The handler may be null. result is compared only when stays is true; for a window that goes, its
// destruction is checked instead.
struct CloseCase {
    const char* name;
    VeskUtility::ClosingHandler handler;
    Host::LRESULT result;
    bool stays;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseTest : public WindowProcedureTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, ClosingHandlerDecidesWhetherTheWindowGoes) {
    auto form = MakeForm();
    form->onClosing = GetParam().handler;
    form->onDestroyed = NoteDestroyed;

    // SendMessageW returns after the message has been handled, so the window's fate can be checked
    // without pumping.
    Host::LRESULT result = Host::SendMessageW(form->handle, Host::WM_CLOSE, 0, 0);
    EXPECT_EQ(Host::IsWindow(form->handle), GetParam().stays);
    if (GetParam().stays) {
        EXPECT_EQ(result, GetParam().result);
        EXPECT_TRUE(journal.empty());
    } else {
        // Exactly one entry: the destroyed handler has to run, and to run once.
        EXPECT_EQ(journal, std::vector<std::string>{"destroyed"});
    }
}

// Having no handler counts as permission to close. A refusal returns 1 from WM_CLOSE.
INSTANTIATE_TEST_SUITE_P(Cases, CloseTest,
                         ::testing::Values(CloseCase{"Refused", KeepOpen, 1, true},
                                           CloseCase{"Allowed", LetClose, 0, false},
                                           CloseCase{"NoHandler", nullptr, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A character handler returns true to let the character through and false to swallow it. Of "axbx"
// this one drops the second and fourth characters, which leaves "ab".
bool SwallowX(GUIElement*, int character) { return character != 'x' && character != 'X'; }
bool SwallowAll(GUIElement*, int) { return false; }

struct CharCase {
    const char* name;
    VeskUtility::CharHandler handler;
    std::u16string expected;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class CharTest : public WindowProcedureTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(CharTest, RefusedCharactersNeverReachTheTextBox) {
    auto form = MakeForm();
    VeskUtility::TextBox box(form.get(), "");
    box.onChar = GetParam().handler;
    box.Create();
    // Typed text goes to the window with the focus, so the box needs it before TypeText.
    box.SetFocus();
    Pump();

    Host::Testing::TypeText(u"axbx");
    Pump();
    EXPECT_EQ(box.GetText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharTest,
                         ::testing::Values(CharCase{"NoHandler", nullptr, u"axbx"},
                                           CharCase{"SwallowsX", SwallowX, u"ab"},
                                           CharCase{"SwallowsAll", SwallowAll, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the element's text and the key code; Tab is key 9, so the first box gives "box0 down 9".
int NoteKeyDown(GUIElement* element, int key) {
    journal.push_back(element->GetTextNarrow() + " down " + std::to_string(key));
    return 0;
}

// start and expected are indexes into the three boxes; shift reverses the direction.
struct TabCase {
    const char* name;
    int start;
    bool shift;
    int expected;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabTest : public WindowProcedureTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabTest, TabMovesTheFocusAlongTheTabStops) {
    const TabCase& c = GetParam();
    auto form = MakeForm();
    std::vector<std::unique_ptr<VeskUtility::TextBox>> boxes;
    for (int i = 0; i < 3; ++i) {
        auto box = std::make_unique<VeskUtility::TextBox>(form.get(), "box" + std::to_string(i));
        // The boxes sit at 10, 50 and 90 from the top, in the order in which they are created.
        box->SetLocation(10, 10 + 40 * i);
        box->onKeyDown = NoteKeyDown;
        box->Create();
        boxes.push_back(std::move(box));
    }
    // A label is no tab stop and is stepped over.
    VeskUtility::Label label(form.get(), "etichetta");
    label.SetLocation(150, 10);
    label.Create();
    boxes[c.start]->SetFocus();
    Pump();
    // Without this, a focus that never reached the starting box could pass for a wrong Tab move.
    ASSERT_EQ(Host::GetFocus(), boxes[c.start]->handle);

    // Shift goes down before Tab and comes up after it, so Tab is pressed with Shift held.
    if (c.shift) Host::Testing::KeyDown(Host::VK_SHIFT);
    Host::Testing::PressKey(Host::VK_TAB);
    if (c.shift) Host::Testing::KeyUp(Host::VK_SHIFT);
    Pump();

    EXPECT_EQ(Host::GetFocus(), boxes[c.expected]->handle);
    // The box that had the focus still saw the Tab key.
    std::string tabSeen = "box" + std::to_string(c.start) + " down 9";
    // Searched for rather than compared as a whole, since pressing Shift can leave an entry of its
    // own.
    EXPECT_NE(std::find(journal.begin(), journal.end(), tabSeen), journal.end());
}

// The wrapping cases start at an end: forward from box 2 leads to box 0, and backward from box 0
// to box 2.
INSTANTIATE_TEST_SUITE_P(Cases, TabTest,
                         ::testing::Values(TabCase{"Forward", 0, false, 1}, TabCase{"ForwardWraps", 2, false, 0},
                                           TabCase{"Backward", 1, true, 0}, TabCase{"BackwardWraps", 0, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared by the mouse handlers, which differ only in the word they pass. A release at -5,37 gives
// "lup -5,37".
int NoteButton(const char* what, int x, int y) {
    journal.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    return 0;
}
// One function for each handler slot, so that a message sent to the wrong slot shows up under the
// wrong word.
int NoteLUp(GUIElement*, Host::HWND, int x, int y) { return NoteButton("lup", x, y); }
int NoteLDown(GUIElement*, Host::HWND, int x, int y) { return NoteButton("ldown", x, y); }
int NoteLDouble(GUIElement*, Host::HWND, int x, int y) { return NoteButton("ldouble", x, y); }
int NoteRUp(GUIElement*, Host::HWND, int x, int y) { return NoteButton("rup", x, y); }
int NoteRDown(GUIElement*, Host::HWND, int x, int y) { return NoteButton("rdown", x, y); }
int NoteRDouble(GUIElement*, Host::HWND, int x, int y) { return NoteButton("rdouble", x, y); }
int NoteMove(GUIElement*, int x, int y) { return NoteButton("move", x, y); }

// expected serves three purposes: the word the handler writes, the printed case and the name of
// the test.
struct MouseCase {
    Host::UINT message;
    const char* expected;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.expected; }

class MouseTest : public WindowProcedureTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseTest, MouseMessagesReachTheirHandlerWithSignedCoordinates) {
    auto form = MakeForm();
    form->onLButtonUp = NoteLUp;
    form->onLButtonDown = NoteLDown;
    form->onLButtonDoubleClick = NoteLDouble;
    form->onRButtonUp = NoteRUp;
    form->onRButtonDown = NoteRDown;
    form->onRButtonDoubleClick = NoteRDouble;
    form->onMouseMove = NoteMove;

    // Both coordinates are packed into 16 bits: -5 becomes 0xFFFB, which would come out as 65531
    // if it were read back unsigned. All seven handlers are set, so a message that reached a
    // second one would add a line.
    Host::SendMessageW(form->handle, GetParam().message, 0, Host::MAKELPARAM(-5, 37));
    EXPECT_EQ(journal, std::vector<std::string>{std::string(GetParam().expected) + " -5,37"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseTest,
    ::testing::Values(MouseCase{Host::WM_LBUTTONUP, "lup"}, MouseCase{Host::WM_LBUTTONDOWN, "ldown"},
                      MouseCase{Host::WM_LBUTTONDBLCLK, "ldouble"}, MouseCase{Host::WM_RBUTTONUP, "rup"},
                      MouseCase{Host::WM_RBUTTONDOWN, "rdown"}, MouseCase{Host::WM_RBUTTONDBLCLK, "rdouble"},
                      MouseCase{Host::WM_MOUSEMOVE, "move"}),
    [](const auto& info) { return std::string(info.param.expected); });

int NoteHover(GUIElement*) {
    journal.push_back("hover");
    return 0;
}
int NoteLeave(GUIElement*) {
    journal.push_back("leave");
    return 0;
}

// Follows one round of tracking: a move inside the form starts it, resting there brings the hover,
// and leaving ends it.
TEST_F(WindowProcedureTest, MouseTrackingAsksForHoverAndLeaveOnce) {
    auto form = MakeForm();
    form->onMouseHover = NoteHover;
    form->onMouseLeave = NoteLeave;

    Host::Testing::MouseMove(form->handle, 50, 50);
    Pump();
    EXPECT_TRUE(VeskUtility::mouseTracking);
    // The clock is manual, so the hover can't come until time is moved on. One entry is expected,
    // however long the pointer rests.
    Host::Testing::AdvanceTime(1000);
    EXPECT_EQ(journal, std::vector<std::string>{"hover"});

    // Out of the window: the leave ends the tracking.
    Host::Testing::MouseMove(form->handle, 1000, 1000);
    Pump();
    EXPECT_EQ(journal, (std::vector<std::string>{"hover", "leave"}));
    // The flag has to drop with the leave, so that a later move into a window can ask for tracking
    // again.
    EXPECT_FALSE(VeskUtility::mouseTracking);
}

// hand and wait are the form's two cursor flags; hitTest says which part of the window the pointer
// is over.
struct CursorCase {
    const char* name;
    bool hand;
    bool wait;
    int hitTest;
    Host::LPCWSTR expected;  // null: the message goes on to default processing
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorTest : public WindowProcedureTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, HandWinsOverWaitInTheClientArea) {
    const CursorCase& c = GetParam();
    auto form = MakeForm();
    form->SetHandCursor(c.hand);
    form->SetWaitCursor(c.wait);
    // Starts from a cursor that no case expects, so a hand or wait cursor found afterwards must
    // have been set by the message.
    Host::SetCursor(Host::LoadCursorW(nullptr, Host::IDC_CROSS));

    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused it
    // in the high word.
    Host::LRESULT result =
        Host::SendMessageW(form->handle, Host::WM_SETCURSOR, reinterpret_cast<Host::WPARAM>(form->handle),
                           Host::MAKELPARAM(c.hitTest, Host::WM_MOUSEMOVE));
    if (c.expected != nullptr) {
        // A result of 1 reports the message as handled, which keeps default processing from
        // setting another cursor over this one.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Host::GetCursor(), Host::LoadCursorW(nullptr, c.expected));
    } else {
        // Here default processing picks the cursor. Which one it picks is left open; it just must
        // not be either of the form's own.
        EXPECT_NE(Host::GetCursor(), Host::LoadCursorW(nullptr, Host::IDC_HAND));
        EXPECT_NE(Host::GetCursor(), Host::LoadCursorW(nullptr, Host::IDC_WAIT));
    }
}

// Caption sets both flags and still expects neither cursor, because they count only over the
// client area. Both has the two flags competing there, and the hand wins.
INSTANTIATE_TEST_SUITE_P(Cases, CursorTest,
                         ::testing::Values(CursorCase{"Hand", true, false, Host::HTCLIENT, Host::IDC_HAND},
                                           CursorCase{"Wait", false, true, Host::HTCLIENT, Host::IDC_WAIT},
                                           CursorCase{"Both", true, true, Host::HTCLIENT, Host::IDC_HAND},
                                           CursorCase{"Caption", true, true, Host::HTCAPTION, nullptr},
                                           CursorCase{"Neither", false, false, Host::HTCLIENT, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

void NoteCommand(GUIElement* element) { journal.push_back("command " + element->GetTextNarrow()); }

TEST_F(WindowProcedureTest, ClickingAButtonRunsItsCommandHandler) {
    auto form = MakeForm();
    VeskUtility::Button button(form.get(), "OK");
    button.SetLocation(20, 20);
    button.onCommand = NoteCommand;
    button.Create();
    VeskUtility::Label label(form.get(), "etichetta");
    label.SetLocation(20, 100);
    label.Create();
    Pump();

    Host::Testing::Click(button.handle, 10, 10);
    Pump();
    Host::Testing::Click(label.handle, 10, 10);
    Pump();
    // Two clicks but one entry: clicking the label must not run the button's handler.
    EXPECT_EQ(journal, std::vector<std::string>{"command OK"});
}

// The identifier in the entry shows which timer the message was matched to.
void NoteTick(VeskUtility::Timer* timer) { journal.push_back("tick " + std::to_string(timer->id)); }

TEST_F(WindowProcedureTest, TimerMessagesWithoutATimerElementAreIgnored) {
    auto form = MakeForm();
    VeskUtility::Timer timer(form.get());
    timer.onTick = NoteTick;
    timer.Create();
    VeskUtility::Label label(form.get(), "non un timer");
    label.Create();

    // WM_TIMER names its timer by identifier. No element is expected to have 999, and the next
    // message uses an identifier that belongs to a label, so the element's type has to be checked
    // as well.
    Host::SendMessageW(form->handle, Host::WM_TIMER, 999, 0);
    Host::SendMessageW(form->handle, Host::WM_TIMER, static_cast<Host::WPARAM>(label.id), 0);
    EXPECT_TRUE(journal.empty());
    // Sent directly, so the tick doesn't depend on the clock. It shows that the handler was
    // reachable all along.
    Host::SendMessageW(form->handle, Host::WM_TIMER, static_cast<Host::WPARAM>(timer.id), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"tick " + std::to_string(timer.id)});
}

// The form's identifier in the entry tells which form the binding was run for, which matters when
// two forms bind the same keys.
void NoteHotKey(Form* form, int modifiers, int key) {
    journal.push_back("hotkey " + std::to_string(form->id) + " " + std::to_string(modifiers) + " " +
                      std::to_string(key));
}

TEST_F(WindowProcedureTest, HotKeysGoToTheForegroundFormsMatchingBinding) {
    auto background = MakeForm();
    // A binding holds modifiers, key and handler. This one exists in the background form alone;
    // the next has an equal in the foreground form.
    background->hotKeys.push_back({0, 'A', NoteHotKey});
    background->hotKeys.push_back({static_cast<int>(Host::MOD_CONTROL), Host::VK_ESCAPE, NoteHotKey});
    auto foreground = MakeForm();
    foreground->hotKeys.push_back({static_cast<int>(Host::MOD_CONTROL), Host::VK_ESCAPE, NoteHotKey});
    // The form made last has to be in the foreground, or the handing over below would have no
    // target.
    ASSERT_EQ(Host::GetForegroundWindow(), foreground->handle);

    // Out of range identifiers are ignored.
    Host::SendMessageW(background->handle, Host::WM_HOTKEY, 0, 0);
    // Identifiers count from 1 in the order of hotKeys, so with two bindings 0 and 3 lie just
    // outside the range.
    Host::SendMessageW(background->handle, Host::WM_HOTKEY, 3, 0);
    EXPECT_TRUE(journal.empty());

    // Binding 2 of the background form is handed to the foreground form's equal binding.
    Host::SendMessageW(background->handle, Host::WM_HOTKEY, 2, 0);
    // Binding 1 has no equal in the foreground form.
    Host::SendMessageW(background->handle, Host::WM_HOTKEY, 1, 0);
    // Sent to the foreground form itself, whose binding 1 is the Ctrl+Escape one.
    Host::SendMessageW(foreground->handle, Host::WM_HOTKEY, 1, 0);
    // 2 is MOD_CONTROL and 27 is VK_ESCAPE. Both entries carry the foreground form's identifier,
    // although one of the messages went to the background form.
    std::string expected = "hotkey " + std::to_string(foreground->id) + " 2 27";
    EXPECT_EQ(journal, (std::vector<std::string>{expected, expected}));
}

int NoteActivated(GUIElement* element) {
    journal.push_back("activated " + std::to_string(element->id));
    return 0;
}
int NoteDeactivated(GUIElement* element) {
    journal.push_back("deactivated " + std::to_string(element->id));
    return 0;
}

TEST_F(WindowProcedureTest, ActivationMovesTheActiveFormAndItsHotKeys) {
    auto first = MakeForm();
    first->onActivated = NoteActivated;
    first->onDeactivated = NoteDeactivated;
    first->hotKeys.push_back({static_cast<int>(Host::MOD_ALT), 'Q', NoteHotKey});
    auto second = MakeForm();
    second->onActivated = NoteActivated;
    second->onDeactivated = NoteDeactivated;
    ASSERT_EQ(VeskUtility::activeForm, second.get());

    // Creating the two forms has already raised activations; they are dropped so that the journal
    // holds just the switch below.
    journal.clear();
    Host::SetActiveWindow(first->handle);
    Pump();
    EXPECT_EQ(VeskUtility::activeForm, first.get());
    // Stops the test here if nothing was noted, because back() on an empty vector is undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "activated " + std::to_string(first->id));
    // The new form's activation has to be the last entry; the old form's deactivation may stand
    // anywhere before it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "deactivated " + std::to_string(second->id)), journal.end());
    // The first form's hot key is registered now: a second registration of it is refused.
    EXPECT_FALSE(Host::RegisterHotKey(second->handle, 9, Host::MOD_ALT, 'Q'));

    Host::SetActiveWindow(second->handle);
    Pump();
    EXPECT_EQ(VeskUtility::activeForm, second.get());
    // The same registration that was refused now succeeds, so the first form must have given up
    // its hot key when it lost activation.
    EXPECT_TRUE(Host::RegisterHotKey(second->handle, 9, Host::MOD_ALT, 'Q'));
}

// A form that notes its disposal.
class DisposedForm : public Form {
public:
    DisposedForm(Host::HINSTANCE instance, std::string name) : Form(instance), name(std::move(name)) {}
    // The destructor and BeforeDispose write separate lines, so the journal shows that the notice
    // comes while the form still exists.
    ~DisposedForm() override { journal.push_back("deleted " + name); }
    void BeforeDispose() override { journal.push_back("before " + name); }
    std::string name;
};

TEST_F(WindowProcedureTest, LoopEndsWithTheMainWindowAndThenDisposes) {
    auto main = MakeForm();
    auto other = MakeForm();
    // The hook destroys windows by handle, which leaves the Form objects alive and owned by this
    // test.
    Host::HWND mainHandle = main->handle;
    Host::HWND otherHandle = other->handle;
    // The list owns what is put in it. The label between the two forms writes no line, but it
    // shows that the list also takes elements that are no forms.
    VeskUtility::disposalList.push_back(std::make_unique<DisposedForm>(Instance(), "a"));
    VeskUtility::disposalList.push_back(std::make_unique<VeskUtility::Label>(main.get(), "etichetta"));
    VeskUtility::disposalList.push_back(std::make_unique<DisposedForm>(Instance(), "b"));

    int idleRounds = 0;
    // The hook runs when the loop has no messages left. Round 1 destroys the other window, which
    // must not end the loop; round 2 destroys the main one, which must. A third round would mean
    // that the loop missed it.
    Host::Testing::SetIdleHook([&] {
        ++idleRounds;
        if (idleRounds == 1) {
            Host::DestroyWindow(otherHandle);
        } else if (idleRounds == 2) {
            journal.push_back("other gone, loop goes on");
            Host::DestroyWindow(mainHandle);
        } else {
            journal.push_back("still waiting");
            Host::PostQuitMessage(0);  // safety: never hang
        }
    });
    VeskUtility::RunMessageLoop(main.get());

    EXPECT_EQ(idleRounds, 2);
    // Nothing from the list is disposed of while the loop runs. Afterwards the elements go in list
    // order, one completely before the next: "a" is deleted before "b" gets its notice.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"other gone, loop goes on", "before a", "deleted a", "before b", "deleted b"}));
    EXPECT_TRUE(VeskUtility::disposalList.empty());
}

// expected is the whole journal; it is empty where the box must not see the key.
struct DialogLoopCase {
    const char* name;
    bool toolWindow;
    std::vector<std::string> expected;
};

void PrintTo(const DialogLoopCase& c, std::ostream* os) { *os << c.name; }

class DialogLoopTest : public WindowProcedureTest, public ::testing::WithParamInterface<DialogLoopCase> {};

// In the loop of a tool window the dialog keyboard handling takes Tab itself, so the box
// never sees it as a key; in any other loop the box sees it and the toolkit moves the focus.
TEST_P(DialogLoopTest, ToolWindowLoopLeavesTabToTheDialogKeyboardHandling) {
    // The Dialog tag selects the constructor that makes a tool window; everything after this is
    // the same for both kinds of form.
    std::unique_ptr<Form> form =
        GetParam().toolWindow ? std::make_unique<Form>(Instance(), Form::Dialog{}) : std::make_unique<Form>(Instance());
    form->SetSize(300, 200);
    form->Create();
    VeskUtility::TextBox first(form.get(), "box0");
    // The first box alone gets a key handler, so an entry can only come from the box that had the
    // focus when Tab was pressed.
    first.onKeyDown = NoteKeyDown;
    first.Create();
    VeskUtility::TextBox second(form.get(), "box1");
    second.SetLocation(10, 60);
    second.Create();
    first.SetFocus();
    Pump();

    Host::HWND window = form->handle;
    Host::HWND focusAfterTab = nullptr;
    int rounds = 0;
    Host::Testing::SetIdleHook([&] {
        // Tab is pressed in the first idle round, and the second comes once it has been handled.
        // The focus is read before the window is destroyed, since that would take it away.
        if (++rounds == 1) {
            Host::Testing::PressKey(Host::VK_TAB);
        } else {
            focusAfterTab = Host::GetFocus();
            Host::DestroyWindow(window);
        }
    });
    VeskUtility::RunMessageLoop(form.get());
    // The focus ends on the second box in both kinds of loop; the journal is what tells them
    // apart.
    EXPECT_EQ(focusAfterTab, second.handle);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogLoopTest,
                         ::testing::Values(DialogLoopCase{"ToolWindow", true, {}},
                                           DialogLoopCase{"PlainForm", false, {"box0 down 9"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowProcedureTest, TearingDownTheMainFormEndsTheLoop) {
    auto main = MakeForm();
    Host::HWND mainHandle = main->handle;
    // Destroying the element also destroys its window, and for the main form that posts the quit
    // message.
    main.reset();
    EXPECT_FALSE(Host::IsWindow(mainHandle));
    EXPECT_TRUE(Host::Testing::QuitPosted());
    // Any idle round would leave "waited" in the journal. None may come, because the quit message
    // is already pending when the loop starts.
    Host::Testing::SetIdleHook([] { journal.push_back("waited"); });
    // The form is gone, so the loop is started without one and has to end on the pending quit
    // alone.
    VeskUtility::RunMessageLoop(nullptr);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace ToolkitTest
