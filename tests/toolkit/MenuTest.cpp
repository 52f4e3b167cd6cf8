// Menu bars, pull-downs and items: order, identifiers, check marks, greyed items and the
// commands they raise.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"

namespace ToolkitTest {
namespace {

using VeskUtility::Form;
using VeskUtility::GUIElement;
using VeskUtility::Menu;
using VeskUtility::MenuBar;
using VeskUtility::SubMenu;

// Builds menu bars, pull-downs and items on a form and compares what the toolkit reports with what
// the host's menu functions answer. The elements are linked by passing the parent to the
// constructor; creating the bar then builds the host menus for everything already under it. Tests
// pick items by caption through Choose or send WM_COMMAND directly, and the handler writes to the
// shared journal, whose lines show what ran, in which order and with which check state. SetUp
// empties the journal, and TearDown destroys the elements before the form they were built on.
std::vector<std::string> journal;

// The check flag is read while the handler runs, so the entry shows whether the toggle came before
// the command. The cast gives null for an element that is no SubMenu, which is then noted as
// unchecked. The ampersand stays in the text: a checked item "&Esci" gives "&Esci checked".
void NoteChoice(GUIElement* element) {
    auto* item = dynamic_cast<SubMenu*>(element);
    journal.push_back(element->GetTextNarrow() + (item != nullptr && item->checked ? " checked" : " unchecked"));
}

// Reads a caption by position, which also works for pull-downs, whose id stays 0. The returned
// length ends the string, so a position without an entry gives an empty string; a caption longer
// than 63 characters is cut to fit the buffer.
std::u16string MenuString(Host::HMENU menu, int position) {
    Host::WCHAR buffer[64] = {};
    int n = Host::GetMenuStringW(menu, static_cast<Host::UINT>(position), buffer, 64, Host::MF_BYPOSITION);
    return std::u16string(buffer, buffer + (n > 0 ? n : 0));
}

class MenuTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        journal.clear();
        form = std::make_unique<Form>(Instance());
        form->SetSize(400, 300);
        // The bar needs a form with a window to build itself on, so the form is created and its
        // start-up messages are handled before any test body runs.
        form->Create();
        Pump();
    }

    void TearDown() override {
        // The elements were given the form or one another as parent, so they go while the form
        // still exists, and the form goes while the virtual session still runs.
        elements.clear();
        form.reset();
        ToolkitFixture::TearDown();
    }

    // Builds an element, keeps ownership in elements and returns a plain pointer that stays valid
    // until TearDown. The vector may move its unique_ptrs as it grows, but the elements stay where
    // they are, so a parent pointer passed to a later element remains good.
    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = element.get();
        elements.push_back(std::move(element));
        return raw;
    }

    // Captions are matched as stored, ampersand included. Pumping afterwards lets the command be
    // handled before the caller looks at the journal. The result comes from ClickMenu alone and
    // says nothing about a handler having run.
    bool Choose(std::initializer_list<std::u16string> path) {
        bool found = Host::Testing::ClickMenu(form->handle, path);
        Pump();
        return found;
    }

    // Declared before elements, so that member destruction, which runs in reverse, would also drop
    // the elements first.
    std::unique_ptr<Form> form;
    std::vector<std::unique_ptr<GUIElement>> elements;
};

TEST_F(MenuTest, PullDownsAndItemsAppearInConstructionOrder) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* esci = Make<SubMenu>(file, "&Esci");
    auto* options = Make<Menu>("&Opzioni", bar);
    auto* joystick = Make<SubMenu>(options, "&Abilita Joystick");
    auto* label = Make<VeskUtility::Label>(form.get(), "prende un numero");
    label->Create();
    auto* suono = Make<SubMenu>(options, "&Suono");
    auto* help = Make<Menu>("&?", bar);
    auto* home = Make<SubMenu>(help, "&Home");
    // The form from SetUp is the one form created so far, and it has become the toolkit's main
    // window.
    EXPECT_EQ(form->handle, VeskUtility::mainWindow);
    bar->Create();

    // Consecutive identifiers unless another element took one in between.
    EXPECT_EQ(joystick->id, esci->id + 1);
    EXPECT_EQ(label->id, joystick->id + 1);
    EXPECT_EQ(suono->id, label->id + 1);
    EXPECT_EQ(home->id, suono->id + 1);
    // Pull-downs and the bar take no identifier. If &Esci got 100, the joystick item would get 101
    // although &Opzioni was built in between, the label 102, &Suono 103 and &Home 104.
    EXPECT_EQ(file->id, 0);
    EXPECT_EQ(bar->id, 0);

    Host::HMENU barMenu = Host::GetMenu(form->handle);
    ASSERT_EQ(barMenu, bar->menuHandle);
    ASSERT_EQ(Host::GetMenuItemCount(barMenu), 3);
    EXPECT_EQ(MenuString(barMenu, 0), u"&File");
    EXPECT_EQ(MenuString(barMenu, 1), u"&Opzioni");
    EXPECT_EQ(MenuString(barMenu, 2), u"&?");
    // Position 1 is the second pull-down. The label built between its two items used up an
    // identifier but adds no menu entry, so the count stays 2.
    Host::HMENU optionsMenu = Host::GetSubMenu(barMenu, 1);
    ASSERT_EQ(optionsMenu, options->menuHandle);
    ASSERT_EQ(Host::GetMenuItemCount(optionsMenu), 2);
    EXPECT_EQ(Host::GetMenuItemID(optionsMenu, 0), static_cast<Host::UINT>(joystick->id));
    EXPECT_EQ(Host::GetMenuItemID(optionsMenu, 1), static_cast<Host::UINT>(suono->id));

    // An item built under a created pull-down joins at its end at once.
    auto* later = Make<SubMenu>(file, "&Dopo");
    EXPECT_TRUE(later->created);
    // &Esci holds position 0, so the new item has to be at position 1.
    ASSERT_EQ(Host::GetMenuItemCount(file->menuHandle), 2);
    EXPECT_EQ(Host::GetMenuItemID(file->menuHandle, 1), static_cast<Host::UINT>(later->id));
    // So does a pull-down built under a created bar.
    auto* extra = Make<Menu>("&Extra", bar);
    EXPECT_TRUE(extra->created);
    EXPECT_EQ(MenuString(barMenu, 3), u"&Extra");
}

TEST_F(MenuTest, CheckableItemChosenTwiceTogglesItsMarkBeforeTheHandler) {
    auto* bar = Make<MenuBar>(form.get());
    auto* options = Make<Menu>("&Opzioni", bar);
    auto* joystick = Make<SubMenu>(options, "&Abilita Joystick");
    joystick->SetCheckable(true);
    joystick->onCommand = NoteChoice;
    bar->Create();

    ASSERT_TRUE(Choose({u"&Opzioni", u"&Abilita Joystick"}));
    // The item is found by its identifier, not its position. Comparing the whole state with
    // MF_CHECKED also demands that no other bit, such as MF_GRAYED, is set.
    EXPECT_EQ(Host::GetMenuState(options->menuHandle, static_cast<Host::UINT>(joystick->id), Host::MF_BYCOMMAND),
              Host::MF_CHECKED);
    EXPECT_TRUE(joystick->IsChecked());
    ASSERT_TRUE(Choose({u"&Opzioni", u"&Abilita Joystick"}));
    EXPECT_FALSE(joystick->IsChecked());
    // The item starts unchecked, so the first entry can read "checked" only if the flag was
    // flipped before the handler ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"&Abilita Joystick checked", "&Abilita Joystick unchecked"}));
}

TEST_F(MenuTest, PlainItemRunsItsHandlerWithoutACheckMark) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* esci = Make<SubMenu>(file, "&Esci");
    esci->onCommand = NoteChoice;
    bar->Create();

    ASSERT_TRUE(Choose({u"&File", u"&Esci"}));
    // Chosen twice on purpose: if the item toggled without being checkable, one of the two entries
    // would say "checked".
    ASSERT_TRUE(Choose({u"&File", u"&Esci"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"&Esci unchecked", "&Esci unchecked"}));
    // State 0 means enabled and unmarked. GetMenuState answers an unknown identifier with all bits
    // set, so 0 also shows that the item is in the menu.
    EXPECT_EQ(Host::GetMenuState(file->menuHandle, static_cast<Host::UINT>(esci->id), Host::MF_BYCOMMAND), 0u);
}

// One combination of flags. createdFirst decides whether they are set on a live menu or before it
// exists; state is the complete state word expected from the host, 0 for no mark.
struct CheckCase {
    const char* name;
    bool checkable;
    bool checked;
    bool createdFirst;
    Host::UINT state;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckMarkTest : public MenuTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckMarkTest, MarkShowsOnlyForACheckedCheckableItem) {
    const CheckCase& c = GetParam();
    auto* bar = Make<MenuBar>(form.get());
    auto* options = Make<Menu>("&Opzioni", bar);
    auto* item = Make<SubMenu>(options, "&Voce");
    // With the bar created first, the two setters have to change an existing menu entry. Otherwise
    // they can only store the flags, and creating the bar has to apply them.
    if (c.createdFirst) bar->Create();
    item->SetCheckable(c.checkable);
    item->SetChecked(c.checked);
    if (!c.createdFirst) bar->Create();

    EXPECT_EQ(Host::GetMenuState(options->menuHandle, static_cast<Host::UINT>(item->id), Host::MF_BYCOMMAND), c.state);
    // IsChecked has to agree with the visible mark rather than with the last SetChecked call:
    // CheckedButNotCheckable passes true and still expects false.
    EXPECT_EQ(item->IsChecked(), c.state == Host::MF_CHECKED);
}

// The lambda turns each name into the end of the test's name, so names have to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CheckMarkTest,
                         ::testing::Values(CheckCase{"CheckedBeforeCreate", true, true, false, Host::MF_CHECKED},
                                           CheckCase{"CheckedAfterCreate", true, true, true, Host::MF_CHECKED},
                                           CheckCase{"CheckedButNotCheckable", false, true, true, 0},
                                           CheckCase{"CheckableUnchecked", true, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, IsCheckedAnswersFromTheFlagWithoutAMenu) {
    auto* bar = Make<MenuBar>(form.get());
    auto* options = Make<Menu>("&Opzioni", bar);
    auto* item = Make<SubMenu>(options, "&Voce");
    item->SetCheckable(true);
    item->SetChecked(true);
    // The bar was never created, so there is no host menu to ask and the answer has to come from
    // the stored flags.
    EXPECT_TRUE(item->IsChecked());
    EXPECT_FALSE(item->created);
}

// Masks the state so that a check mark or another bit doesn't matter. The item has to be in the
// given menu, because the all-bits-set answer for an unknown identifier would read as greyed.
bool Greyed(Host::HMENU menu, const SubMenu* item) {
    return (Host::GetMenuState(menu, static_cast<Host::UINT>(item->id), Host::MF_BYCOMMAND) & Host::MF_GRAYED) != 0;
}

TEST_F(MenuTest, DisabledItemIsGreyedAndRaisesNoCommand) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* early = Make<SubMenu>(file, "&Prima");
    early->SetEnabled(false);  // stored, applied when created
    bar->Create();
    // Built under a created pull-down, this item joins the menu at once, so SetEnabled acts on a
    // live entry, while &Prima covers the stored setting.
    auto* disabled = Make<SubMenu>(file, "&Spento");
    disabled->SetEnabled(false);
    disabled->onCommand = NoteChoice;
    early->onCommand = NoteChoice;

    EXPECT_TRUE(Greyed(file->menuHandle, early));
    EXPECT_TRUE(Greyed(file->menuHandle, disabled));
    // The results of Choose are ignored here: what counts is that neither attempt leaves a line in
    // the journal.
    Choose({u"&File", u"&Spento"});
    Choose({u"&File", u"&Prima"});
    EXPECT_TRUE(journal.empty());

    // The handler has been attached all along, so enabling the item is the single change that lets
    // the command through.
    disabled->SetEnabled(true);
    EXPECT_FALSE(Greyed(file->menuHandle, disabled));
    ASSERT_TRUE(Choose({u"&File", u"&Spento"}));
    EXPECT_EQ(journal, std::vector<std::string>{"&Spento unchecked"});
}

TEST_F(MenuTest, ItemWithItemsOpensANestedPullDown) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* recent = Make<SubMenu>(file, "&Recenti");
    auto* first = Make<SubMenu>(recent, "&Uno");
    auto* second = Make<SubMenu>(recent, "&Due");
    second->onCommand = NoteChoice;
    bar->Create();

    EXPECT_NE(recent->popupHandle, nullptr);
    // An item with items of its own is still an entry of its pull-down, at position 0 here, but
    // that entry opens the item's own popup.
    EXPECT_EQ(Host::GetSubMenu(file->menuHandle, 0), recent->popupHandle);
    EXPECT_EQ(Host::GetMenuItemID(recent->popupHandle, 0), static_cast<Host::UINT>(first->id));
    ASSERT_TRUE(Choose({u"&File", u"&Recenti", u"&Due"}));
    EXPECT_EQ(journal, std::vector<std::string>{"&Due unchecked"});
}

TEST_F(MenuTest, MenuCommandsWithUnknownIdentifiersAreIgnored) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* esci = Make<SubMenu>(file, "&Esci");
    esci->onCommand = NoteChoice;
    auto* label = Make<VeskUtility::Label>(form.get(), "etichetta");
    label->Create();
    bar->Create();

    // The low word carries the identifier and the high word the source: 0 for a menu, 1 for an
    // accelerator. No element is expected to have 9999.
    Host::SendMessageW(form->handle, Host::WM_COMMAND, Host::MAKEWPARAM(9999, 0), 0);
    // This identifier does belong to an element, but to a label, so finding an element by
    // identifier isn't enough to raise a menu command.
    Host::SendMessageW(form->handle, Host::WM_COMMAND, Host::MAKEWPARAM(label->id, 0), 0);
    // Accelerator commands do nothing, even with an item's identifier.
    Host::SendMessageW(form->handle, Host::WM_COMMAND, Host::MAKEWPARAM(esci->id, 1), 0);
    EXPECT_TRUE(journal.empty());
    // The same identifier with a high word of 0 does run the handler, which shows that the silence
    // before came from the messages and not from the set-up.
    Host::SendMessageW(form->handle, Host::WM_COMMAND, Host::MAKEWPARAM(esci->id, 0), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"&Esci unchecked"});
}

TEST_F(MenuTest, WindowLookupsNeverAnswerWithAMenuElement) {
    auto* bar = Make<MenuBar>(form.get());
    auto* file = Make<Menu>("&File", bar);
    auto* recent = Make<SubMenu>(file, "&Recenti");
    // Gives &Recenti an item, and with it a popup handle to look up below.
    Make<SubMenu>(recent, "&Uno");
    auto* last = Make<SubMenu>(file, "&Esci");
    bar->Create();
    // The check for a fallback means something only if a menu item really is the last registered
    // element.
    ASSERT_EQ(VeskUtility::elementRegistry.back(), last);

    // All three values are real menu handles passed as window handles, so a lookup that compared
    // them with menu elements would find a match.
    for (Host::HMENU menu : {bar->menuHandle, file->menuHandle, recent->popupHandle}) {
        EXPECT_EQ(VeskUtility::FindByHandle(reinterpret_cast<Host::HWND>(menu)), nullptr);
    }
    // The last element is a plain item without handle: still no fallback to it.
    auto unknown = reinterpret_cast<Host::HWND>(static_cast<std::uintptr_t>(0x7654321));
    EXPECT_EQ(VeskUtility::FindByHandle(unknown), nullptr);
    // The counterpart: a real window handle is still resolved to its element.
    EXPECT_EQ(VeskUtility::FindByHandle(form->handle), form.get());
    // Window operations on a menu element touch no window.
    file->SetText(u"&Archivio");
    EXPECT_EQ(file->GetText(), u"&Archivio");
}

TEST_F(MenuTest, BarOfAFormWithoutWindowStaysUnbuilt) {
    // The form is never created and so has no window. Everything here lives on the stack and is
    // destroyed in reverse order, items before pull-down, bar and form.
    Form orphan(Instance());
    MenuBar bar(&orphan);
    Menu file("&File", &bar);
    SubMenu esci(&file, "&Esci");
    bar.Create();
    EXPECT_FALSE(bar.created);
    EXPECT_FALSE(file.created);
    EXPECT_FALSE(esci.created);
    EXPECT_EQ(bar.menuHandle, nullptr);
}

TEST_F(MenuTest, ElementsTornDownInAnyOrderLeaveNoDanglingLists) {
    // Held in separate pointers instead of through Make, so that the test picks the order of
    // destruction itself.
    auto bar = std::make_unique<MenuBar>(form.get());
    auto file = std::make_unique<Menu>("&File", bar.get());
    auto esci = std::make_unique<SubMenu>(file.get(), "&Esci");
    auto other = std::make_unique<SubMenu>(file.get(), "&Altro");
    other.reset();
    // The destroyed item has taken itself out of its pull-down's list, so creating the bar below
    // adds one entry and doesn't reach for the dead one.
    ASSERT_EQ(file->items.size(), 1u);
    bar->Create();
    EXPECT_EQ(Host::GetMenuItemCount(file->menuHandle), 1);

    // The pull-down goes before its item: the item no longer finds a container.
    file.reset();
    // Both neighbours outlive the pull-down, so the item's link up and the bar's list entry have
    // to be cleared when it goes.
    EXPECT_EQ(esci->Container(), nullptr);
    EXPECT_TRUE(bar->menus.empty());
    // A link left behind would make one of these destructors reach into the freed pull-down.
    esci.reset();
    bar.reset();
}

}  // namespace
}  // namespace ToolkitTest
