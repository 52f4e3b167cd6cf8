// The main window: its size, title, menu bar and commands, and what it releases at the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TobbelWindowFixture.h"
#include "game/HomePage.h"
#include "platform/window/Menu.h"
#include "toolkit/MessageLoop.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

// Counts the frame ticks that reach the game.
class CountingWindow : public FormTobbel {
public:
    using FormTobbel::FormTobbel;
    // The count goes up before the game's own handler runs, so a tick during which the game closes
    // is counted too. The call to the base class keeps the game running as usual.
    void OnFrame() override {
        ++ticks;
        FormTobbel::OnFrame();
    }
    int ticks = 0;
};

// The fixture adds nothing; it gives these tests a suite name of their own and a base for the key
// tests further down.
class MainWindowTest : public TobbelWindowFixture {};

TEST_F(MainWindowTest, ClientAreaIs800By640InsideTheFrameAndMenuBar) {
    FormTobbel& game = Open();
    Host::RECT client{};
    ASSERT_TRUE(Host::GetClientRect(game.handle, &client));
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 640);
    Host::RECT outer{};
    ASSERT_TRUE(Host::GetWindowRect(game.handle, &outer));
    EXPECT_GT(outer.bottom - outer.top, 640 + 20);  // caption, borders and menu bar
    EXPECT_GT(outer.right - outer.left, 800);
    EXPECT_EQ(game.GetClientWidth(), 800);
}

TEST_F(MainWindowTest, ConstructionEndsOnTheTitleScreenWithTheTimerRunning) {
    FormTobbel& game = Open();
    EXPECT_EQ(game.gameState, GameState::Title);
    EXPECT_TRUE(game.created);
    EXPECT_TRUE(Host::IsWindow(game.handle));
    // Exactly one timer: a second one would make frames come too often, and none would leave the
    // title standing still.
    EXPECT_EQ(Host::Testing::TimersAlive(), 1);
    EXPECT_EQ(game.textHeight, 16);
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    EXPECT_EQ(game.GetText(), VeskUtility::ToWide(Tobbel::WindowTitle()));
    // Only the first seven characters, the name and a blank, are compared with a literal. The line
    // above checks the full text against WindowTitle(), which alone would also pass if that
    // function returned something quite different.
    EXPECT_EQ(game.GetText().substr(0, 7), u"Tobbel ");
    // Defaults of the game's fields.
    EXPECT_EQ(game.jumpVelocity, -8);
    EXPECT_EQ(game.maxJumpRise, 110);
    EXPECT_EQ(game.jumpStepMs, 60);
    // Both steps have the same size with opposite signs, so walking is equally fast either way; x
    // grows to the right.
    EXPECT_EQ(game.stepLeft, -8);
    EXPECT_EQ(game.stepRight, 8);
    EXPECT_FALSE(game.joystickEnabled);
    EXPECT_EQ(game.titleLineIndex, 0);
}

TEST_F(MainWindowTest, MenuBarHoldsFileOptionsAndHelpInThatOrder) {
    FormTobbel& game = Open();
    Host::Testing::PresentedSize(game.handle);
    Host::RECT file{}, options{}, help{};
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&File", &file));
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&Opzioni", &options));
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&?", &help));
    // Right edges that increase are enough to prove the order from left to right, whatever the
    // width of the captions.
    EXPECT_LT(file.right, options.right);
    EXPECT_LT(options.right, help.right);

    Host::HMENU bar = game.menuBar->menuHandle;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Host::GetMenuItemCount(bar), 3);
    // The list holds plain pointers because the elements of an initializer list are copied, which
    // an owning unique pointer does not allow.
    for (auto* menu : {game.fileMenu.get(), game.optionsMenu.get(), game.helpMenu.get()}) {
        EXPECT_EQ(Host::GetMenuItemCount(menu->menuHandle), 1);
    }
    EXPECT_EQ(game.exitItem->text, u"&Esci");
    EXPECT_EQ(game.joystickItem->text, u"&Abilita Joystick");
    EXPECT_EQ(game.homeItem->text, u"&Home");
    EXPECT_TRUE(game.joystickItem->checkable);
    EXPECT_FALSE(game.joystickItem->IsChecked());
    // Identifiers come from the toolkit in creation order.
    EXPECT_LT(game.exitItem->id, game.joystickItem->id);
    EXPECT_LT(game.joystickItem->id, game.homeItem->id);
}

TEST_F(MainWindowTest, ChoosingTheJoystickItemTwiceSwitchesItOnAndOffAgain) {
    FormTobbel& game = Open();
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&Opzioni", u"&Abilita Joystick"}));
    Host::Testing::PumpUntilIdle();
    // The state exists in three places: the game's flag, the item object and the native menu. All
    // three are checked, as one could change without the others.
    EXPECT_TRUE(game.joystickEnabled);
    EXPECT_TRUE(game.joystickItem->IsChecked());
    // MF_BYCOMMAND looks the item up by its identifier instead of its position. The full state is
    // compared, so a greyed item would fail even with its check mark set.
    EXPECT_EQ(Host::GetMenuState(game.optionsMenu->menuHandle, static_cast<Host::UINT>(game.joystickItem->id),
                                 Host::MF_BYCOMMAND),
              Host::MF_CHECKED);

    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&Opzioni", u"&Abilita Joystick"}));
    Host::Testing::PumpUntilIdle();
    // The second choice goes through the same menu path, which shows that the item works as a
    // switch and not only as a way to turn the joystick on.
    EXPECT_FALSE(game.joystickEnabled);
    EXPECT_FALSE(game.joystickItem->IsChecked());
    EXPECT_EQ(game.gameState, GameState::Title);
}

TEST_F(MainWindowTest, HomeOpensTheGamesOwnPageAndTheGameGoesOn) {
    home->Folder().WriteFile("homepage/index.html", "<p>Tobbel</p>");
    FormTobbel& game = Open();
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&?", u"&Home"}));
    Host::Testing::PumpUntilIdle();
    const std::vector<OpenedByShell> opened = ShellOpens();
    // The count is asserted first because the checks below read opened[0]; it also rules out a
    // page opened twice.
    ASSERT_EQ(opened.size(), 1u);
    // canonical() resolves links and needs a path that exists, which is why the page is written at
    // the start. The shell must be given this full path, not one relative to the running folder.
    const std::string page = fs::canonical(root / "homepage" / "index.html").string();
    EXPECT_EQ(opened[0].file, VeskUtility::ToWide(page));
    EXPECT_EQ(opened[0].verb, u"open");
    EXPECT_EQ(game.gameState, GameState::Title);
    EXPECT_TRUE(Host::IsWindow(game.handle));
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
}

// The page is looked for as the pictures are: beside the folder the game runs in, else in it.
struct HomePageCase {
    // The name becomes part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> pages;  // relative to the test's root; the game runs in run/
    std::string expected;
};
// GoogleTest finds this function through the argument's namespace and uses it in its messages;
// without it a failing case would be shown as raw bytes.
void PrintTo(const HomePageCase& c, std::ostream* out) { *out << c.name; }

class HomePageAddress : public TobbelWindowFixture, public ::testing::WithParamInterface<HomePageCase> {};

TEST_P(HomePageAddress, FollowsTheFolderTheGameRunsIn) {
    const HomePageCase& c = GetParam();
    // The last case has no pages, so the loop writes nothing and only the fallback address is
    // tested.
    for (const std::string& page : c.pages) home->Folder().WriteFile(page, "<p>Tobbel</p>");
    // Only the root is resolved and the rest appended as text, because the expected page need not
    // exist.
    const std::string expected = fs::weakly_canonical(root).string() + "/" + c.expected;
    EXPECT_EQ(Tobbel::HomePageAddress(), expected);
}

// The cases cover the four combinations of the two places. With both pages present the parent
// folder wins; with neither, the address still names the current folder, so the caller has a path
// to show.
INSTANTIATE_TEST_SUITE_P(
    Places, HomePageAddress,
    ::testing::Values(HomePageCase{"Parent", {"homepage/index.html"}, "homepage/index.html"},
                      HomePageCase{"Current", {"run/homepage/index.html"}, "run/homepage/index.html"},
                      HomePageCase{
                          "BothParentFirst", {"homepage/index.html", "run/homepage/index.html"}, "homepage/index.html"},
                      HomePageCase{"NoneGivesTheCurrentFolders", {}, "run/homepage/index.html"}),
    [](const ::testing::TestParamInfo<HomePageCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, HomeThatNoProgramCanOpenShowsWhereThePageIs) {
    home->Folder().WriteFile("homepage/index.html", "<p>Tobbel</p>");
    RecordShellOpens(false);
    // No xdg-open to be found: an empty folder is all the PATH there is. (Without a PATH the
    // system's folders are searched, and a desktop has one there.)
    Remember("PATH");
    home->Folder().MakeFolder("nobin");
    // The 1 lets setenv replace the value already there. It copies the text, so the temporary
    // string behind c_str() may vanish after the call.
    setenv("PATH", home->Folder().At("nobin").c_str(), 1);
    FormTobbel& game = Open();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&?", u"&Home"}));
    Host::Testing::PumpUntilIdle();
    // The capture covers just the menu command, not the opening of the window, and ends before the
    // checks so that their own messages are not swallowed.
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string page = fs::canonical(root / "homepage" / "index.html").string();
    // Only the path is searched for, so the wording around it may change. The full output is
    // printed if the path is missing.
    EXPECT_NE(said.find(page), std::string::npos) << said;
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    EXPECT_TRUE(Host::IsWindow(game.handle));
    EXPECT_EQ(game.gameState, GameState::Title);
}

TEST_F(MainWindowTest, EsciDuringPlayEndsTheLoopAndNoTickFollows) {
    CountingWindow& game = Open<CountingWindow>();
    // Ticks are let through both on the title and during play, so the count at the close covers
    // both states.
    Advance(100);
    Type(u"g");
    ASSERT_EQ(game.gameState, GameState::Playing);
    Advance(100);
    ASSERT_EQ(game.gameState, GameState::Playing);
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&File", u"&Esci"}));
    VeskUtility::RunMessageLoop(&game);  // returns at once: the quit message is queued
    EXPECT_TRUE(Host::Testing::QuitPosted());
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_FALSE(game.created);
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
    // The window is already gone when this number is taken, so the 200 ms below must not add a
    // single tick.
    const int ticksAtClose = game.ticks;
    // A lower limit after 200 ms of running: without it a game that never ticked would pass the
    // comparison below as 0 against 0.
    EXPECT_GE(ticksAtClose, 9);
    Advance(200);
    EXPECT_EQ(game.ticks, ticksAtClose);
    window.reset();  // teardown after the loop, as the program does
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheGameLikeEsci) {
    CountingWindow& game = Open<CountingWindow>();
    Advance(60);
    // A posted message waits in the queue, so it is the loop itself that meets the close request
    // here, unlike a sent one, which is handled before the call returns.
    Host::PostMessageW(game.handle, Host::WM_CLOSE, 0, 0);
    VeskUtility::RunMessageLoop(&game);
    EXPECT_TRUE(Host::Testing::QuitPosted());
    const int ticksAtClose = game.ticks;
    Advance(100);
    EXPECT_EQ(game.ticks, ticksAtClose);
}

// Keys held, then a key pressed: only Ctrl with Q (no Alt, which makes it AltGr) is File, Esci.
struct QuitKeyCase {
    const char* name;
    bool playing;
    std::vector<int> held;
    int key;
    bool quits;
};

// Prints the case by its name in test messages, as PrintTo does for the page cases.
std::ostream& operator<<(std::ostream& os, const QuitKeyCase& c) { return os << c.name; }

// Deriving from MainWindowTest brings in its window handling; the second base supplies GetParam().
class QuitKeyTest : public MainWindowTest, public ::testing::WithParamInterface<QuitKeyCase> {};

TEST_P(QuitKeyTest, CtrlQEndsTheGameLikeEsci) {
    const QuitKeyCase& c = GetParam();
    CountingWindow& game = Open<CountingWindow>();
    Advance(100);
    if (c.playing) {
        Type(u"g");
        ASSERT_EQ(game.gameState, GameState::Playing);
    }
    // The state is remembered after the optional start of play, so one check serves for the title
    // and for a running game.
    const GameState before = game.gameState;
    // The held keys go down before the tested key and come up after it, so the game sees them as
    // pressed when that key arrives. With an empty list the key is pressed alone.
    for (int vk : c.held) Host::Testing::KeyDown(vk);
    Host::Testing::PressKey(c.key);
    for (int vk : c.held) Host::Testing::KeyUp(vk);
    Host::Testing::PumpUntilIdle();
    // Keys that must not quit are dealt with here and the test returns: without a queued quit
    // message the loop below would have nothing to end it.
    if (!c.quits) {
        EXPECT_FALSE(Host::Testing::QuitPosted());
        EXPECT_TRUE(Host::IsWindow(game.handle));
        EXPECT_EQ(game.gameState, before);
        const int ticks = game.ticks;
        Advance(100);
        EXPECT_GT(game.ticks, ticks) << "the game goes on";
        return;
    }
    VeskUtility::RunMessageLoop(&game);  // returns at once: the quit message is queued
    EXPECT_TRUE(Host::Testing::QuitPosted());
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_FALSE(game.closedForDamagedPicture) << "the program ends with 0";
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
    const int ticksAtClose = game.ticks;
    Advance(100);
    EXPECT_EQ(game.ticks, ticksAtClose);
}

// The cases differ from Ctrl+Q in one respect each: the title instead of play, Shift added, Ctrl
// left out, another letter, Alt added. Only the last three must leave the game running.
INSTANTIATE_TEST_SUITE_P(
    Keys, QuitKeyTest,
    ::testing::Values(QuitKeyCase{"CtrlQOnTheTitle", false, {Host::VK_CONTROL}, 'Q', true},
                      QuitKeyCase{"CtrlQDuringPlay", true, {Host::VK_CONTROL}, 'Q', true},
                      QuitKeyCase{"CtrlShiftQ", true, {Host::VK_CONTROL, Host::VK_SHIFT}, 'Q', true},
                      QuitKeyCase{"QAlone", true, {}, 'Q', false},
                      QuitKeyCase{"CtrlW", true, {Host::VK_CONTROL}, 'W', false},
                      QuitKeyCase{"CtrlAltQIsAltGr", true, {Host::VK_CONTROL, Host::VK_MENU}, 'Q', false}),
    [](const ::testing::TestParamInfo<QuitKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TeardownReleasesEveryCachedPictureAndLeavesNoWindow) {
    // Bitmaps may already be alive before the window opens, so the count is taken first and the
    // end is compared with it instead of with 0.
    const int bitmapsBefore = Host::Testing::LiveBitmapCount();
    {
        FormTobbel& game = Open();
        ASSERT_NE(game.LoadPicture("..\\images_games\\livello.bmp"), nullptr);
        ASSERT_NE(game.LoadPicture("..\\images_games\\gameover.bmp"), nullptr);
        // The cache is filled by use: the logo is in it once the title is shown, and the two loads
        // above add one entry each.
        EXPECT_EQ(game.PictureCache.Size(), 3u);  // with the logo
        // More than two above the starting count means at least three new bitmaps, one for each
        // cached picture.
        EXPECT_GT(Host::Testing::LiveBitmapCount(), bitmapsBefore + 2);
        // SendMessageW has the close handled before it returns, so the loop that follows only has
        // to take the quit message.
        Host::SendMessageW(game.handle, Host::WM_CLOSE, 0, 0);
        VeskUtility::RunMessageLoop(&game);
        // Destroying the window object is part of what is measured, so it comes before the counts.
        // The reference game must not be used after it.
        window.reset();
    }
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), bitmapsBefore);
    EXPECT_EQ(Host::Testing::LiveDcCount(), 0);
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);
}

TEST_F(MainWindowTest, EachWindowLeavesNoIconBehind) {
    auto openAndClose = [this] {
        FormTobbel& game = Open();
        EXPECT_NE(game.icon, nullptr);
        Host::SendMessageW(game.handle, Host::WM_CLOSE, 0, 0);
        VeskUtility::RunMessageLoop(&game);
        window.reset();
        // The count is read after the window object has gone, so an icon still alive at this point
        // outlived its window.
        return Host::Testing::LiveIconCount();
    };
    // The first round sets the level to compare with, since something may rightly stay loaded
    // after first use. An icon left behind by each window would raise the second and third counts.
    const int afterFirst = openAndClose();
    EXPECT_EQ(openAndClose(), afterFirst);
    EXPECT_EQ(openAndClose(), afterFirst);
}

TEST_F(MainWindowTest, StopAnimationsEmptiesBothLists) {
    FormTobbel& game = Open();
    VeskUtility::SpriteSheet sheet;
    VeskUtility::Sprite sprite(10, 10, nullptr);
    struct Idle : VeskUtility::SpriteAnim {
        using SpriteAnim::SpriteAnim;
        // Clone() below builds its copy through this constructor.
        Idle(const Idle&) = default;
        void Step() override {}
        std::unique_ptr<SpriteAnim> Clone() const override { return std::make_unique<Idle>(*this); }
    };
    // The lists own their entries. One goes into the first and two into the second, so clearing
    // only one list, or removing only one entry from each, would be noticed.
    game.frameAnimations.push_back(std::make_unique<Idle>(sheet, sprite));
    game.movements.push_back(std::make_unique<Idle>(sheet, sprite));
    game.movements.push_back(std::make_unique<Idle>(sheet, sprite));
    game.StopAnimations();
    EXPECT_TRUE(game.frameAnimations.empty());
    EXPECT_TRUE(game.movements.empty());
}

}  // namespace
}  // namespace TobbelTest
