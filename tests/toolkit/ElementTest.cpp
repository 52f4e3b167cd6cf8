// Window elements: identifiers and class names, stored settings, the created event, the
// registry, styles, tooltips, icons, focus events and the client-area fit.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "assets/TextUtil.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"
#include "toolkit/TextBox.h"
#include "toolkit/WindowProcedure.h"

namespace ToolkitTest {
namespace {

using VeskUtility::Form;
using VeskUtility::GUIElement;

// What the handlers of a test saw, in order.
std::vector<std::string> journal;

// A snapshot taken while the handler runs; looking at the element after Create would show a later
// state.
struct CreatedCall {
    Host::HWND window = nullptr;
    bool windowAlive = false;
    bool elementCreated = false;
};
// Kept outside the fixture because the handler receives just the element and the window.
// ElementTest empties it before a test starts.
std::vector<CreatedCall> createdCalls;

// Copies the created flag at the moment of the call, which is how a test can tell that Create was
// still running.
void RecordCreated(GUIElement* element, Host::HWND window) {
    createdCalls.push_back({window, Host::IsWindow(window), element->created});
}

class ElementTest : public ToolkitFixture {
protected:
    // The records are globals that outlive a test, so they are emptied here; otherwise one test's
    // calls would be counted in the next.
    void SetUp() override {
        ToolkitFixture::SetUp();
        journal.clear();
        createdCalls.clear();
    }
};

// Identifiers are handed out in order to forms and controls alike: 1, 2 and 3 here. A form's class
// name carries its identifier minus one, so the second form is Window2 and not Window1, the label
// having taken the number in between.
TEST_F(ElementTest, FormsAndControlsShareOneIdentifierSequence) {
    Form first(Instance());
    first.Create();
    VeskUtility::Label label(&first, "etichetta");
    label.Create();
    Form second(Instance());
    second.Create();

    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(label.id, 2);
    EXPECT_EQ(second.id, 3);
    EXPECT_EQ(ClassOf(first.handle), u"Window0");
    EXPECT_EQ(ClassOf(second.handle), u"Window2");
    EXPECT_EQ(ClassOf(label.handle), u"static");
    // The first form stays the main window although another was created after it.
    EXPECT_EQ(VeskUtility::mainWindow, first.handle);
}

// The handler has to be set before Create, because the event is raised while the window is being
// made. At that point the window exists but the element's created flag is still false.
TEST_F(ElementTest, CreatedEventRunsOnceInsideCreate) {
    Form form(Instance());
    form.onCreated = RecordCreated;
    form.Create();

    ASSERT_EQ(createdCalls.size(), 1u);
    EXPECT_EQ(createdCalls[0].window, form.handle);
    EXPECT_TRUE(createdCalls[0].windowAlive);
    // Raised from the window's creation, before Create has finished.
    EXPECT_FALSE(createdCalls[0].elementCreated);

    // Neither attaching the window again nor a second Create may raise the event once more, so the
    // count stays at 1.
    form.Attach(form.handle);
    form.Create();
    EXPECT_EQ(createdCalls.size(), 1u);
}

struct GeometryCase {
    const char* name;
    // When false, the setters are skipped and the numbers in the case are the form's expected
    // defaults.
    bool configure;
    int x, y, width, height;
    const char* title;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class FormGeometryTest : public ElementTest, public ::testing::WithParamInterface<GeometryCase> {};

// Before Create the setters have no window to act on and just store their values. Create then has
// to use them for position, size and title.
TEST_P(FormGeometryTest, SettingsBeforeCreateAreOnlyStoredThenUsed) {
    const GeometryCase& c = GetParam();
    Form form(Instance());
    if (c.configure) {
        form.SetSize(c.width, c.height);
        form.SetLocation(c.x, c.y);
        form.SetText(std::string(c.title));
    }
    EXPECT_EQ(form.handle, nullptr);
    // Counts the windows themselves, which rules out one being made early without its handle being
    // stored.
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);

    form.Create();
    Host::RECT rect{};
    ASSERT_TRUE(Host::GetWindowRect(form.handle, &rect));
    EXPECT_EQ(rect.left, c.x);
    EXPECT_EQ(rect.top, c.y);
    // A window rectangle holds edges, so the size is a difference: 360 - 40 = 320 in the Stored
    // case.
    EXPECT_EQ(rect.right - rect.left, c.width);
    EXPECT_EQ(rect.bottom - rect.top, c.height);
    EXPECT_EQ(WindowText(form.handle), VeskUtility::ToWide(c.title));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormGeometryTest,
                         ::testing::Values(GeometryCase{"Defaults", false, 100, 100, 100, 50, ""},
                                           GeometryCase{"Stored", true, 40, 60, 320, 240, "Prova"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same setters now have to move, resize and retitle the existing window, not merely store the
// values for a later Create.
TEST_F(ElementTest, ChangesAfterCreateReachTheWindow) {
    Form form(Instance());
    form.Create();
    form.SetSize(300, 200);
    form.SetLocation(50, 70);
    form.SetText(u"Nuovo titolo");

    Host::RECT rect{};
    ASSERT_TRUE(Host::GetWindowRect(form.handle, &rect));
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
    EXPECT_EQ(WindowText(form.handle), u"Nuovo titolo");
    // GetPosition has to agree with the window rectangle after the move.
    Host::POINT position = form.GetPosition();
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(position.y, 70);
}

struct BackgroundCase {
    const char* name;
    Host::COLORREF colour;  // 0xFFFFFFFF: none
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class FormBackgroundTest : public ElementTest, public ::testing::WithParamInterface<BackgroundCase> {};

// A colour chosen before Create goes into the background of the window class, so the normal
// erasing paints it. Without a colour, the system's button face colour is expected.
TEST_P(FormBackgroundTest, ColourSetBeforeCreateFillsTheClassBackground) {
    Form form(Instance());
    form.SetSize(200, 150);
    form.SetBackColour(GetParam().colour);
    // The flag stays false because setting the colour without a window paints nothing.
    EXPECT_FALSE(form.backPainted);
    form.Create();
    // The background appears when the paint messages are handled, so they have to run before
    // pixels are read.
    Pump();

    Host::COLORREF expected =
        GetParam().colour == 0xFFFFFFFF ? Host::GetSysColor(Host::COLOR_BTNFACE) : GetParam().colour;
    // Two distant points are read, so a fill that covered just the top left part would be noticed.
    EXPECT_EQ(Host::Testing::WindowPixel(form.handle, 10, 10), expected);
    EXPECT_EQ(Host::Testing::WindowPixel(form.handle, 150, 80), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormBackgroundTest,
                         ::testing::Values(BackgroundCase{"None", 0xFFFFFFFF},
                                           BackgroundCase{"Teal", Host::RGB(0, 128, 128)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementTest, BackColourAfterCreatePaintsAtOnceAndSurvivesDamage) {
    Form form(Instance());
    form.SetSize(200, 150);
    form.Create();
    Pump();
    // No messages are pumped between this call and the pixel check, so the setter has to paint
    // directly.
    form.SetBackColour(Host::RGB(200, 10, 30));
    EXPECT_TRUE(form.backPainted);
    EXPECT_EQ(Host::Testing::WindowPixel(form.handle, 5, 5), Host::RGB(200, 10, 30));

    // Damage forces a repaint. The colour must come back through it, which a single direct
    // painting would not achieve.
    Host::Testing::DamageWindow(form.handle);
    Pump();
    EXPECT_EQ(Host::Testing::WindowPixel(form.handle, 5, 5), Host::RGB(200, 10, 30));
}

// A lookup by an unknown handle returns an element that has no window yet. Windows sends messages
// during creation, before the creating call has returned the handle, and the fallback covers such
// a moment.
TEST_F(ElementTest, UnknownHandleFallsBackOnlyToAnElementStillWithoutWindow) {
    Form form(Instance());
    form.Create();
    // A made-up value that no element holds as its handle.
    auto unknown = reinterpret_cast<Host::HWND>(static_cast<std::uintptr_t>(0x7654321));

    EXPECT_EQ(VeskUtility::FindByHandle(form.handle), &form);
    // The form already has its window, so it does not qualify for the fallback and the result is
    // null.
    EXPECT_EQ(VeskUtility::FindByHandle(unknown), nullptr);

    VeskUtility::Label pending(&form, "senza finestra");
    EXPECT_EQ(VeskUtility::FindByHandle(unknown), &pending);
    // Once the label has its own window the fallback ends: the unknown handle finds nothing, while
    // the label's real handle finds the label.
    pending.Create();
    EXPECT_EQ(VeskUtility::FindByHandle(unknown), nullptr);
    EXPECT_EQ(VeskUtility::FindByHandle(pending.handle), &pending);
}

TEST_F(ElementTest, TornDownElementsLeaveTheRegistry) {
    Form form(Instance());
    form.Create();
    // Held by pointer so that the label can be destroyed in the middle of the test while its form
    // lives on.
    auto label = std::make_unique<VeskUtility::Label>(&form, "via");
    label->Create();
    // Identifier and handle are copied now because they are needed after the label is gone.
    int labelId = label->id;
    Host::HWND labelWindow = label->handle;
    ASSERT_EQ(VeskUtility::FindById(labelId), label.get());

    // Destroying the element has to remove it from both lookups, by identifier and by handle, or
    // they would return a dangling pointer.
    label.reset();
    EXPECT_EQ(VeskUtility::FindById(labelId), nullptr);
    EXPECT_EQ(VeskUtility::FindByHandle(labelWindow), nullptr);
    // The control's window stays with its form and still works on its own.
    EXPECT_TRUE(Host::IsWindow(labelWindow));
    EXPECT_TRUE(Host::SetWindowTextW(labelWindow, u"ancora"));
    EXPECT_EQ(WindowText(labelWindow), u"ancora");
    // Lets pending messages reach the orphaned window, which has to cope without its element.
    Pump();
}

// activeForm is a plain pointer to the form, so destroying the form must reset it to null;
// otherwise it would point at freed memory.
TEST_F(ElementTest, ActiveFormIsClearedWhenItGoes) {
    auto form = std::make_unique<Form>(Instance());
    form->Create();
    // The messages that follow creation are handled first, so the form is registered as active
    // before the check.
    Pump();
    ASSERT_EQ(VeskUtility::activeForm, form.get());
    form.reset();
    EXPECT_EQ(VeskUtility::activeForm, nullptr);
}

// Returns false, the answer by which a closing handler refuses, and notes that it was asked.
bool Refuse(GUIElement* element) {
    journal.push_back("closing " + element->kind);
    return false;
}

// Writes to the same journal as Refuse, so the order of the two events can be checked.
int RecordDestroyed(GUIElement* element) {
    journal.push_back("destroyed " + element->kind);
    return 0;
}

// Destroying a Form asks the closing handler but does not obey its refusal: the window goes
// anyway. Both handlers run once, closing before destroyed.
TEST_F(ElementTest, TeardownClosesAndDestroysTheWindowEvenWhenClosingIsRefused) {
    auto form = std::make_unique<Form>(Instance());
    form->onClosing = Refuse;
    form->onDestroyed = RecordDestroyed;
    form->Create();
    // The handle is saved because the form can no longer be asked for it after the reset.
    Host::HWND window = form->handle;

    form.reset();
    EXPECT_FALSE(Host::IsWindow(window));
    EXPECT_EQ(journal, (std::vector<std::string>{"closing form", "destroyed form"}));
}

struct StyleCase {
    const char* name;
    bool toolWindow;
    bool minimizeBox;
    bool maximizeBox;
    bool topmost;
    bool enabled;
    // Expected style without WS_CLIPSIBLINGS, which the test masks out of the actual value before
    // comparing.
    Host::DWORD style;
    Host::DWORD exStyle;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class FormStyleTest : public ElementTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(FormStyleTest, WindowGetsTheStylesOfItsFlags) {
    const StyleCase& c = GetParam();
    // The Dialog tag selects the constructor for a tool window; the other cases use the plain one.
    std::unique_ptr<Form> form =
        c.toolWindow ? std::make_unique<Form>(Instance(), Form::Dialog{}) : std::make_unique<Form>(Instance());
    // The flags have to be set before Create, which turns them into the window's styles.
    form->minimizeBox = c.minimizeBox;
    form->maximizeBox = c.maximizeBox;
    form->topmost = c.topmost;
    form->enabled = c.enabled;
    form->Create();

    // The window system adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(StyleOf(form->handle) & ~Host::WS_CLIPSIBLINGS, c.style);
    EXPECT_EQ(ExStyleOf(form->handle), c.exStyle);
}

// Plain and GameWindow differ just in maximizeBox, yet the style loses 0x00050000: the maximize
// box and the sizing border go together. Both also ask for topmost and expect no extended style,
// whereas the two tool windows differ by 0x08, the topmost bit. Disabled adds 0x08000000, the bit
// of a disabled window.
INSTANTIATE_TEST_SUITE_P(Cases, FormStyleTest,
                         ::testing::Values(StyleCase{"Plain", false, true, true, true, true, 0x10CF0000, 0},
                                           StyleCase{"GameWindow", false, true, false, true, true, 0x10CA0000, 0},
                                           StyleCase{"Disabled", false, false, false, true, false, 0x18C80000, 0},
                                           // A tool window never gets a minimize box or a sizing border.
                                           StyleCase{"ToolWindowTopmost", true, true, true, true, true, 0x10C90000,
                                                     0x89},
                                           StyleCase{"NameForm", true, false, false, false, true, 0x10C80000, 0x81}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TooltipCase {
    const char* name;
    const char* tooltip;
    bool expectWindow;
};

void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.name; }

class TooltipTest : public ElementTest, public ::testing::WithParamInterface<TooltipCase> {};

// The tooltip text is set before Create, where the tooltip window is made. An empty text must
// leave tooltipWindow null.
TEST_P(TooltipTest, OnlyANonEmptyTooltipMakesATooltipWindow) {
    Form form(Instance());
    form.Create();
    VeskUtility::Button button(&form, "OK");
    button.tooltip = GetParam().tooltip;
    button.Create();

    EXPECT_EQ(button.tooltipWindow != nullptr, GetParam().expectWindow);
    if (GetParam().expectWindow) {
        EXPECT_EQ(ClassOf(button.tooltipWindow), u"tooltips_class32");
        // Resizing keeps the tool and does not make a second tooltip window.
        Host::HWND tooltipWindow = button.tooltipWindow;
        // A new size changes the area that the tooltip belongs to, so the existing tooltip window
        // has to go on serving the button.
        button.SetSize(120, 40);
        EXPECT_EQ(button.tooltipWindow, tooltipWindow);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TooltipTest,
                         ::testing::Values(TooltipCase{"Empty", "", false},
                                           TooltipCase{"Text", "Conferma il nome", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting an icon touches two fields: iconId takes the requested number at once, while icon
// changes just when loading succeeds.
TEST_F(ElementTest, SetIconKeepsThePreviousIconWhenLoadingFails) {
    Form form(Instance());
    form.SetIcon(32512);  // stored only
    EXPECT_EQ(form.icon, nullptr);
    form.Create();
    // Counted after Create, so icons that creation itself may have loaded are not charged to the
    // calls below.
    int iconsBefore = Host::Testing::LiveIconCount();

    form.SetIcon(32512);
    Host::HICON first = form.icon;
    ASSERT_NE(first, nullptr);
    form.SetIcon(32512);
    // Loaded icons are shared: setting it again neither makes another nor loses the first.
    EXPECT_EQ(form.icon, first);
    // An upper bound and not an exact count, because the shared icon may have been loaded already.
    EXPECT_LE(Host::Testing::LiveIconCount(), iconsBefore + 1);
    // Reading the pixels proves that the first icon is still alive after the second call, and not
    // merely that the handle value is equal.
    EXPECT_TRUE(Host::detail::IconPixels(first, nullptr, nullptr, nullptr));

    Host::HICON kept = form.icon;
    form.SetIcon(4242);  // no such resource
    // The failed load must leave the old icon in place, although iconId already holds 4242.
    EXPECT_EQ(form.icon, kept);
    EXPECT_EQ(form.iconId, 4242);
}

// The form is created as 800 x 600 including its frame. FitClientArea has to enlarge it until the
// inner area alone measures 800 x 640.
TEST_F(ElementTest, FitClientAreaGivesAClientAreaOf800By640) {
    Form form(Instance());
    form.maximizeBox = false;
    form.SetSize(800, 600);
    form.Create();
    VeskUtility::MenuBar bar(&form);
    VeskUtility::Menu file("&File", &bar);
    VeskUtility::SubMenu quit(&file, "&Esci");
    // The menu bar is created before the fit, because it takes its height from the client area and
    // has to be allowed for.
    bar.Create();

    form.FitClientArea();
    Host::RECT client{};
    ASSERT_TRUE(Host::GetClientRect(form.handle, &client));
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 640);
    EXPECT_EQ(form.GetClientWidth(), 800);
}

// Shares the journal with RecordTextChanged, so the order of the two events is visible as well as
// their number.
void RecordLostFocus(GUIElement*) { journal.push_back("lost focus"); }

int RecordTextChanged(GUIElement*) {
    journal.push_back("text changed");
    return 0;
}

struct FocusCase {
    const char* name;
    // Typed into the box while it has the focus; empty for the case without an edit.
    std::u16string typed;
    std::vector<std::string> expected;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusEventTest : public ElementTest, public ::testing::WithParamInterface<FocusCase> {};

// The text changed event waits until the box loses the focus, and comes after the lost focus
// event. The initial text abc is set by the constructor and does not count as an edit.
TEST_P(FocusEventTest, TextChangedFollowsLostFocusOnlyAfterAnEdit) {
    Form form(Instance());
    form.SetSize(300, 200);
    form.Create();
    VeskUtility::TextBox box(&form, "abc");
    box.onLostFocus = RecordLostFocus;
    box.onTextChanged = RecordTextChanged;
    box.Create();
    // A second control is needed so that the focus has somewhere to go.
    VeskUtility::Button other(&form, "Altro");
    other.SetLocation(100, 100);
    other.Create();
    Pump();

    box.SetFocus();
    Pump();
    // Typed text goes to the window with the focus, so the messages are pumped before it and again
    // after it. The keys then reach the box before the focus moves on.
    Host::Testing::TypeText(GetParam().typed);
    Pump();
    other.SetFocus();
    Pump();
    EXPECT_EQ(journal, GetParam().expected);
}

// Untouched shows that merely visiting the box reports no change. Edited shows one text changed
// event for two typed characters, not one for each key.
INSTANTIATE_TEST_SUITE_P(Cases, FocusEventTest,
                         ::testing::Values(FocusCase{"Untouched", u"", {"lost focus"}},
                                           FocusCase{"Edited", u"de", {"lost focus", "text changed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ToolkitTest
