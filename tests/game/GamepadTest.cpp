// A game controller on the virtual joysticks, with the joystick option on: A jumps like Up,
// Start acts as G on the title screen and as P in play, and a pad plugged in while the game
// runs is taken at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WorldFixture.h"
#include "framework/Joystick.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

constexpr Host::UINT Centre = Host::JOY_AXIS_MAX / 2;
constexpr Host::UINT ButtonA = Host::JOY_BUTTON1;
constexpr Host::UINT ButtonB = Host::JOY_BUTTON2;
constexpr Host::UINT Start = Host::JOY_BUTTON8;

class GamepadTest : public WorldFixture {
protected:
    FormTobbel& PlayingWithPad() {
        Host::Testing::SetJoystickSlots(2);
        Host::Testing::PlugJoystick(0);
        FormTobbel& game = StartGame();
        Land(game);
        GroundEnemies(game);
        game.joystickEnabled = true;
        return game;
    }
    static void Buttons(Host::UINT buttons) { Host::Testing::PressJoystickButtons(0, buttons); }
};

// What the pad holds for four ticks, and what the player does.
struct PadCase {
    const char* name;
    Host::UINT buttons;
    Host::UINT x, y;
    int walked;
    bool jumps;
};

std::ostream& operator<<(std::ostream& os, const PadCase& c) { return os << c.name; }

class PadSteeringTest : public GamepadTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadSteeringTest, ButtonsAndAxesSteerThePlayer) {
    const PadCase& c = GetParam();
    FormTobbel& game = PlayingWithPad();
    const int start = game.player->x;
    Host::Testing::MoveJoystick(0, c.x, c.y);
    Buttons(c.buttons);
    Advance(4 * TickMs);
    EXPECT_EQ(game.player->x - start, c.walked);
    EXPECT_EQ(game.inAir, c.jumps);
    EXPECT_EQ(game.gameState, GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Pad, PadSteeringTest,
                         ::testing::Values(PadCase{"Nothing", 0, Centre, Centre, 0, false},
                                           PadCase{"AJumps", ButtonA, Centre, Centre, 0, true},
                                           PadCase{"AWhileRight", ButtonA, Host::JOY_AXIS_MAX, Centre, 16, true},
                                           PadCase{"BDoesNothing", ButtonB, Centre, Centre, 0, false},
                                           PadCase{"DpadLeftAsTheAxis", 0, 0, Centre, -16, false},
                                           PadCase{"DpadUpAsTheAxis", 0, Centre, 0, 0, true}),
                         [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, ButtonsDoNothingWithTheOptionOff) {
    FormTobbel& game = PlayingWithPad();
    game.joystickEnabled = false;
    Buttons(ButtonA | Start);
    Advance(4 * TickMs);
    EXPECT_FALSE(game.inAir);
    EXPECT_EQ(game.gameState, GameState::Playing);
}

// With the option off the pads are not asked at all, in play and on the title; on, every tick.
TEST_F(GamepadTest, NoPadIsAskedWithTheOptionOff) {
    FormTobbel& game = PlayingWithPad();
    game.joystickEnabled = false;
    unsigned long before = Host::Testing::JoystickDeviceReads();
    Advance(10 * TickMs);
    EXPECT_EQ(Host::Testing::JoystickDeviceReads(), before) << "in play";
    game.joystickEnabled = true;
    Advance(10 * TickMs);
    EXPECT_GE(Host::Testing::JoystickDeviceReads(), before + 10) << "in play, the option on";
    game.joystickEnabled = false;
    game.InitGame();
    ASSERT_EQ(game.gameState, GameState::Title);
    before = Host::Testing::JoystickDeviceReads();
    Advance(10 * TickMs);
    EXPECT_EQ(Host::Testing::JoystickDeviceReads(), before) << "on the title";
}

// Start toggles once per press, however long it is held: G on the title screen, then P.
TEST_F(GamepadTest, StartStartsTheGameThenPausesAndResumesOncePerPress) {
    Host::Testing::SetJoystickSlots(2);
    Host::Testing::PlugJoystick(0);
    FormTobbel& game = Open();
    game.joystickEnabled = true;
    Advance(4 * TickMs);
    ASSERT_EQ(game.gameState, GameState::Title);

    struct Step {
        Host::UINT buttons;
        GameState after;
    };
    const Step steps[] = {
        {Start, GameState::Playing},  // G
        {Start, GameState::Playing},  // still held: nothing more
        {0, GameState::Playing},
        {Start, GameState::Paused},  // P
        {Start, GameState::Paused},
        {0, GameState::Paused},
        {ButtonA, GameState::Paused},  // A does not resume
        {Start | ButtonA, GameState::Playing},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(index++);
        Buttons(s.buttons);
        Advance(3 * TickMs);
        EXPECT_EQ(game.gameState, s.after);
    }
}

TEST_F(GamepadTest, APadPluggedInWhileTheGameRunsSteersAndOneUnpluggedIsQuiet) {
    Host::Testing::SetJoystickSlots(2);
    FormTobbel& game = StartGame();
    Land(game);
    GroundEnemies(game);
    game.joystickEnabled = true;
    Advance(4 * TickMs);

    Host::Testing::PlugJoystick(1);  // hot-plugged, into the second slot
    Host::Testing::PressJoystickButtons(1, ButtonA);
    Advance(2 * TickMs);
    EXPECT_TRUE(game.inAir);
    ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 3000));

    Host::Testing::PressJoystickButtons(1, Start);
    Host::Testing::UnplugJoystick(1);  // gone with Start held
    Advance(10 * TickMs);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_FALSE(game.inAir);
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());

    Host::Testing::PlugJoystick(0);
    Host::Testing::PressJoystickButtons(0, Start);
    Advance(2 * TickMs);
    EXPECT_EQ(game.gameState, GameState::Paused);
}

}  // namespace
}  // namespace TobbelTest
