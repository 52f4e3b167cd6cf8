// Finding the joystick to use and reading it as -100 .. +100 per axis.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "framework/Joystick.h"
#include "platform/services/Joystick.h"

namespace {

using VeskUtility::FindJoystick;
using VeskUtility::JoystickState;
using VeskUtility::NormaliseAxis;
using VeskUtility::ReadJoystick;

struct AxisCase {
    std::uint32_t raw;
    int expected;
};

// Lets GoogleTest print a failing parameter readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const AxisCase& c) { return os << "raw " << c.raw; }

class AxisRange1000Test : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisRange1000Test, Normalises) {
    EXPECT_EQ(NormaliseAxis(GetParam().raw, 0, 1000), GetParam().expected) << "raw " << GetParam().raw;
}

INSTANTIATE_TEST_SUITE_P(Values, AxisRange1000Test,
                         ::testing::Values(AxisCase{496, 0}, AxisCase{500, 0}, AxisCase{504, 0}, AxisCase{495, -1},
                                           AxisCase{505, 1}, AxisCase{0, -100}, AxisCase{1000, 100}, AxisCase{250, -50},
                                           AxisCase{999, 99}));

// The centre of 0 .. 65535 is 32767.5, which no raw value can hit, so both neighbours have to read
// 0.
TEST(AxisTest, FullRangeCentreReadsZero) {
    EXPECT_EQ(NormaliseAxis(32767, 0, 65535), 0);
    EXPECT_EQ(NormaliseAxis(32768, 0, 65535), 0);
    EXPECT_EQ(NormaliseAxis(0, 0, 65535), -100);
    EXPECT_EQ(NormaliseAxis(65535, 0, 65535), 100);
}

// With lo equal to hi there is no travel to divide by. The answer is 0 wherever raw lies, even for
// 700 against a range at 500.
TEST(AxisTest, EmptyRangeReadsZero) {
    EXPECT_EQ(NormaliseAxis(0, 0, 0), 0);
    EXPECT_EQ(NormaliseAxis(700, 500, 500), 0);
    EXPECT_EQ(NormaliseAxis(500, 500, 500), 0);
}

// Unlimited scaling would give far more than 100 here: raw 0 in 1000 .. 2000 is 1500 below the
// centre with a half range of 500, thus -300. The last line does the same with the largest raw
// value, where a careless multiplication would overflow.
TEST(AxisTest, ValuesBeyondTheRangeStayWithinFullDeflection) {
    EXPECT_EQ(NormaliseAxis(65535, 0, 1000), 100);
    EXPECT_EQ(NormaliseAxis(0, 1000, 2000), -100);
    EXPECT_EQ(NormaliseAxis(0xFFFFFFFFu, 0, 1), 100);
}

TEST(AxisTest, RangeSumsAreUnsigned32Bit) {
    // lo + hi wraps to 0, so the centre is taken as 0 and every raw value leans right.
    EXPECT_EQ(NormaliseAxis(10, 0x80000000u, 0x80000000u), 0) << "empty range";
    // The true middle of this range is 0x80000000, so without the wrap this raw value would read
    // 0. The 100 is what pins the 32-bit sum down.
    EXPECT_EQ(NormaliseAxis(0x80000000u, 0x7FFFFFFFu, 0x80000001u), 100);
}

// Switches to virtual joysticks before a test plugs anything in, and resets them afterwards so
// that no device or slot count leaks into the next test.
class JoystickFindTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Testing::UseVirtualJoysticks(true); }
    void TearDown() override { Host::Testing::ResetJoysticks(); }
};

struct FindCase {
    const char* what;
    // How many joysticks the driver claims to support; 0 stands for no driver. This is separate
    // from which of them are plugged in.
    Host::UINT slots;
    std::vector<Host::UINT> plugged;
    // The id found, or -1 when none answers.
    int expected;
};

std::ostream& operator<<(std::ostream& os, const FindCase& c) { return os << c.what; }

class FindJoystickTest : public JoystickFindTest, public ::testing::WithParamInterface<FindCase> {};

// Only ids 0 and 1 are candidates, in that order, and only below the slot count. A device at 2 is
// therefore not found even with 16 slots, and a device at 1 is not found when there is a single
// slot.
TEST_P(FindJoystickTest, PicksTheFirstThatAnswers) {
    const FindCase& c = GetParam();
    Host::Testing::SetJoystickSlots(c.slots);
    for (Host::UINT slot : c.plugged) Host::Testing::PlugJoystick(slot);
    EXPECT_EQ(FindJoystick(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindJoystickTest,
    ::testing::Values(FindCase{"no driver", 0, {0, 1}, -1}, FindCase{"no device", 16, {}, -1},
                      FindCase{"first joystick", 16, {0}, 0}, FindCase{"both: the first wins", 16, {0, 1}, 0},
                      FindCase{"only the second", 16, {1}, 1}, FindCase{"only the second, two slots", 2, {1}, 1},
                      FindCase{"only the second but one slot", 1, {1}, -1}, FindCase{"only a third one", 16, {2}, -1}));

TEST_F(JoystickFindTest, ReadsWithTheCapabilitiesOfTheDevice) {
    Host::Testing::PlugJoystick(0, 0, 1000);
    JoystickState state;
    state.id = FindJoystick();
    ASSERT_EQ(state.id, 0);
    // The axis ranges used for scaling come from these capabilities, so they have to be fetched
    // for the same id before the first read.
    ASSERT_EQ(Host::joyGetDevCapsW(0, &state.capabilities, sizeof state.capabilities), Host::JOYERR_NOERROR);
    state.capabilitiesRead = true;

    struct Move {
        Host::UINT x, y;
        int expectedX, expectedY;
    };
    // The off-centre moves send x and y opposite ways, so swapped axes would fail. With the range
    // 0 .. 1000, the pair 495, 505 reads -1, 1.
    for (const Move m :
         {Move{500, 500, 0, 0}, Move{495, 505, -1, 1}, Move{0, 1000, -100, 100}, Move{1000, 0, 100, -100}}) {
        Host::Testing::MoveJoystick(0, m.x, m.y);
        ASSERT_TRUE(ReadJoystick(state));
        EXPECT_EQ(state.x, m.expectedX) << m.x;
        EXPECT_EQ(state.y, m.expectedY) << m.y;
    }
    // Two buttons held at once have to arrive as one combined mask.
    Host::Testing::PressJoystickButtons(0, Host::JOY_BUTTON1 | Host::JOY_BUTTON4);
    ASSERT_TRUE(ReadJoystick(state));
    EXPECT_EQ(state.buttons, Host::JOY_BUTTON1 | Host::JOY_BUTTON4);
}

// A stick over the whole 0 .. 65535 travel, centre 32767.5: a quarter of the travel each side
// of the centre is the dead zone.
struct DeadZoneCase {
    // Also used as the suffix of the test name, so it must be unique, not empty and made of plain
    // letters and digits.
    const char* name;
    Host::UINT x, y;
    // -1, 0 or 1: right and down are positive, left and up negative.
    int directionX, directionY;
};

std::ostream& operator<<(std::ostream& os, const DeadZoneCase& c) { return os << c.name; }

class DeadZoneTest : public JoystickFindTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DeadZoneTest, PointsOnlyBeyondAQuarterOfTheTravel) {
    const DeadZoneCase& c = GetParam();
    Host::Testing::PlugJoystick(0);
    JoystickState state;
    state.id = 0;
    ASSERT_EQ(Host::joyGetDevCapsW(0, &state.capabilities, sizeof state.capabilities), Host::JOYERR_NOERROR);
    Host::Testing::MoveJoystick(0, c.x, c.y);
    ASSERT_TRUE(ReadJoystick(state));
    // AxisDirection works on the scaled value, not on the raw one, so the dead zone is judged
    // after rounding.
    EXPECT_EQ(VeskUtility::AxisDirection(state.x), c.directionX) << "x reads " << state.x;
    EXPECT_EQ(VeskUtility::AxisDirection(state.y), c.directionY) << "y reads " << state.y;
}

// A reading of 50 is still inside the dead zone and 51 is outside. Raw 49152 is 16384.5 from the
// centre, 50.002 percent, cut to 50: no direction. Raw 49480 is 16712.5 away, 51.003 percent, cut
// to 51: right. On the low side 16383 reads -50 and 16055 reads -51.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadZoneTest,
    ::testing::Values(DeadZoneCase{"Centre", 32767, 32768, 0, 0}, DeadZoneCase{"HalfAPercentOff", 33100, 32430, 0, 0},
                      DeadZoneCase{"JustInsideRightAndUp", 49152, 16383, 0, 0},
                      DeadZoneCase{"JustInsideLeftAndDown", 16383, 49152, 0, 0},
                      DeadZoneCase{"JustOutsideRight", 49480, 32767, 1, 0},
                      DeadZoneCase{"JustOutsideUp", 32767, 16055, 0, -1}, DeadZoneCase{"FullLeft", 0, 32767, -1, 0},
                      DeadZoneCase{"FullDown", 32767, 65535, 0, 1}, DeadZoneCase{"BothAxesUpLeft", 0, 0, -1, -1},
                      DeadZoneCase{"BothAxesRightOneInside", 65535, 40000, 1, 0}),
    [](const ::testing::TestParamInfo<DeadZoneCase>& info) { return std::string(info.param.name); });

TEST_F(JoystickFindTest, ReadsTheSecondJoystickWhenOnlyItIsThere) {
    Host::Testing::PlugJoystick(1);
    JoystickState state;
    state.id = FindJoystick();
    ASSERT_EQ(state.id, 1);
    ASSERT_EQ(Host::joyGetDevCapsW(1, &state.capabilities, sizeof state.capabilities), Host::JOYERR_NOERROR);
    // x goes to its left end and y stays at the centre, which shows that device 1 is read and that
    // its axes are kept apart.
    Host::Testing::MoveJoystick(1, 0, 32767);
    ASSERT_TRUE(ReadJoystick(state));
    EXPECT_EQ(state.x, -100);
    EXPECT_EQ(state.y, 0);
}

TEST_F(JoystickFindTest, UnpluggedWhileReadFailsAndReadsNoDirection) {
    Host::Testing::PlugJoystick(0);
    JoystickState state;
    state.id = 0;
    ASSERT_EQ(Host::joyGetDevCapsW(0, &state.capabilities, sizeof state.capabilities), Host::JOYERR_NOERROR);
    // Full deflection first, so the zeros expected after unplugging prove that a failed read
    // clears the old values and does not leave -100 behind.
    Host::Testing::MoveJoystick(0, 0, 0);
    ASSERT_TRUE(ReadJoystick(state));
    EXPECT_EQ(state.x, -100);

    Host::Testing::UnplugJoystick(0);
    EXPECT_FALSE(ReadJoystick(state));
    EXPECT_EQ(state.x, 0) << "no direction is taken";
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.buttons, 0u);
    EXPECT_EQ(FindJoystick(), -1);
}

TEST_F(JoystickFindTest, InvalidIdsFail) {
    // A working joystick is present, so the failures below come from the id alone. The -1 is what
    // FindJoystick returns when it finds nothing.
    Host::Testing::PlugJoystick(0);
    JoystickState state;
    for (int id : {-1, 16, 1000}) {
        state.id = id;
        EXPECT_FALSE(ReadJoystick(state)) << id;
    }
}

}  // namespace
