// The time-stamp operations the frame tick and the title screen measure time with.
// They live in the game library, which this suite does not link: the source is compiled in.
#include "game/TimeStamp.cpp"

#include <gtest/gtest.h>

#include "platform/services/Clock.h"

namespace {

using Tobbel::TimeStamp;

// Values are not checked, so month 13 or hour 24 can be built for the cases that need a stamp
// which cannot be converted. The weekday and the invalid flag keep their defaults.
TimeStamp At(int year, int month, int day, int hour, int minute, int second, int ms) {
    TimeStamp t;
    t.year = static_cast<std::uint16_t>(year);
    t.month = static_cast<std::uint16_t>(month);
    t.day = static_cast<std::uint16_t>(day);
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    t.milliseconds = static_cast<std::uint16_t>(ms);
    return t;
}

// Works on a copy and leaves the date fields as they were, so a result of 0 can only come from the
// flag and not from a broken date.
TimeStamp Invalid(TimeStamp t) {
    t.invalid = true;
    return t;
}

TEST(TimeStampTest, UnsetTimeStampIsNewYear1900WithItsWeekday) {
    TimeStamp unset = Tobbel::UnsetTimeStamp();
    EXPECT_FALSE(unset.invalid);
    EXPECT_EQ(unset.year, 1900);
    EXPECT_EQ(unset.month, 1);
    EXPECT_EQ(unset.day, 1);
    EXPECT_EQ(unset.dayOfWeek, 1);  // a Monday
    EXPECT_EQ(unset.hour, 0);
    EXPECT_EQ(unset.minute, 0);
    EXPECT_EQ(unset.second, 0);
    EXPECT_EQ(unset.milliseconds, 0);
}

// The expected value is to minus from: positive when "to" is the later one.
struct BetweenCase {
    const char* name;
    TimeStamp from;
    TimeStamp to;
    std::int64_t expected;
};
void PrintTo(const BetweenCase& c, std::ostream* out) { *out << c.name; }

class MillisecondsBetweenTest : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(MillisecondsBetweenTest, GivesSignedWholeMilliseconds) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(Tobbel::MillisecondsBetween(c.from, c.to), c.expected);
}

// The two sides fail differently. An invalid flag on "from", or a "to" that names no real time
// (month 13, 29 February 2026), gives 0. A "from" that cannot be converted, such as hour 24,
// counts as 1 January 1601, so one second past that start gives 1000. In "tick" the second rolls
// over: .990 to 1.010 is 20 ms. In "leapDay" 29 February 2024 lies between, which makes two days.
INSTANTIATE_TEST_SUITE_P(
    Cases, MillisecondsBetweenTest,
    ::testing::Values(BetweenCase{"same", At(2026, 3, 4, 10, 0, 0, 250), At(2026, 3, 4, 10, 0, 0, 250), 0},
                      BetweenCase{"oneMs", At(2026, 3, 4, 10, 0, 0, 250), At(2026, 3, 4, 10, 0, 0, 251), 1},
                      BetweenCase{"tick", At(2026, 3, 4, 10, 0, 0, 990), At(2026, 3, 4, 10, 0, 1, 10), 20},
                      BetweenCase{"acrossMidnight", At(2026, 3, 4, 23, 59, 59, 900), At(2026, 3, 5, 0, 0, 0, 100), 200},
                      BetweenCase{"acrossNewYear", At(2025, 12, 31, 23, 59, 59, 999), At(2026, 1, 1, 0, 0, 0, 0), 1},
                      BetweenCase{"leapDay", At(2024, 2, 28, 12, 0, 0, 0), At(2024, 3, 1, 12, 0, 0, 0), 2 * 86400000LL},
                      BetweenCase{"backwards", At(2026, 3, 4, 10, 0, 0, 0), At(2026, 3, 4, 9, 59, 59, 999), -1},
                      BetweenCase{"fromUnsetYear", At(1900, 1, 1, 0, 0, 0, 0), At(1900, 1, 2, 0, 0, 0, 0), 86400000},
                      BetweenCase{"fromInvalid", Invalid(At(2026, 3, 4, 10, 0, 0, 0)), At(2026, 3, 4, 10, 0, 5, 0), 0},
                      BetweenCase{"toNotConvertible", At(2026, 3, 4, 10, 0, 0, 0), At(2026, 13, 4, 10, 0, 0, 0), 0},
                      BetweenCase{"toNoSuchDay", At(2026, 3, 4, 10, 0, 0, 0), At(2026, 2, 29, 10, 0, 0, 0), 0},
                      // A from that cannot be converted counts as the very start of file time.
                      BetweenCase{"fromNotConvertible", At(2026, 3, 4, 24, 0, 0, 0), At(1601, 1, 1, 0, 0, 1, 0), 1000}),
    [](const ::testing::TestParamInfo<BetweenCase>& info) { return std::string(info.param.name); });

// The expected value is -1, 0 or 1 for a before, equal to or after b, compared exactly and not
// just by sign.
struct CompareCase {
    const char* name;
    TimeStamp a;
    TimeStamp b;
    int expected;
};
void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class CompareTimeStampsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTimeStampsTest, OrdersByFileTime) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Tobbel::CompareTimeStamps(c.a, c.b), c.expected);
}

// A 0 does not always mean equal times: a flagged "a" and a "b" with day 32 give it too. An "a"
// with minute 60 counts as the start of file time instead, so it sorts before the valid "b" and
// gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareTimeStampsTest,
    ::testing::
        Values(
            CompareCase{"earlier", At(2026, 3, 4, 10, 0, 0, 0), At(2026, 3, 4, 10, 0, 0, 1), -1},
            CompareCase{"equal", At(2026, 3, 4, 10, 0, 0, 0), At(2026, 3, 4, 10, 0, 0, 0), 0},
            CompareCase{"later", At(2026, 3, 4, 10, 0, 0, 1), At(2026, 3, 4, 10, 0, 0, 0), 1},
            CompareCase{"laterYear", At(2027, 1, 1, 0, 0, 0, 0), At(2026, 12, 31, 23, 59, 59, 999), 1},
            CompareCase{"aInvalid", Invalid(At(2027, 1, 1, 0, 0, 0, 0)), At(2026, 1, 1, 0, 0, 0, 0), 0},
            CompareCase{"bNotConvertible", At(2026, 1, 1, 0, 0, 0, 0), At(2026, 1, 32, 0, 0, 0, 0), 0},
            CompareCase{"aNotConvertible", At(2026, 1, 1, 0, 60, 0, 0), At(2026, 1, 1, 0, 0, 0, 0), -1},
            CompareCase{
                "weekdayIgnored",
                [] {
                    TimeStamp t = At(2026, 3, 4, 10, 0, 0, 0);
                    // 4 March 2026 is a Wednesday, which would be 3, so 6 contradicts the date;
                    // the comparison must still find the stamps equal.
                    t.dayOfWeek = 6;
                    return t;
                }(),
                At(2026, 3, 4, 10, 0, 0, 0), 0}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(TimeStampTest, InterludeDelayAddsOneAndAHalfSecondsAcrossTheYearEnd) {
    // 23:59:59.000 plus 1500 ms is 24:00:00.500, so every field from the second up to the year has
    // to carry.
    TimeStamp later = Tobbel::AddInterludeDelay(At(2025, 12, 31, 23, 59, 59, 0));
    EXPECT_FALSE(later.invalid);
    EXPECT_EQ(later.year, 2026);
    EXPECT_EQ(later.month, 1);
    EXPECT_EQ(later.day, 1);
    EXPECT_EQ(later.dayOfWeek, 4);  // 1 January 2026 is a Thursday
    EXPECT_EQ(later.hour, 0);
    EXPECT_EQ(later.minute, 0);
    EXPECT_EQ(later.second, 0);
    EXPECT_EQ(later.milliseconds, 500);
    // Measures the same step with the other operation, so the two must agree on the length of the
    // delay.
    EXPECT_EQ(Tobbel::MillisecondsBetween(At(2025, 12, 31, 23, 59, 59, 0), later), 1500);
}

TEST(TimeStampTest, InterludeDelayLeavesAnInvalidStampAlone) {
    TimeStamp t = Invalid(At(2026, 3, 4, 10, 0, 0, 0));
    TimeStamp same = Tobbel::AddInterludeDelay(t);
    EXPECT_TRUE(same.invalid);
    // Had the delay been added, the second would be 1 and the milliseconds 500.
    EXPECT_EQ(same.second, 0);
    EXPECT_EQ(same.milliseconds, 0);
}

TEST(TimeStampTest, LocalTimeStampReadsTheManualClock) {
    Host::SYSTEMTIME start;
    start.wYear = 2026;
    start.wMonth = 12;
    start.wDay = 18;
    start.wHour = 11;
    start.wMinute = 30;
    start.wSecond = 59;
    start.wMilliseconds = 995;
    // Without the manual clock the readings below would be real time and their exact values
    // meaningless, so a failure ends the test here.
    ASSERT_TRUE(Host::Testing::UseManualClock(start));
    TimeStamp before = Tobbel::LocalTimeStamp();
    Host::Testing::AdvanceClock(7);
    TimeStamp after = Tobbel::LocalTimeStamp();
    // The system clock comes back before the checks, so tests that run later in this process do
    // not inherit the frozen time.
    Host::Testing::UseSystemClock();

    EXPECT_EQ(before.hour, 11);
    EXPECT_EQ(before.minute, 30);
    EXPECT_EQ(before.second, 59);
    EXPECT_EQ(before.milliseconds, 995);
    // 59.995 s plus 7 ms is 60.002 s, so the minute goes from 30 to 31 and 2 ms remain.
    EXPECT_EQ(after.minute, 31);
    EXPECT_EQ(after.second, 0);
    EXPECT_EQ(after.milliseconds, 2);
    EXPECT_EQ(Tobbel::MillisecondsBetween(before, after), 7);
}

}  // namespace
