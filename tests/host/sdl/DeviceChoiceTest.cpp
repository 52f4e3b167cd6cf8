// With SDL linked: the virtual display brings virtual audio and joysticks but real fonts and
// pictures, and tests can still pick the SDL audio and joysticks.
#include <gtest/gtest.h>

#include "platform/backend/Devices.h"
#include "platform/services/Joystick.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

using namespace Host;

namespace {

TEST(DeviceChoice, TheVirtualDisplayKeepsRealFontsAndPictures) {
    ASSERT_NE(detail::SdlBackend(), nullptr);
    Testing::UseVirtualDisplay();
    ASSERT_TRUE(InitDisplay());
    EXPECT_STREQ(DisplayName(), "virtual");
    EXPECT_STREQ(detail::Audio().Name(), "virtual");
    EXPECT_STREQ(detail::Joysticks().Name(), "virtual");
    EXPECT_STREQ(detail::Fonts().Name(), "sdl");
    EXPECT_STREQ(detail::Pictures().Name(), "sdl");
}

TEST(DeviceChoice, TestsPickTheSdlAudioAndJoysticksAndResetGivesThemBack) {
    Testing::UseVirtualDisplay();
    ASSERT_TRUE(InitDisplay());
    Testing::RecordSounds(false);
    Testing::UseVirtualJoysticks(false);
    EXPECT_STREQ(detail::Audio().Name(), "sdl");
    EXPECT_STREQ(detail::Joysticks().Name(), "sdl");
    Testing::ResetSound();
    Testing::ResetJoysticks();
    EXPECT_STREQ(detail::Audio().Name(), "virtual");
    EXPECT_STREQ(detail::Joysticks().Name(), "virtual");
}

}  // namespace
