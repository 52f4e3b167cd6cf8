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
void PrintTo(const PauseWay& c, std::ostream* out) { *out << c.name; }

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

INSTANTIATE_TEST_SUITE_P(Ways, PauseWayTest,
                         ::testing::Values(PauseWay{"PauseKey", [](FormTobbel&) { TypeNow(u"p"); }, PauseCause::Key,
                                                    [](FormTobbel&) { TypeNow(u"P"); }},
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
                                           PauseWay{"MenuOpen", [](FormTobbel& game) { OpenFileMenu(game); },
                                                    PauseCause::Menu,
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
}

// A command chosen from the menu ends the menu's pause as closing it does: play goes on at once,
// with no sign left. Under P's pause the command changes nothing about the pause.
struct MenuCommand {
    const char* name;
    std::vector<std::u16string> path;
};
void PrintTo(const MenuCommand& c, std::ostream* out) { *out << c.name; }

class MenuCommandTest : public PauseTest, public ::testing::WithParamInterface<MenuCommand> {
protected:
    bool Choose(FormTobbel& game) {
        const auto& p = GetParam().path;
        return Host::Testing::ClickMenu(game.handle, {p.at(0), p.at(1)});
    }
};

TEST_P(MenuCommandTest, AMenuCommandChosenDuringPlayLetsPlayGoOn) {
    FormTobbel& game = Play();
    Advance(10 * TickMs);
    const std::vector<Host::COLORREF> before = Frame();
    const int beeX = game.bees.at(0)->x;
    ASSERT_TRUE(Choose(game));
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.pauseCause, PauseCause::None);
    EXPECT_EQ(Frame(), before) << "the sign is gone";
    Advance(10 * TickMs);
    EXPECT_NE(game.bees.at(0)->x, beeX);

    Type(u"p");
    ASSERT_TRUE(Choose(game));
    EXPECT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.pauseCause, PauseCause::Key);
    ExpectSign();
    Type(u"p");
    EXPECT_EQ(game.gameState, GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuCommandTest,
                         ::testing::Values(MenuCommand{"Joystick", {u"&Opzioni", u"&Abilita Joystick"}},
                                           MenuCommand{"Home", {u"&?", u"&Home"}}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_EQ(game.gameState, GameState::Playing);
    game.BeginFrame(false);
    game.NextLevel();
    Host::Testing::PumpUntilIdle();
    ASSERT_EQ(game.gameState, GameState::Interlude);
    OpenFileMenu(game);
    CloseMenuWithEscape(game);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    // A menu opened and closed between levels leaves nothing behind: play starts.
    EXPECT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    EXPECT_EQ(game.pauseCause, PauseCause::None);
}

// Leaving the window or opening the menu between levels (a lost life, a level change) halts
// the next level as soon as it starts, as it would have halted play; a menu closed before then
// asks for nothing, and one still open lets play go once it closes.
struct BetweenLevels {
    const char* name;
    bool lostLife;  // else a level change
    std::function<void(FormTobbel&)> during;
    PauseCause starts;                       // None: play begins
    std::function<void(FormTobbel&)> after;  // then play goes on
};
void PrintTo(const BetweenLevels& c, std::ostream* out) { *out << c.name; }

class BetweenLevelsTest : public PauseTest, public ::testing::WithParamInterface<BetweenLevels> {};

void Leave(FormTobbel& game) {
    Host::Testing::DisplayFocus(game.handle, false);
    Host::Testing::PumpUntilIdle();
}

void ComeBack(FormTobbel& game) {
    Host::Testing::DisplayFocus(game.handle, true);
    Host::Testing::PumpUntilIdle();
}

TEST_P(BetweenLevelsTest, APauseAskedForBetweenLevelsTakesEffectWhenPlayBegins) {
    const BetweenLevels& c = GetParam();
    FormTobbel& game = Play();
    game.BeginFrame(false);
    if (c.lostLife) {
        game.lives = 2;
        game.PlayerDied();
    } else {
        game.NextLevel();
    }
    Host::Testing::PumpUntilIdle();
    ASSERT_EQ(game.gameState, GameState::Interlude);
    c.during(game);
    EXPECT_EQ(game.gameState, GameState::Interlude) << "the interlude runs its course";
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState != GameState::Interlude; }, 2000));
    ComeBack(game);
    if (c.starts == PauseCause::None) {
        EXPECT_EQ(game.gameState, GameState::Playing);
    } else {
        ASSERT_EQ(game.gameState, GameState::Paused);
        EXPECT_EQ(game.pauseCause, c.starts);
        ExpectSign();
        const int beeX = game.bees.at(0)->x;
        Advance(10 * TickMs);
        EXPECT_EQ(game.bees.at(0)->x, beeX);
    }
    c.after(game);
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.pauseCause, PauseCause::None);
    const int beeX = game.bees.at(0)->x;
    Advance(10 * TickMs);
    EXPECT_NE(game.bees.at(0)->x, beeX);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BetweenLevelsTest,
    ::testing::Values(
        BetweenLevels{"FocusLeavesAfterALostLife", true, Leave, PauseCause::Focus, [](FormTobbel&) { TypeNow(u"p"); }},
        BetweenLevels{"FocusLeavesAndComesBackAtALevelChange", false,
                      [](FormTobbel& game) {
                          Leave(game);
                          ComeBack(game);
                      },
                      PauseCause::Focus, [](FormTobbel&) { TypeNow(u"p"); }},
        BetweenLevels{"MenuOpenWhenPlayBegins", true, [](FormTobbel& game) { OpenFileMenu(game); }, PauseCause::Menu,
                      [](FormTobbel& game) { CloseMenuWithEscape(game); }},
        BetweenLevels{"MenuOpenThenTheFocusLeaves", false,
                      [](FormTobbel& game) {
                          OpenFileMenu(game);
                          Leave(game);
                      },
                      PauseCause::Focus, [](FormTobbel&) { TypeNow(u"p"); }},
        BetweenLevels{"MenuOpenedAndClosed", true,
                      [](FormTobbel& game) {
                          OpenFileMenu(game);
                          CloseMenuWithEscape(game);
                      },
                      PauseCause::None, [](FormTobbel&) {}},
        BetweenLevels{"MenuCommandChosen", false,
                      [](FormTobbel& game) {
                          ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&Opzioni", u"&Abilita Joystick"}));
                      },
                      PauseCause::None, [](FormTobbel&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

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
