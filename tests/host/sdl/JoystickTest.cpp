// The multimedia joystick calls on the virtual joysticks and on SDL's own virtual devices.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/Joystick.h"
#include "platform/window/Testing.h"

namespace {

using namespace Host;

// Runs its tests against the virtual joysticks and gives the choice of source back afterwards.
// That choice outlives a single test, so TearDown has to undo it. Switching the virtual joysticks
// on also empties the slots, so a joystick plugged by one test is gone for the next.
class VirtualJoystickTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::UseVirtualJoysticks(true); }
    void TearDown() override { Testing::UseVirtualJoysticks(false); }
};

TEST_F(VirtualJoystickTest, EmptySlotsReadAsUnplugged) {
    EXPECT_EQ(joyGetNumDevs(), 16u);
    JOYINFO info;
    // Slots 0 and 15 are the two ends of the valid range: an empty slot there is a valid number
    // without a device, unlike 16 below, which is a bad parameter.
    EXPECT_EQ(joyGetPos(0, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetPos(15, &info), JOYERR_UNPLUGGED);
    JOYCAPSW caps;
    EXPECT_EQ(joyGetDevCapsW(0, &caps, sizeof caps), JOYERR_UNPLUGGED);
}

TEST_F(VirtualJoystickTest, BadArgumentsAreRefused) {
    // With a joystick in slot 0, the refusals for that slot can only come from the arguments and
    // not from an empty slot.
    Testing::PlugJoystick(0);
    JOYINFO info;
    JOYCAPSW caps;
    EXPECT_EQ(joyGetPos(16, &info), JOYERR_PARMS);
    EXPECT_EQ(joyGetPos(0xFFFFFFFFu, &info), JOYERR_PARMS);
    EXPECT_EQ(joyGetPos(0, nullptr), MMSYSERR_INVALPARAM);
    EXPECT_EQ(joyGetDevCapsW(0, nullptr, sizeof caps), MMSYSERR_INVALPARAM);
    // A structure size four bytes short is refused outright instead of being filled in part.
    EXPECT_EQ(joyGetDevCapsW(0, &caps, sizeof caps - 4), MMSYSERR_INVALPARAM);
    EXPECT_EQ(joyGetDevCapsW(16, &caps, sizeof caps), JOYERR_PARMS);
}

TEST_F(VirtualJoystickTest, NoDriverMeansNoSlots) {
    Testing::SetJoystickSlots(0);
    Testing::PlugJoystick(0);
    EXPECT_EQ(joyGetNumDevs(), 0u);
    JOYINFO info;
    // Without slots, number 0 is out of range too, yet the missing driver is what gets reported,
    // not JOYERR_PARMS.
    EXPECT_EQ(joyGetPos(0, &info), MMSYSERR_NODRIVER);
}

TEST_F(VirtualJoystickTest, PlugMoveAndUnplug) {
    // Both axes run from 0 to 1000, so the centre is (0 + 1000) / 2 = 500.
    Testing::PlugJoystick(1, 0, 1000);
    JOYINFO info;
    ASSERT_EQ(joyGetPos(1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 500u) << "a new joystick stands centred";
    EXPECT_EQ(info.wYpos, 500u);

    // The axes go to opposite ends, so x and y swapped on the way would show.
    Testing::MoveJoystick(1, 0, 1000);
    Testing::PressJoystickButtons(1, JOY_BUTTON2);
    ASSERT_EQ(joyGetPos(1, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 1000u);
    EXPECT_EQ(info.wButtons, JOY_BUTTON2);

    JOYCAPSW caps;
    ASSERT_EQ(joyGetDevCapsW(1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 1000u);
    EXPECT_EQ(caps.wYmax, 1000u);
    EXPECT_NE(caps.szPname[0], 0) << "the device has a name";

    Testing::UnplugJoystick(1);
    EXPECT_EQ(joyGetPos(1, &info), JOYERR_UNPLUGGED);
    Testing::MoveJoystick(1, 10, 10);  // ignored for an empty slot
    // The move must not bring a joystick back into the slot.
    EXPECT_EQ(joyGetPos(1, &info), JOYERR_UNPLUGGED);
}

TEST_F(VirtualJoystickTest, SwitchingOnAgainStartsEmpty) {
    Testing::PlugJoystick(0);
    // The virtual joysticks are on already; asking for them again still drops the one in slot 0.
    Testing::UseVirtualJoysticks(true);
    JOYINFO info;
    EXPECT_EQ(joyGetPos(0, &info), JOYERR_UNPLUGGED);
}

TEST(JoystickSourceTest, VirtualDisplayBringsVirtualJoysticks) {
    // No fixture here: the virtual display by itself must bring the virtual joysticks, without a
    // call that asks for them.
    Testing::UseVirtualDisplay();
    Testing::ResetJoysticks();
    JOYINFO info;
    EXPECT_EQ(joyGetNumDevs(), 16u);
    EXPECT_EQ(joyGetPos(0, &info), JOYERR_UNPLUGGED);
    Testing::PlugJoystick(0);
    Testing::MoveJoystick(0, 7, 9);
    ASSERT_EQ(joyGetPos(0, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 7u);
    Testing::UseVirtualJoysticks(false);
    // The machine may have a real joystick in slot 0, so success alone proves nothing; x must also
    // still be 7. The result is tested first because a failed call may leave the 7 of the earlier
    // read in info.
    const bool stillVirtual = joyGetPos(0, &info) == JOYERR_NOERROR && info.wXpos == 7u;
    EXPECT_FALSE(stillVirtual) << "SDL's joysticks now";
    Testing::ResetJoysticks();
}

// SDL_GameControllerButton numbers of SDL's virtual game controller.
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadStart = 6;
constexpr int kPadUp = 11;
constexpr int kPadDown = 12;
constexpr int kPadLeft = 13;
constexpr int kPadRight = 14;

// SDL's backend, driven by SDL's virtual joystick driver. A device takes the lowest free slot
// and keeps it while other devices come and go.
class SdlJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::UseVirtualJoysticks(false);
        // The source is switched before this count, which asks whichever source is in force. No
        // slots at all skips the test instead of failing it.
        if (joyGetNumDevs() == 0) GTEST_SKIP() << "SDL joystick support cannot start here";
    }
    // Runs after a failed ASSERT too, so a device never outlives its test.
    void TearDown() override {
        for (int key : keys_) Testing::SdlDetachVirtualJoystick(key);
    }
    // The key returned names the device to the SdlSetVirtualJoystick calls and is not its slot
    // number. A negative key means failure and is not kept, so callers check it first.
    int Attach(bool controller) {
        const int key = Testing::SdlAttachVirtualJoystick(controller);
        if (key >= 0) keys_.push_back(key);
        return key;
    }
    void Detach(int key) {
        EXPECT_TRUE(Testing::SdlDetachVirtualJoystick(key));
        // A key left in the list would be detached a second time in TearDown.
        std::erase(keys_, key);
    }
    // Has to be called before Attach: the lowest empty slot is the one the next device will take.
    // 99 means that no slot is empty.
    static UINT FreeSlot() {
        JOYINFO info;
        for (UINT slot = 0; slot < joyGetNumDevs(); ++slot) {
            if (joyGetPos(slot, &info) == JOYERR_UNPLUGGED) return slot;
        }
        return 99;
    }

    std::vector<int> keys_;
};

TEST_F(SdlJoystickTest, AxesMapOntoTheFullRange) {
    const UINT slot = FreeSlot();
    const int key = Attach(false);
    ASSERT_GE(key, 0);
    struct Case {
        int sdl;
        UINT expected;
    };
    // The signed SDL value is shifted up by 32768: -32768 gives 0, 0 gives 32768 and 32767 gives
    // 65535.
    for (const Case c : {Case{-32768, 0}, Case{0, 32768}, Case{32767, 65535}}) {
        ASSERT_TRUE(Testing::SdlSetVirtualJoystickAxis(key, 0, c.sdl));
        // Mirrors x within the 16-bit range, where plain negation of -32768 would not fit: -32768
        // becomes 32767, and 0 becomes -1, which reads as 32767 = 65535 - 32768.
        ASSERT_TRUE(Testing::SdlSetVirtualJoystickAxis(key, 1, -c.sdl - 1));
        JOYINFO info;
        ASSERT_EQ(joyGetPos(slot, &info), JOYERR_NOERROR);
        EXPECT_EQ(info.wXpos, c.expected) << c.sdl;
        EXPECT_EQ(info.wYpos, 65535 - c.expected) << c.sdl;
    }
    JOYCAPSW caps;
    ASSERT_EQ(joyGetDevCapsW(slot, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wNumAxes, 3u);
    EXPECT_EQ(caps.wNumButtons, 4u);
}

TEST_F(SdlJoystickTest, HatAndButtonsSteerToo) {
    const UINT slot = FreeSlot();
    const int key = Attach(false);
    ASSERT_GE(key, 0);
    // The axes are left alone, so the zeros read below come from the hat: left is the low end of
    // x, up the low end of y.
    ASSERT_TRUE(Testing::SdlSetVirtualJoystickHat(key, 0, 0x08 /* left */ | 0x01 /* up */));
    // SDL counts buttons from 0, so its button 2 is JOY_BUTTON3.
    ASSERT_TRUE(Testing::SdlSetVirtualJoystickButton(key, 2, true));
    JOYINFO info;
    ASSERT_EQ(joyGetPos(slot, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 0u);
    EXPECT_EQ(info.wButtons, JOY_BUTTON3);
}

TEST_F(SdlJoystickTest, UnpluggedDeviceLeavesItsSlotEmptyUntilAnotherComes) {
    const UINT first = FreeSlot();
    const int a = Attach(false);
    const int b = Attach(false);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    JOYINFO info;
    ASSERT_EQ(joyGetPos(first, &info), JOYERR_NOERROR);
    ASSERT_EQ(joyGetPos(first + 1, &info), JOYERR_NOERROR);
    // Full right marks the second device, so the read after the first has gone shows that its slot
    // still holds the same device and position.
    ASSERT_TRUE(Testing::SdlSetVirtualJoystickAxis(b, 0, 32767));

    Detach(a);
    EXPECT_EQ(joyGetPos(first, &info), JOYERR_UNPLUGGED);
    ASSERT_EQ(joyGetPos(first + 1, &info), JOYERR_NOERROR) << "the other device keeps its slot";
    EXPECT_EQ(info.wXpos, 65535u);

    const int c = Attach(false);
    ASSERT_GE(c, 0);
    EXPECT_EQ(joyGetPos(first, &info), JOYERR_NOERROR) << "a new device fills the empty slot";
}

TEST_F(SdlJoystickTest, GameControllerStickAndPad) {
    const UINT slot = FreeSlot();
    const int key = Attach(true);
    ASSERT_GE(key, 0);
    JOYINFO info;
    ASSERT_EQ(joyGetPos(slot, &info), JOYERR_NOERROR);
    ASSERT_TRUE(Testing::SdlSetVirtualJoystickAxis(key, 0, -32768));  // left stick, x
    ASSERT_EQ(joyGetPos(slot, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 0u);
    // The stick moved only in x, so y stays at its centre.
    EXPECT_EQ(info.wYpos, 32768u);
    JOYCAPSW caps;
    ASSERT_EQ(joyGetDevCapsW(slot, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_NE(caps.wCaps & JOYCAPS_HASPOV, 0u);
}

// A game controller's A and Start come as fixed buttons (JOY_BUTTON1, JOY_BUTTON8) and its d-pad
// as the stick's axes at full travel; SDL's virtual controller numbers its buttons in SDL's order.
TEST_F(SdlJoystickTest, GameControllerButtonsAndDpad) {
    const UINT slot = FreeSlot();
    const int key = Attach(true);
    ASSERT_GE(key, 0);
    struct Case {
        const char* what;
        int sdlButton;
        UINT buttons;
        UINT x, y;
    };
    // The d-pad rows expect no buttons, so a direction must not show up in the mask as well. y
    // grows downwards: up is 0, down 65535. Start is SDL's button 6 but JOY_BUTTON8, so the number
    // plus one would not do.
    const Case cases[] = {
        {"A", kPadA, JOY_BUTTON1, 32768, 32768},         {"B", kPadB, JOY_BUTTON2, 32768, 32768},
        {"Start", kPadStart, JOY_BUTTON8, 32768, 32768}, {"d-pad up", kPadUp, 0, 32768, 0},
        {"d-pad left", kPadLeft, 0, 0, 32768},           {"d-pad right", kPadRight, 0, 65535, 32768},
        {"d-pad down", kPadDown, 0, 32768, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Testing::SdlSetVirtualJoystickButton(key, c.sdlButton, true));
        JOYINFO info;
        ASSERT_EQ(joyGetPos(slot, &info), JOYERR_NOERROR);
        EXPECT_EQ(info.wButtons, c.buttons);
        EXPECT_EQ(info.wXpos, c.x);
        EXPECT_EQ(info.wYpos, c.y);
        // Released before the next row, or the states would add up: with A still held, B would
        // read as JOY_BUTTON1 and JOY_BUTTON2 together.
        ASSERT_TRUE(Testing::SdlSetVirtualJoystickButton(key, c.sdlButton, false));
    }
}

}  // namespace
