// The game window base: construction, frame timer, key table, hooks, commands and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "GameWindowFixture.h"
#include "framework/FormGames.h"
#include "framework/Sprite.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/Child.h"

namespace {

using FrameworkTest::GameWindowTest;
using FrameworkTest::RecordingGame;
using VeskUtility::FormGames;
using VeskUtility::GUIElement;

// Tests the behaviour that games inherit from the window base: construction, the frame timer, the
// key table, the overridable hooks, command forwarding and closing. Input arrives in two ways:
// simulated keys and clicks go through the message queue and need pumping, while direct calls to
// OnKeyDown or OnKeyUp act on the table at once. A RecordingGame notes which hooks ran and with
// what values. Time moves only through AdvanceTime, so frame counts can be compared exactly.
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;

// A marked key holds 1 and a released one 0, so the sum is the number of marked keys.
int KeysDown(const FormGames& game) { return std::accumulate(game.keys.begin(), game.keys.end(), 0); }

TEST_F(GameWindowTest, ConstructionMakesTheWindowSurfacesAndTimer) {
    ASSERT_TRUE(game->created);
    ASSERT_TRUE(Host::IsWindow(game->handle));
    EXPECT_EQ(game->width, 800);
    EXPECT_EQ(game->height, 600);
    // The 800 x 600 is the outer size of the window, frame and caption included, not the client
    // area.
    Host::RECT window{};
    Host::GetWindowRect(game->handle, &window);
    EXPECT_EQ(window.right - window.left, 800);
    EXPECT_EQ(window.bottom - window.top, 600);
    EXPECT_EQ(game->GetText(), u"Prova");
    EXPECT_TRUE(game->minimizeBox);
    EXPECT_FALSE(game->maximizeBox);
    EXPECT_EQ(game->backColour, 0u);
    EXPECT_FALSE(game->backPainted) << "the colour was set before the window existed";

    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(game->singleKeyMode);
    EXPECT_EQ(KeysDown(*game), 0);
    EXPECT_TRUE(game->sprites.empty());
    EXPECT_FALSE(game->frameOpen);
    EXPECT_FALSE(game->backgroundSet);
    // Both snapshots start out null; they are made later, when frames run and when a scene
    // snapshot is taken.
    EXPECT_EQ(game->presentSnapshot, nullptr);
    EXPECT_EQ(game->sceneSnapshot, nullptr);

    ASSERT_NE(game->font, nullptr);
    EXPECT_EQ(game->font->face, u"Lucida Console");
    EXPECT_EQ(game->font->size, 16);
    ASSERT_NE(game->screenSurface, nullptr);
    ASSERT_NE(game->backBuffer, nullptr);
    EXPECT_EQ(game->screenSurface->owner, game.get());
    EXPECT_EQ(game->backBuffer->owner, game.get());
    EXPECT_EQ(game->backBuffer->dc, nullptr) << "the back buffer is made by the first frame";
    ASSERT_NE(game->frameTimer, nullptr);
    EXPECT_TRUE(game->frameTimer->running);
    EXPECT_EQ(game->frameTimer->interval, 20);
    EXPECT_EQ(game->frameTimer->parent, game.get());
}

// The timer fires every 20 ms: 100 / 20 gives 5 frames, and 1000 ms in total gives 50.
TEST_F(GameWindowTest, FrameTimerCallsTheGamesOnFrameFiftyTimesASecond) {
    Host::Testing::AdvanceTime(100);
    EXPECT_EQ(game->frames, 5);
    Host::Testing::AdvanceTime(900);
    EXPECT_EQ(game->frames, 50);
}

TEST_F(GameWindowTest, HooksReachTheGameThroughItsOwnOverrides) {
    Host::Testing::TypeText(u"gP");
    Host::Testing::KeyDown(kRight);
    Host::Testing::KeyUp(kRight);
    Host::Testing::Click(game->handle, 30, 40);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game->chars, (std::vector<int>{'g', 'P'}));
    ASSERT_FALSE(game->keyDowns.empty());
    // Only the newest entry is compared, so any key-downs recorded earlier do not matter.
    EXPECT_EQ(game->keyDowns.back(), kRight);
    ASSERT_EQ(game->mouseDowns.size(), 1u);
    EXPECT_EQ(game->mouseDowns[0].x, 30);
    EXPECT_EQ(game->mouseDowns[0].y, 40);
    ASSERT_EQ(game->mouseUps.size(), 1u);
    EXPECT_EQ(game->mouseUps[0].y, 40);
    // Compared with the count before the call, since resizes may already have been recorded.
    const int before = game->resizes;
    game->SetSize(700, 500);
    Host::Testing::PumpUntilIdle();
    EXPECT_GT(game->resizes, before);
}

// In single-key mode a key-down empties the whole table before it marks its own key. A key still
// held is therefore forgotten until its next key-down arrives.
TEST_F(GameWindowTest, SingleKeyModeKeepsOnlyTheLastKeyPressed) {
    Host::Testing::KeyDown(kRight);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game->keys[kRight], 1);

    Host::Testing::KeyDown(kUp);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game->keys[kUp], 1);
    EXPECT_EQ(game->keys[kRight], 0) << "pressing up cleared the held right arrow";
    EXPECT_EQ(KeysDown(*game), 1);

    Host::Testing::KeyUp(kUp);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(KeysDown(*game), 0) << "right is still held but no longer marked";

    // The next key-down of right (auto-repeat) marks it again.
    game->OnKeyDown(kRight);
    EXPECT_EQ(game->keys[kRight], 1);
    game->OnKeyUp(kRight);
    EXPECT_EQ(KeysDown(*game), 0);
}

// With the mode off, a key-down leaves the others marked, and a key-up clears its own entry only.
TEST_F(GameWindowTest, WithoutSingleKeyModeKeysAccumulate) {
    game->singleKeyMode = false;
    game->OnKeyDown(kLeft);
    game->OnKeyDown(kUp);
    EXPECT_EQ(KeysDown(*game), 2);
    game->OnKeyUp(kLeft);
    EXPECT_EQ(game->keys[kUp], 1);
    EXPECT_EQ(KeysDown(*game), 1);
}

// The table covers codes 0 to 255. In single-key mode the clearing comes before the range check,
// so an outside code still empties the table and then marks nothing; a key-up with such a code
// changes nothing.
TEST_F(GameWindowTest, KeyCodesOutsideTheTableAreIgnored) {
    game->OnKeyDown(kLeft);
    game->OnKeyDown(256);
    EXPECT_EQ(KeysDown(*game), 0) << "single-key mode still cleared the table";
    game->OnKeyDown(kLeft);
    game->OnKeyUp(300);
    game->OnKeyUp(-1);
    EXPECT_EQ(game->keys[kLeft], 1);
    game->OnKeyDown(-5);
    game->OnKeyDown(0xFFFF);
    EXPECT_EQ(KeysDown(*game), 0);
    // The highest valid code, one below the first rejected value of 256.
    game->OnKeyDown(255);
    EXPECT_EQ(game->keys[255], 1);
}

// Leaves every message to the default handling; the probe exists only to hold the focus.
Host::LRESULT ProbeProcedure(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    return Host::DefWindowProcW(window, message, wParam, lParam);
}

// A child window of the game that can hold the keyboard focus.
Host::HWND MakeFocusProbe(Host::HWND parent) {
    // Classes go with each reset of the window system; registering again is harmless.
    Host::WNDCLASSW probeClass;
    probeClass.lpfnWndProc = ProbeProcedure;
    probeClass.lpszClassName = u"TobbelFocusProbe";
    Host::RegisterClassW(&probeClass);
    return Host::CreateWindowExW(0, u"TobbelFocusProbe", u"", Host::WS_CHILD | Host::WS_VISIBLE, 0, 0, 20, 20, parent,
                                 nullptr, nullptr, nullptr);
}

// Each pair is a key code and whether that key should move the focus to the game.
class FocusKeyTest : public GameWindowTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(FocusKeyTest, TabAndAltGiveTheFocusBackToTheGame) {
    const auto [vk, takesFocus] = GetParam();
    Host::HWND probe = MakeFocusProbe(game->handle);
    ASSERT_NE(probe, nullptr);
    Host::SetFocus(probe);
    ASSERT_EQ(Host::GetFocus(), probe);
    // Sent straight to the game, because the probe has the focus and a simulated key press would
    // go there instead.
    Host::SendMessageW(game->handle, Host::WM_KEYDOWN, static_cast<Host::WPARAM>(vk), 1);
    EXPECT_EQ(Host::GetFocus(), takesFocus ? game->handle : probe) << "key " << vk;
    EXPECT_EQ(game->keys[static_cast<std::size_t>(vk)], 1) << "the key is marked like any other";
}

// The codes are Tab (9), Alt (18), left Alt (164) and right Alt (165); the up arrow and G stand
// for keys that leave the focus where it is.
INSTANTIATE_TEST_SUITE_P(Keys, FocusKeyTest,
                         ::testing::Values(std::pair{9, true}, std::pair{18, true}, std::pair{164, true},
                                           std::pair{165, true}, std::pair{kUp, false}, std::pair{'G', false}));

// The game learns of a release only when the message reaches it, so a key let go while another
// window has the focus stays marked. The next key-down clears it through single-key mode.
TEST_F(GameWindowTest, KeyReleasedElsewhereStaysMarkedUntilTheNextKeyDown) {
    Host::Testing::KeyDown(kRight);
    Host::Testing::PumpUntilIdle();
    ASSERT_EQ(game->keys[kRight], 1);
    Host::HWND probe = MakeFocusProbe(game->handle);
    Host::SetFocus(probe);
    Host::Testing::KeyUp(kRight);  // reaches the window with the focus, not the game
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game->keys[kRight], 1);
    Host::SetFocus(game->handle);
    Host::Testing::KeyDown(kLeft);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game->keys[kRight], 0);
    EXPECT_EQ(game->keys[kLeft], 1);
}

TEST_F(GameWindowTest, StartLevelOfTheBaseResetsTheCounters) {
    game->level = 7;
    game->lives = 1;
    game->score = 950;
    game->StartLevel();
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->lives, 3);
    EXPECT_EQ(game->score, 0);
}

// The qualified call bypasses any override in RecordingGame and runs the base version.
TEST_F(GameWindowTest, OnCharOfTheBaseLetsTheCharacterThrough) { EXPECT_TRUE(game->FormGames::OnChar('x')); }

// A plain element to build parent chains with.
class Element : public VeskUtility::Child {
public:
    // Sets only the upward link; the owner is not told about the element and does not own it.
    explicit Element(GUIElement* owner) { parent = owner; }
    // Makes no window, since the command search needs nothing but the parent links.
    void Create() override {}
};

// The search climbs the parent links from the element: item to menu to game. The game receives the
// element that started it, not the one just below the game.
TEST_F(GameWindowTest, CommandsGoToTheFirstGameAmongTheAncestors) {
    Element menu(game.get());
    Element item(&menu);
    VeskUtility::ForwardCommandToGame(&item);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0], &item) << "the game is told which element fired";

    Element direct(game.get());
    VeskUtility::ForwardCommandToGame(&direct);
    ASSERT_EQ(game->commands.size(), 2u);
    EXPECT_EQ(game->commands[1], &direct);
}

// A chain that ends in null, a null element and a game without a parent must all end quietly. The
// search starts at the parent, so a game never finds itself.
TEST_F(GameWindowTest, CommandsWithoutAGameAncestorGoNowhere) {
    Element orphanMenu(nullptr);
    Element orphan(&orphanMenu);
    VeskUtility::ForwardCommandToGame(&orphan);
    VeskUtility::ForwardCommandToGame(nullptr);
    // The game itself is not its own ancestor.
    VeskUtility::ForwardCommandToGame(game.get());
    EXPECT_TRUE(game->commands.empty());
}

// The chain runs from item through game and holder to outer; the climb stops at the first game, so
// outer hears nothing.
TEST_F(GameWindowTest, NearestGameWinsWhenGamesAreNested) {
    RecordingGame outer;
    Element holder(&outer);
    game->parent = &holder;
    Element item(game.get());
    VeskUtility::ForwardCommandToGame(&item);
    EXPECT_EQ(game->commands.size(), 1u);
    EXPECT_TRUE(outer.commands.empty());
    // holder and outer are locals that are destroyed before the fixture's game, so the link must
    // be cut here or it would dangle.
    game->parent = nullptr;
}

TEST_F(GameWindowTest, ClosingStopsTheFrameTimerBeforeTheWindowGoes) {
    // Lets the timer run first, so the later comparison shows a working timer that stopped.
    Host::Testing::AdvanceTime(40);
    const int framesBefore = game->frames;
    Host::SendMessageW(game->handle, Host::WM_CLOSE, 0, 0);
    EXPECT_FALSE(Host::IsWindow(game->handle));
    EXPECT_FALSE(game->frameTimer->running);
    Host::Testing::AdvanceTime(200);
    EXPECT_EQ(game->frames, framesBefore) << "no frame after closing";
}

// Called directly, without a close message, so the result and the timer can be checked apart from
// the window's end. The 100 ms that follow would otherwise bring five frames.
TEST_F(GameWindowTest, OnClosingOfTheBaseAgreesToClose) {
    EXPECT_TRUE(game->OnClosing());
    EXPECT_FALSE(game->frameTimer->running);
    Host::Testing::AdvanceTime(100);
    EXPECT_EQ(game->frames, 0);
    EXPECT_TRUE(game->OnClosing()) << "closing twice is harmless";
}

// Both calls pass the same first argument, so the key code alone decides: 27, Escape, closes the
// window, and any other key here leaves it open.
TEST_F(GameWindowTest, EscapeHotKeyClosesTheWindow) {
    game->OnHotKey(0, 'A');
    EXPECT_TRUE(Host::IsWindow(game->handle));
    EXPECT_TRUE(game->created);
    game->OnHotKey(0, 27);
    EXPECT_FALSE(Host::IsWindow(game->handle));
    EXPECT_FALSE(game->created);
}

// The list keeps the given pointers in the order they were added, without drawing or taking
// ownership.
TEST_F(GameWindowTest, AddSpriteOnlyRecords) {
    VeskUtility::Sprite a(10, 10, nullptr);
    VeskUtility::Sprite b(10, 10, nullptr);
    game->AddSprite(&a);
    game->AddSprite(&b);
    ASSERT_EQ(game->sprites.size(), 2u);
    EXPECT_EQ(game->sprites[0], &a);
    EXPECT_EQ(game->sprites[1], &b);
    game->sprites.clear();  // the sprites are not the window's to free
}

TEST_F(GameWindowTest, TeardownReleasesEverythingItMade) {
    // Removes the fixture's own window first, so that the counts taken below contain nothing that
    // could vanish during the test and hide a leak.
    game.reset();
    Host::Testing::Reset();
    const int dcs = Host::Testing::LiveDcCount();
    const int bitmaps = Host::Testing::LiveBitmapCount();
    const int fonts = Host::Testing::LiveFontCount();
    {
        // Lives only in this inner block, so its destructor has finished before the counts are
        // compared.
        RecordingGame local;
        local.BeginFrame(false);
        VeskUtility::Sprite sprite(16, 16, nullptr);
        local.DrawSprite(sprite);
        local.TakeSceneSnapshot();
        local.EndFrame();
        local.BeginFrame(false);
        // Replaces the snapshot of the first frame, so the test also covers the bitmap that is
        // dropped along the way, not just the one held at the end.
        local.TakeSceneSnapshot();
        local.EndFrame();
        Host::Testing::AdvanceTime(60);
        // 60 ms at 20 ms each: the timer was running, so its release is tested as well.
        EXPECT_EQ(local.frames, 3);
    }
    EXPECT_EQ(Host::Testing::LiveDcCount(), dcs);
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), bitmaps);
    EXPECT_EQ(Host::Testing::LiveFontCount(), fonts);
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
}

}  // namespace
