// The name entry form on the virtual display: its window and controls, typing, confirming
// with Enter or "OK", the close box, the character router and its teardown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/TextUtil.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"
#include "platform/controls/Controls.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "toolkit/Registry.h"

namespace NameFormTest {
namespace {

namespace fs = std::filesystem;
using VeskUtility::Form;
using VeskUtility::FormNamePlayer;
using VeskUtility::GUIElement;
using VeskUtility::PlayerName;

// Counts the destroyed events the opener sees.
int destroyedEvents = 0;
// The count is shared by all tests in the process, so SetUp puts it back to 0; a test that opens
// forms in a loop and checks the count resets it too.
int CountDestroyed(GUIElement*) {
    ++destroyedEvents;
    return 0;
}

// A plain Form plays the part of the game's window, so the name form can be tested without the
// game. Tests call OpenForm for the form itself. The element registry, PlayerName and the
// environment are shared by the whole process, which is why they are reset or restored around each
// test.
class NameFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer; root is read from
        // the same string afterwards.
        std::string pattern = (fs::temp_directory_path() / "tobbel-nameform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "home");
        fs::create_directories(root / "data");
        // Both values are saved before the setenv calls below; saved later, TearDown would put the
        // test's own folders back.
        Remember("HOME");
        Remember("XDG_DATA_HOME");
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

        Host::Testing::UseVirtualDisplay();
        Host::Testing::Reset();
        ASSERT_TRUE(Host::InitDisplay());
        Host::Testing::SetKeyRepeat(0, 0);
        Host::SYSTEMTIME start{};
        start.wYear = 2026;
        start.wMonth = 12;
        start.wDay = 18;
        start.wHour = 10;
        ASSERT_TRUE(Host::Testing::UseManualClock(start));
        VeskUtility::ResetElementState();
        PlayerName.clear();
        destroyedEvents = 0;

        game = std::make_unique<Form>(Host::GetModuleHandleW(nullptr));
        game->SetSize(600, 400);
        game->SetLocation(200, 150);
        game->SetText(std::string("Gioco"));
        game->Create();
        Pump();
    }

    // The form goes first, while its parent is still alive;
    // AFormOutlivingItsParentIsStillTornDownCleanly tries the other order. The shared element
    // state is reset after both are gone.
    void TearDown() override {
        form.reset();
        game.reset();
        PlayerName.clear();
        VeskUtility::ResetElementState();
        Host::Testing::Reset();
        Host::Testing::UseSystemClock();
        for (auto& [name, value] : savedEnv) {
            // An empty optional means the variable did not exist, so it is removed and not set to
            // an empty text, which getenv would report as present.
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Opens the form the way the game does at game over.
    template <class NameForm = FormNamePlayer>
    NameForm& OpenForm() {
        // The constructor already creates the window, as the handle is used below without a call
        // to Create. Through the template parameter RecordingForm can take the place of
        // FormNamePlayer.
        auto made = std::make_unique<NameForm>(game.get(), Host::GetModuleHandleW(nullptr), "Classifica");
        NameForm& reference = *made;
        made->onDestroyed = CountDestroyed;
        made->SetPrompt("Inserisci il tuo nome:");
        // SW_SHOWNA shows the window without activating it, so the focus the tests find in the
        // name box does not come from this call.
        Host::ShowWindow(made->handle, Host::SW_SHOWNA);
        // The reference stays good, because only ownership moves. If form still held an earlier
        // one, that is deleted here, after the new one has been built; tests that loop therefore
        // reset form first.
        form = std::move(made);
        Pump();
        return reference;
    }

    static void Pump() { Host::Testing::PumpUntilIdle(); }

    static void Type(const std::u16string& text) {
        Host::Testing::TypeText(text);
        Pump();
    }

    static void PressEnter() {
        Host::Testing::PressKey(Host::VK_RETURN);
        Pump();
    }

    static std::u16string WindowText(Host::HWND window) {
        Host::WCHAR buffer[256] = {};
        int n = Host::GetWindowTextW(window, buffer, 256);
        return std::u16string(buffer, buffer + (n > 0 ? n : 0));
    }

    static Host::DWORD StyleOf(Host::HWND window) {
        return static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_STYLE));
    }

    static Host::DWORD ExStyleOf(Host::HWND window) {
        return static_cast<Host::DWORD>(Host::GetWindowLongW(window, Host::GWL_EXSTYLE));
    }

    // A child's rectangle in the form's client coordinates.
    static Host::RECT ChildRect(Host::HWND child, Host::HWND parent) {
        Host::RECT r{};
        Host::GetWindowRect(child, &r);
        // One corner is converted and the other is found by adding the size, which is the same in
        // both systems. The text box, for example, is 115 wide and 25 high, so a corner at (5, 35)
        // gives (120, 60).
        Host::POINT topLeft{r.left, r.top};
        Host::ScreenToClient(parent, &topLeft);
        return Host::RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
    }

    void ClickOk() {
        Host::Testing::Click(form->okButton->handle, 10, 10);
        Pump();
    }

    void Remember(const std::string& name) {
        // getenv returns a pointer into the environment that a later setenv may invalidate, so the
        // value is copied. Call this before changing the variable.
        const char* value = getenv(name.c_str());
        savedEnv.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
    std::unique_ptr<Form> game;
    // After the form closes, the object stays here until it is reset or replaced, so tests can
    // still read its fields.
    std::unique_ptr<FormNamePlayer> form;
};

class NameFormTest : public NameFormFixture {};

TEST_F(NameFormTest, OpensAsASmallToolWindowThatDisablesItsParent) {
    FormNamePlayer& nameForm = OpenForm();
    ASSERT_TRUE(Host::IsWindow(nameForm.handle));
    EXPECT_EQ(WindowText(nameForm.handle), u"Classifica");
    EXPECT_TRUE(Host::IsWindowVisible(nameForm.handle));

    Host::RECT outer{};
    ASSERT_TRUE(Host::GetWindowRect(nameForm.handle, &outer));
    EXPECT_EQ(outer.right - outer.left, 250);
    EXPECT_EQ(outer.bottom - outer.top, 150);

    // Caption and system menu only: no minimize, maximize or sizing border, not kept on top.
    const Host::DWORD style = StyleOf(nameForm.handle);
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask
    // demands both; a test for nonzero would pass with a plain border.
    EXPECT_EQ(style & (Host::WS_CAPTION | Host::WS_SYSMENU), Host::WS_CAPTION | Host::WS_SYSMENU);
    EXPECT_EQ(style & (Host::WS_MINIMIZEBOX | Host::WS_MAXIMIZEBOX | Host::WS_THICKFRAME), 0u);
    const Host::DWORD exStyle = ExStyleOf(nameForm.handle);
    EXPECT_NE(exStyle & Host::WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(exStyle & Host::WS_EX_TOPMOST, 0u);

    // The link is kept on both sides and has to agree: the parent's window disabled, its enabled
    // flag false, modalForm pointing to the child and parentForm pointing back. Closing the form
    // undoes the three on the parent.
    EXPECT_FALSE(Host::IsWindowEnabled(game->handle));
    EXPECT_FALSE(game->enabled);
    EXPECT_EQ(game->modalForm, &nameForm);
    EXPECT_EQ(nameForm.parentForm, game.get());
}

TEST_F(NameFormTest, HoldsThePromptTheTextBoxAndTheOkButtonWhereTheyBelong) {
    FormNamePlayer& nameForm = OpenForm();
    ASSERT_NE(nameForm.promptLabel, nullptr);
    ASSERT_NE(nameForm.nameBox, nullptr);
    ASSERT_NE(nameForm.okButton, nullptr);

    struct Expected {
        GUIElement* element;
        const char16_t* className;
        Host::RECT rect;
        std::u16string text;
    };
    const std::vector<Expected> controls = {
        {nameForm.promptLabel.get(), u"static", {5, 5, 245, 30}, u"Inserisci il tuo nome:"},
        {nameForm.nameBox.get(), u"edit", {5, 35, 120, 60}, u""},
        {nameForm.okButton.get(), u"Button", {130, 35, 210, 60}, u"OK"},
    };
    for (const Expected& c : controls) {
        SCOPED_TRACE(c.element->kind);
        ASSERT_TRUE(Host::IsWindow(c.element->handle));
        EXPECT_EQ(Host::GetParent(c.element->handle), nameForm.handle);
        Host::WCHAR name[32] = {};
        int n = Host::GetClassNameW(c.element->handle, name, 32);
        EXPECT_EQ(std::u16string(name, name + (n > 0 ? n : 0)), c.className);
        Host::RECT r = ChildRect(c.element->handle, nameForm.handle);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
        EXPECT_EQ(WindowText(c.element->handle), c.text);
    }
    EXPECT_EQ(nameForm.prompt, "Inserisci il tuo nome:");
    EXPECT_NE(StyleOf(nameForm.nameBox->handle) & Host::ES_UPPERCASE, 0u);
    EXPECT_EQ(nameForm.nameBox->maxLength, 10);
}

TEST_F(NameFormTest, ThePromptFollowsSetPromptOnTheOpenForm) {
    FormNamePlayer& nameForm = OpenForm();
    nameForm.SetPrompt("Come ti chiami?");
    Pump();
    EXPECT_EQ(nameForm.prompt, "Come ti chiami?");
    EXPECT_EQ(WindowText(nameForm.promptLabel->handle), u"Come ti chiami?");
}

TEST_F(NameFormTest, TheTextBoxHasTheKeyboardAsSoonAsTheFormOpens) {
    FormNamePlayer& nameForm = OpenForm();
    EXPECT_EQ(Host::GetFocus(), nameForm.nameBox->handle);
    EXPECT_EQ(Host::GetForegroundWindow(), nameForm.handle);
    // Keys go to the text box, never to the disabled parent.
    Host::Testing::PressKey('B');
    Pump();
    EXPECT_EQ(nameForm.nameBox->GetText(), u"B");
}

// Text input (the input method) is on only while the name box has the keyboard: typed keys,
// composed characters and the game's letter keys afterwards each arrive once.
TEST_F(NameFormTest, TextInputIsOnWhileTheNameBoxHasTheKeyboardOnly) {
    EXPECT_FALSE(Host::Testing::TextInputOn(game->handle));
    FormNamePlayer& nameForm = OpenForm();
    Host::RECT caret{};
    // Text input is asked of the form, the top-level window, though the box has the focus.
    ASSERT_TRUE(Host::Testing::TextInputOn(nameForm.handle, &caret));
    EXPECT_GE(caret.left, 5);  // the box is at (5, 35) in the form
    EXPECT_GE(caret.top, 35);
    // Three routes into the box follow: a plain key, a composed character and a key with Shift.
    // Exactly three characters in the box show that each arrives and none arrives twice.
    Host::Testing::PressKey('L');
    Type(u"\u00e0");  // composed by the input method or a dead key
    Host::Testing::KeyDown(Host::VK_SHIFT);
    Host::Testing::PressKey('1');  // '!'
    Host::Testing::KeyUp(Host::VK_SHIFT);
    Pump();
    EXPECT_EQ(nameForm.nameBox->GetText(), u"L\u00c0!");
    PressEnter();
    // The accented capital is U+00C0 and is stored as the single byte C0, so the name has three
    // bytes.
    EXPECT_EQ(PlayerName, "L\xC0!");
    EXPECT_FALSE(Host::Testing::TextInputOn(game->handle));
}

TEST_F(NameFormTest, ClickingTheDisabledParentLeavesTheKeyboardWithTheForm) {
    FormNamePlayer& nameForm = OpenForm();
    Host::Testing::Click(game->handle, 100, 100);
    Pump();
    EXPECT_NE(Host::GetForegroundWindow(), game->handle);
    Type(u"x");
    EXPECT_EQ(nameForm.nameBox->GetText(), u"X");
}

TEST_F(NameFormTest, TypedTextBecomesCapitalsOfAtMostTenCharacters) {
    struct Case {
        std::u16string typed;
        std::u16string shown;
    };
    const std::vector<Case> cases = {
        {u"anna", u"ANNA"},
        {u"Zoe 2", u"ZOE 2"},
        {u"abcdefghij", u"ABCDEFGHIJ"},
        {u"abcdefghijk", u"ABCDEFGHIJ"},  // the eleventh is refused
        {u"massimiliano", u"MASSIMILIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VeskUtility::ToNarrow(c.typed));
        // Closing the last round's form first leaves the parent with one modal form at a time, and
        // each text starts in an empty box.
        form.reset();
        FormNamePlayer& nameForm = OpenForm();
        Type(c.typed);
        // "massimiliano" has twelve letters; the first ten stay, as MASSIMILIA, and the last two
        // are dropped without closing the form.
        EXPECT_EQ(nameForm.nameBox->GetText(), c.shown);
        EXPECT_TRUE(Host::IsWindow(nameForm.handle));
    }
}

// The two ways of confirming the name.
enum class Confirm { Enter, OkButton };
void PrintTo(Confirm c, std::ostream* out) { *out << (c == Confirm::Enter ? "Enter" : "OK button"); }

class NameFormConfirmTest : public NameFormFixture, public ::testing::WithParamInterface<Confirm> {
protected:
    void DoConfirm() {
        if (GetParam() == Confirm::Enter) {
            PressEnter();
        } else {
            ClickOk();
        }
    }
};

TEST_P(NameFormConfirmTest, AnEmptyBoxKeepsTheFormOpenAndTheNameUnchanged) {
    // A name set beforehand tells an untouched PlayerName from one that was overwritten with the
    // empty text.
    PlayerName = "LUCA";
    FormNamePlayer& nameForm = OpenForm();
    DoConfirm();
    EXPECT_TRUE(Host::IsWindow(nameForm.handle));
    EXPECT_TRUE(nameForm.created);
    EXPECT_EQ(PlayerName, "LUCA");
    EXPECT_FALSE(Host::IsWindowEnabled(game->handle));
    EXPECT_EQ(destroyedEvents, 0);
    // Typing still works afterwards.
    if (GetParam() == Confirm::OkButton) nameForm.nameBox->SetFocus();
    Type(u"ugo");
    EXPECT_EQ(nameForm.nameBox->GetText(), u"UGO");
}

TEST_P(NameFormConfirmTest, ANameClosesTheFormAndGivesTheParentItsInputBack) {
    FormNamePlayer& nameForm = OpenForm();
    Type(u"anna");
    DoConfirm();
    EXPECT_EQ(PlayerName, "ANNA");
    EXPECT_FALSE(Host::IsWindow(nameForm.handle));
    EXPECT_FALSE(nameForm.created);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(Host::IsWindowEnabled(game->handle));
    EXPECT_TRUE(game->enabled);
    EXPECT_EQ(game->modalForm, nullptr);
    // The parent takes the keyboard again.
    EXPECT_EQ(Host::GetForegroundWindow(), game->handle);
}

INSTANTIATE_TEST_SUITE_P(ConfirmedBy, NameFormConfirmTest, ::testing::Values(Confirm::Enter, Confirm::OkButton),
                         [](const ::testing::TestParamInfo<Confirm>& info) {
                             return info.param == Confirm::Enter ? "Enter" : "OkButton";
                         });

TEST_F(NameFormTest, AnAcceptedNameKeepsItsLatin1Letters) {
    OpenForm();
    Type(u"zo\u00E8");
    PressEnter();
    EXPECT_EQ(PlayerName, "ZO\xC8");
}

// The table keeps one byte per character. Characters that would narrow to another byte (a
// line feed, a NUL, a control code) are refused, typed or pasted, so that no name can end its
// own line and plant a second one; a letter whose capital one byte cannot hold keeps its case.
struct StoredAsItself {
    const char* name;
    std::u16string entered;
    std::u16string shown;
    std::string accepted;
};

// Narrowing keeps the low byte: U+010A would become 0A, a line feed, U+0100 a 00 and U+010B a 0B.
// U+0085 and U+009F fit a byte but are control codes. The emoji is two surrogates, both refused.
// The capital of U+00FF is U+0178, which no longer fits, so the small letter stays.
const std::vector<StoredAsItself> kStoredAsItself = {
    {"lineFeedLetter", u"a\u010a99999999", u"A99999999", "A99999999"},
    {"nulLetter", u"b\u0100o", u"BO", "BO"},
    {"verticalTabLetter", u"\u010bzoe", u"ZOE", "ZOE"},
    {"combiningAccent", u"e\u0301va", u"EVA", "EVA"},
    {"euroAndEmoji", u"\u20acx\xd83d\xde00y", u"XY", "XY"},
    {"c1Controls", u"i\u0085o\u009f", u"IO", "IO"},
    {"letterWithAWiderCapital", u"\u00ffves", u"\u00ffVES", "\xFFVES"},
    {"latin1LettersAndSigns", u"zo\u00e8 \u00b0\u00a0~", u"ZO\u00c8 \u00b0\u00a0~", "ZO\xC8 \xB0\xA0~"},
};

TEST_F(NameFormTest, TypingTakesOnlyWhatTheTableStoresAsItself) {
    for (const StoredAsItself& c : kStoredAsItself) {
        SCOPED_TRACE(c.name);
        form.reset();
        FormNamePlayer& nameForm = OpenForm();
        Type(c.entered);
        EXPECT_EQ(nameForm.nameBox->GetText(), c.shown);
        PressEnter();
        // PlayerName is not cleared between rows, yet a name left over cannot pass for a new one,
        // since the accepted names in the table all differ. A row added later needs a name of its
        // own too.
        EXPECT_EQ(PlayerName, c.accepted);
    }
}

TEST_F(NameFormTest, PastingTakesOnlyWhatTheTableStoresAsItself) {
    for (const StoredAsItself& c : kStoredAsItself) {
        SCOPED_TRACE(c.name);
        form.reset();
        FormNamePlayer& nameForm = OpenForm();
        Host::Testing::SetClipboardText(c.entered);
        Type(u"\x16");  // Ctrl+V
        EXPECT_EQ(nameForm.nameBox->GetText(), c.shown);
        // The paste message does the same.
        Host::SendMessageW(nameForm.nameBox->handle, Host::EM_SETSEL, 0, -1);
        // The selection just made covers the whole text, so the paste replaces it. Without it the
        // second row would show BOBO.
        Host::SendMessageW(nameForm.nameBox->handle, Host::WM_PASTE, 0, 0);
        Pump();
        EXPECT_EQ(nameForm.nameBox->GetText(), c.shown);
        PressEnter();
        EXPECT_EQ(PlayerName, c.accepted);
    }
}

TEST_F(NameFormTest, RefusedCharactersTakeNoneOfTheTenPlaces) {
    FormNamePlayer& nameForm = OpenForm();
    // Twelve refused characters alone would use up the ten places if they counted; lia still fits
    // after them.
    Host::Testing::SetClipboardText(std::u16string(12, u'\u010a') + u"lia");
    Type(u"\x16");
    Type(u"\u0100na\u0100");
    EXPECT_EQ(nameForm.nameBox->GetText(), u"LIANA");
}

TEST_F(NameFormTest, TheCloseBoxClosesTheFormWithoutTakingTheTypedName) {
    for (const std::string before : {"", "PIA"}) {
        SCOPED_TRACE(before);
        PlayerName = before;
        destroyedEvents = 0;
        // In the second round this deletes a form that is already closed, which raises no event,
        // so the count set to 0 just before stays right.
        form.reset();
        FormNamePlayer& nameForm = OpenForm();
        Type(u"bruno");
        Host::Testing::RequestClose(nameForm.handle);
        Pump();
        EXPECT_FALSE(Host::IsWindow(nameForm.handle));
        EXPECT_EQ(PlayerName, before);
        EXPECT_EQ(destroyedEvents, 1);
        EXPECT_TRUE(Host::IsWindowEnabled(game->handle));
        EXPECT_EQ(game->modalForm, nullptr);
    }
}

TEST_F(NameFormTest, ANewFormStartsEmptyAndFindsTheNameAcceptedBefore) {
    OpenForm();
    Type(u"anna");
    PressEnter();
    ASSERT_EQ(PlayerName, "ANNA");

    // This replaces the first form, which is closed but not yet deleted. The accepted name lives
    // in PlayerName, outside the form, and so survives it; the new box is not filled from it.
    FormNamePlayer& second = OpenForm();
    EXPECT_EQ(second.nameBox->GetText(), u"");
    EXPECT_EQ(PlayerName, "ANNA");
    Host::Testing::RequestClose(second.handle);
    Pump();
    EXPECT_EQ(PlayerName, "ANNA");
}

// Records the presses that reach OnCommand instead of closing.
class RecordingForm : public FormNamePlayer {
public:
    using FormNamePlayer::FormNamePlayer;
    // The base class is not called, so the form stays open and PlayerName unchanged. That lets one
    // form serve for a whole table of presses and be read after Enter.
    void OnCommand(GUIElement* button) override { commands.push_back(button); }
    std::vector<GUIElement*> commands;
};

TEST_F(NameFormTest, TheRouterSendsEnterToOkFromTheBoxAndTheFormOnly) {
    RecordingForm& nameForm = OpenForm<RecordingForm>();
    // A text box that does not belong to a name form: being a text box is not enough for Enter to
    // press OK.
    VeskUtility::TextBox strayBox(game.get(), "");
    struct Case {
        const char* name;
        GUIElement* element;
        int code;
        // The router's return value: true lets the character go on to the element, false means
        // that it was used up.
        bool passedOn;
        bool pressesOk;
    };
    const std::vector<Case> cases = {
        {"Enter in the box", nameForm.nameBox.get(), 13, false, true},
        {"letter in the box", nameForm.nameBox.get(), 'a', true, false},
        {"Escape in the box", nameForm.nameBox.get(), 27, true, false},
        {"Enter on the form", &nameForm, 13, false, true},
        {"letter on the form", &nameForm, 'z', true, false},
        {"Enter on the label", nameForm.promptLabel.get(), 13, true, false},
        {"Enter in a box of another form", &strayBox, 13, true, false},
        {"no element", nullptr, 13, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nameForm.commands.clear();
        // RouteChar is called on the class and not on nameForm, so it has to find the form from
        // the element. Code 13 is Enter; with no element even that is passed on.
        EXPECT_EQ(FormNamePlayer::RouteChar(c.element, c.code), c.passedOn);
        if (c.pressesOk) {
            ASSERT_EQ(nameForm.commands.size(), 1u);
            EXPECT_EQ(nameForm.commands[0], nameForm.okButton.get());
        } else {
            EXPECT_TRUE(nameForm.commands.empty());
        }
    }
}

TEST_F(NameFormTest, EnterNeverReachesTheTextBox) {
    RecordingForm& nameForm = OpenForm<RecordingForm>();
    Type(u"ada");
    PressEnter();
    EXPECT_EQ(nameForm.commands.size(), 1u);
    EXPECT_EQ(nameForm.nameBox->GetText(), u"ADA");
}

TEST_F(NameFormTest, OnlyTheOkButtonConfirms) {
    FormNamePlayer& nameForm = OpenForm();
    Type(u"anna");
    VeskUtility::Button other(&nameForm, "Altro");
    other.Create();
    nameForm.OnCommand(&other);
    // A null button is ignored like a foreign one: the form stays open and the name empty.
    nameForm.OnCommand(nullptr);
    EXPECT_TRUE(Host::IsWindow(nameForm.handle));
    EXPECT_EQ(PlayerName, "");
    nameForm.OnCommand(nameForm.okButton.get());
    EXPECT_FALSE(Host::IsWindow(nameForm.handle));
    EXPECT_EQ(PlayerName, "ANNA");
}

TEST_F(NameFormTest, DeletingAnOpenFormClosesItOnceAndEnablesTheParent) {
    const int windowsBefore = Host::Testing::WindowsAlive();
    FormNamePlayer& nameForm = OpenForm();
    // Handle and pointers are copied while the form exists, as nameForm cannot be used after the
    // reset. The pointers then serve as addresses to ask the registry about and are not followed
    // here.
    const Host::HWND window = nameForm.handle;
    const GUIElement* controls[] = {nameForm.nameBox.get(), nameForm.promptLabel.get(), nameForm.okButton.get()};
    EXPECT_GT(Host::Testing::WindowsAlive(), windowsBefore);
    form.reset();
    Pump();
    EXPECT_FALSE(Host::IsWindow(window));
    EXPECT_EQ(Host::Testing::WindowsAlive(), windowsBefore);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(Host::IsWindowEnabled(game->handle));
    EXPECT_EQ(game->modalForm, nullptr);
    for (const GUIElement* control : controls) EXPECT_FALSE(VeskUtility::IsRegistered(control));
}

TEST_F(NameFormTest, DeletingAClosedFormRaisesNothingMore) {
    FormNamePlayer& nameForm = OpenForm();
    Type(u"anna");
    PressEnter();
    ASSERT_EQ(destroyedEvents, 1);
    // The event was raised when Enter closed the form; a second one here would tell the opener
    // twice about the same form.
    form.reset();
    Pump();
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(Host::IsWindowEnabled(game->handle));
    (void)nameForm;
}

TEST_F(NameFormTest, AFormOutlivingItsParentIsStillTornDownCleanly) {
    OpenForm();
    // Here the parent goes first, so the form is left with a parent that no longer exists and must
    // not touch it when it is reset. TearDown then resets two empty pointers, which does nothing.
    game.reset();
    Pump();
    form.reset();
    Pump();
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);
    EXPECT_EQ(destroyedEvents, 1);
}

}  // namespace
}  // namespace NameFormTest
