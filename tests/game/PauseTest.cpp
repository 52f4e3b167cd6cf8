// Play halts with P, when another window takes the activation and while the menu bar is driven;
// the sign it shows leaves no trace; keys held when the focus leaves are let go; the pointer is
// off the play field during play.
#include <gtest/gtest.h>

#include <functional>

#include "WorldFixture.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;
using Tobbel::PauseCause;

constexpr int SignLeft = 220;  // (800 - 360) / 2
constexpr int SignTop = 272;   // (640 - 96) / 2
constexpr int SignWidth = 360;
constexpr int SignHeight = 96;
constexpr Host::COLORREF White = Host::RGB(255, 255, 255);
constexpr Host::COLORREF Red = Host::RGB(255, 0, 0);

void TypeNow(const std::u16string& text) {
    Host::Testing::TypeText(text);
    Host::Testing::PumpUntilIdle();
}

void OpenFileMenu(FormTobbel& game) {
    Host::RECT r{};
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&File", &r));
    Host::Testing::ClickPresented(game.handle, (r.left + r.right) / 2, 5);
    Host::Testing::PumpUntilIdle();
    ASSERT_TRUE(Host::Testing::MenuIsOpen(game.handle));
}

void CloseMenuWithEscape(FormTobbel& game) {
    for (int i = 0; i < 3 && Host::Testing::MenuIsOpen(game.handle); ++i) {
        Host::Testing::PressKey(Host::VK_ESCAPE);
        Host::Testing::PumpUntilIdle();
    }
    ASSERT_FALSE(Host::Testing::MenuIsOpen(game.handle));
}

class PauseTest : public WorldFixture {
protected:
    // A game on level 1 with the pointer resting on the play field.
    FormTobbel& Play() {
        FormTobbel& game = Open();
        Host::Testing::MouseMove(game.handle, 400, 300);
        Host::Testing::PumpUntilIdle();
        Type(u"g");
        Advance(TickMs);
        Land(game);
        return game;
    }

    std::vector<Host::COLORREF> Frame() const { return Host::Testing::WindowPixels(window->handle); }

    int CountInSign(Host::COLORREF colour) const {
        int count = 0;
        for (int y = SignTop; y < SignTop + SignHeight; ++y) {
            for (int x = SignLeft; x < SignLeft + SignWidth; ++x) count += Pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    void ExpectSign() const {
        EXPECT_EQ(Pixel(SignLeft, SignTop), Red);
        EXPECT_EQ(Pixel(SignLeft + SignWidth - 1, SignTop + SignHeight - 1), Red);
        EXPECT_EQ(Pixel(SignLeft + 10, SignTop + 10), Host::RGB(0, 0, 0));
        EXPECT_GT(CountInSign(White), 300) << "no PAUSA on the sign";
    }

};

struct PauseWay {
    const char* name;
    std::function<void(FormTobbel&)> pause;
    PauseCause cause;
    std::function<void(FormTobbel&)> resume;
};

class PauseWayTest : public PauseTest, public ::testing::WithParamInterface<PauseWay> {};

// Each way halts play with the sign on the play field; the frame stays still while paused, and
// on resuming it is the frame of the moment play halted, then play goes on.
TEST_P(PauseWayTest, HaltsWithTheSignAndResumesWithoutATrace) {
    FormTobbel& game = Play();
    Advance(10 * TickMs);
    const std::vector<Host::COLORREF> before = Frame();
    const int beeX = game.bees.at(0)->x;

    GetParam().pause(game);
    ASSERT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.pauseCause, GetParam().cause);
    ExpectSign();
    const std::vector<Host::COLORREF> paused = Frame();
    EXPECT_NE(paused, before);
    Advance(1000);
    EXPECT_EQ(Frame(), paused);
    EXPECT_EQ(game.bees.at(0)->x, beeX);
    // Covered and uncovered while paused: the sign comes back with the rest.
    Host::Testing::DamageWindow(game.handle);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(Frame(), paused);

    GetParam().resume(game);
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.pauseCause, PauseCause::None);
    EXPECT_EQ(Frame(), before);
    Advance(10 * TickMs);
    EXPECT_NE(game.bees.at(0)->x, beeX);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseWayTest,
    ::testing::Values(
        PauseWay{"PauseKey", [](FormTobbel&) { TypeNow(u"p"); }, PauseCause::Key, [](FormTobbel&) { TypeNow(u"P"); }},
        PauseWay{"FocusLeaves",
                 [](FormTobbel& game) {
                     Host::Testing::DisplayFocus(game.handle, false);
                     Host::Testing::PumpUntilIdle();
                 },
                 PauseCause::Focus,
                 [](FormTobbel& game) {
                     // Coming back does not resume by itself: P does.
                     Host::Testing::DisplayFocus(game.handle, true);
                     Host::Testing::AdvanceTime(10 * TickMs);
                     EXPECT_EQ(game.gameState, GameState::Paused);
                     TypeNow(u"p");
                 }},
        PauseWay{"MenuOpen", [](FormTobbel& game) { OpenFileMenu(game); }, PauseCause::Menu,
                 [](FormTobbel& game) { CloseMenuWithEscape(game); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the menu's own pause ends with the menu; a pause of P or of the focus stays.
TEST_F(PauseTest, AMenuClosedWithNothingChosenResumesOnlyItsOwnPause) {
    FormTobbel& game = Play();
    Type(u"p");
    OpenFileMenu(game);
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.pauseCause, PauseCause::Key);
    Type(u"p");
    ASSERT_EQ(game.gameState, GameState::Playing);

    // The focus goes while the menu holds the game: closing the menu does not resume.
    OpenFileMenu(game);
    Host::Testing::DisplayFocus(game.handle, false);
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::Testing::MenuIsOpen(game.handle));
    EXPECT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.pauseCause, PauseCause::Focus);
    Host::Testing::DisplayFocus(game.handle, true);
    OpenFileMenu(game);
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Paused);
    Type(u"p");
    EXPECT_EQ(game.gameState, GameState::Playing);

    // A command chosen from the menu leaves the game paused until P.
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&Opzioni", u"&Abilita Joystick"}));
    EXPECT_TRUE(game.joystickEnabled);
    EXPECT_EQ(game.gameState, GameState::Paused);
    ExpectSign();
    Type(u"p");
    EXPECT_EQ(game.gameState, GameState::Playing);
}

// Outside play nothing pauses: the title screen, a lost life's interlude, the name form.
TEST_F(PauseTest, NothingPausesOutsidePlay) {
    FormTobbel& game = Open();
    Advance(TickMs);
    const std::vector<Host::COLORREF> title = Frame();
    Host::Testing::DisplayFocus(game.handle, false);
    Host::Testing::DisplayFocus(game.handle, true);
    Host::Testing::PumpUntilIdle();
    OpenFileMenu(game);
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Title);
    EXPECT_EQ(Frame(), title);

    Type(u"g");
    Advance(TickMs);
    game.lives = 2;
    game.BeginFrame(false);
    game.PlayerDied();
    ASSERT_EQ(game.gameState, GameState::Interlude);
    Host::Testing::DisplayFocus(game.handle, false);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game.gameState, GameState::Interlude);
    Host::Testing::DisplayFocus(game.handle, true);
    OpenFileMenu(game);
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    // The interlude runs its course and play starts again.
    EXPECT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    EXPECT_EQ(game.pauseCause, PauseCause::None);
}

// Right held when the focus leaves: the game gets its key-up, so the player stops, also once
// the game goes on.
TEST_F(PauseTest, KeysHeldWhenTheFocusLeavesAreLetGo) {
    FormTobbel& game = Play();
    GroundEnemies(game);
    Hold(VkRight);
    Advance(4 * InputCallMs);
    ASSERT_EQ(game.keys[VkRight], 1);
    Host::Testing::DisplayFocus(game.handle, false);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game.keys[VkRight], 0);
    EXPECT_EQ(game.gameState, GameState::Paused);
    Host::Testing::DisplayFocus(game.handle, true);
    Type(u"p");
    ASSERT_EQ(game.gameState, GameState::Playing);
    const int x = game.player->x;
    Advance(10 * InputCallMs);
    EXPECT_EQ(game.player->x, x);
    Release(VkRight);  // the key-up from the keyboard, late, changes nothing
    EXPECT_EQ(game.player->x, x);
}

// The pointer is hidden over the play field during play; a real move, a menu and the name form
// show it; resuming hides it again.
TEST_F(PauseTest, ThePointerIsOffThePlayFieldDuringPlay) {
    FormTobbel& game = Open();
    Host::Testing::MouseMove(game.handle, 400, 300);
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::Testing::PointerHidden());
    Type(u"g");
    EXPECT_TRUE(Host::Testing::PointerHidden());
    Host::Testing::MouseMove(game.handle, 401, 301);  // a jitter is no move
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::Testing::PointerHidden());
    Host::Testing::MouseMove(game.handle, 450, 320);
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::Testing::PointerHidden());

    Type(u"p");
    Type(u"p");
    EXPECT_TRUE(Host::Testing::PointerHidden());
    OpenFileMenu(game);
    EXPECT_FALSE(Host::Testing::PointerHidden());
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Playing);

    // The name form at the end of the game.
    Host::Testing::MouseMove(game.handle, 400, 300);
    Type(u"p");
    Type(u"p");
    ASSERT_TRUE(Host::Testing::PointerHidden());
    game.lives = 1;
    game.BeginFrame(false);
    game.PlayerDied();
    ASSERT_EQ(game.gameState, GameState::NameEntry);
    EXPECT_FALSE(Host::Testing::PointerHidden());
}

// With the pointer off the client area when play starts (here on the menu bar), nothing is
// hidden.
TEST_F(PauseTest, APointerOffTheClientAreaIsLeftAlone) {
    FormTobbel& game = Open();
    Host::Testing::MouseMove(game.handle, 400, -10);
    Host::Testing::PumpUntilIdle();
    Type(u"g");
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_FALSE(Host::Testing::PointerHidden());
    EXPECT_FALSE(game.hiddenCursor);
}

}  // namespace
}  // namespace TobbelTest
