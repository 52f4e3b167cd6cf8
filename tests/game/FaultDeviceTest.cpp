// Devices that are missing or go away while the game runs: no audio device (the game plays
// silently), a joystick pulled out in the middle of a move, the joystick driver gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>

#include "WorldFixture.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

struct AudioCase {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER
};
void PrintTo(const AudioCase& c, std::ostream* out) { *out << c.name; }

class FaultAudioTest : public WorldFixture, public ::testing::WithParamInterface<AudioCase> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const char* old = getenv("SDL_AUDIODRIVER");
        if (old != nullptr) oldDriver = old;
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        Host::Testing::ResetSound();
        Host::Testing::RecordSounds(false);  // played for real, through the audio driver
    }
    void TearDown() override {
        WorldFixture::TearDown();
        if (oldDriver) {
            setenv("SDL_AUDIODRIVER", oldDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    std::optional<std::string> oldDriver;
};

TEST_P(FaultAudioTest, CoinsAndALostLifeWithoutSoundLeaveTheGameAsItWouldBe) {
    FormTobbel& game = StartGame();
    Land(game);
    // Left over the first coins of level 1, each with its sound.
    HoldFor(VkLeft, 1500);
    ASSERT_GT(game.coinsCollected, 0);
    EXPECT_EQ(game.score, 50 * game.coinsCollected);
    EXPECT_EQ(Host::Testing::QueuedSoundBytes(), 0u);

    // Then right into the bee, with the lost-life sound, and the level again.
    Hold(VkRight);
    ASSERT_TRUE(AdvanceUntil([&] { return game.lives == 2; }, 12000));
    Release(VkRight);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    EXPECT_TRUE(Host::IsWindow(game.handle));
}

INSTANTIATE_TEST_SUITE_P(Drivers, FaultAudioTest,
                         ::testing::Values(AudioCase{"noDevice", "none"}, AudioCase{"unknownDriver", "tobbel-missing"}),
                         [](const ::testing::TestParamInfo<AudioCase>& info) { return std::string(info.param.name); });

// How the joystick goes away while it is pushed to the right.
struct JoystickLoss {
    const char* name;
    std::function<void()> lose;
};
void PrintTo(const JoystickLoss& c, std::ostream* out) { *out << c.name; }

class FaultJoystickTest : public WorldFixture, public ::testing::WithParamInterface<JoystickLoss> {};

TEST_P(FaultJoystickTest, AJoystickThatGoesAwayStopsTheMoveAndTheKeyboardTakesOver) {
    Host::Testing::SetJoystickSlots(2);
    Host::Testing::PlugJoystick(0);
    FormTobbel& game = StartGame();
    ASSERT_TRUE(Host::Testing::ClickMenu(game.handle, {u"&Opzioni", u"&Abilita Joystick"}));
    ASSERT_TRUE(game.joystickEnabled);
    // The menu's pause ends with the command.
    ASSERT_EQ(game.gameState, GameState::Playing);
    Land(game);

    Host::Testing::MoveJoystick(0, Host::JOY_AXIS_MAX, Host::JOY_AXIS_MAX / 2);
    const int start = game.player->x;
    Advance(4 * TickMs);
    ASSERT_GT(game.player->x, start);

    GetParam().lose();
    Advance(2 * TickMs);  // the input step that was due when it went
    const int stopped = game.player->x;
    Advance(10 * TickMs);
    EXPECT_EQ(game.player->x, stopped);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());

    // The arrow keys still steer.
    HoldFor(VkLeft, 4 * TickMs);
    EXPECT_LT(game.player->x, stopped);
}

class FaultJoystickPlugTest : public WorldFixture {};

TEST_F(FaultJoystickPlugTest, AJoystickPluggedInAgainSteersOnceMore) {
    Host::Testing::SetJoystickSlots(2);
    Host::Testing::PlugJoystick(0);
    FormTobbel& game = StartGame();
    game.joystickEnabled = true;
    Land(game);
    Host::Testing::UnplugJoystick(0);
    Advance(4 * TickMs);
    const int start = game.player->x;

    // Into the other slot this time.
    Host::Testing::PlugJoystick(1);
    Host::Testing::MoveJoystick(1, 0, Host::JOY_AXIS_MAX / 2);
    Advance(4 * TickMs);
    EXPECT_LT(game.player->x, start);
}

INSTANTIATE_TEST_SUITE_P(Losses, FaultJoystickTest,
                         ::testing::Values(JoystickLoss{"unplugged", [] { Host::Testing::UnplugJoystick(0); }},
                                           JoystickLoss{"driverGone", [] { Host::Testing::SetJoystickSlots(0); }}),
                         [](const ::testing::TestParamInfo<JoystickLoss>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TobbelTest
