/*
 * Checks calendar times against 64-bit counts of 100 ns units since 1601, in both directions, and
 * then the switchable clock behind GetLocalTime and MonotonicMs. Expected times are built with
 * Time, turned into counts by Units and compared through MsBetween or field by field. The
 * value-parameterized suites keep their cases in tables, and the PrintTo overloads make a failing
 * case readable. The clock source is state shared by the whole process, so tests that switch to
 * the manual clock use a fixture that switches back.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/services/Clock.h"

namespace Host {
// As a test names a calendar time: 2025-1-32 0:0:0.0 (the fields as they are, valid or not).
static void PrintTo(const SYSTEMTIME& t, std::ostream* out) {
    *out << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour << ":" << t.wMinute << ":" << t.wSecond << "."
         << t.wMilliseconds;
}
}  // namespace Host

namespace {

using namespace Host;

// Leaves wDayOfWeek unset, so a result must not be used where the weekday counts. Fields are
// stored unchecked, which lets the refusal tests build times such as 2025-13-1.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0) {
    SYSTEMTIME st;
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = ms;
    return st;
}

// Meant for valid times: a refused one fails the running test but does not stop it. EXPECT is used
// because gtest's ASSERT macros need a function that returns void.
std::uint64_t Units(const SYSTEMTIME& st) {
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return FileTimeValue(ft);
}

// Both counts become signed before the subtraction, so a `to` before `from` gives a negative
// result instead of wrapping. From 23:59:59.990 to 00:00:00.010 the next day is 200000 units, or
// 20 ms.
std::int64_t MsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    return (static_cast<std::int64_t>(Units(to)) - static_cast<std::int64_t>(Units(from))) /
           static_cast<std::int64_t>(FILETIME_UNITS_PER_MS);
}

// Compares every field but wDayOfWeek, which Time does not fill in. Tests that care about the
// weekday check it on its own against a literal, 0 being Sunday.
void ExpectSameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    EXPECT_EQ(a.wYear, b.wYear);
    EXPECT_EQ(a.wMonth, b.wMonth);
    EXPECT_EQ(a.wDay, b.wDay);
    EXPECT_EQ(a.wHour, b.wHour);
    EXPECT_EQ(a.wMinute, b.wMinute);
    EXPECT_EQ(a.wSecond, b.wSecond);
    EXPECT_EQ(a.wMilliseconds, b.wMilliseconds);
}

struct KnownTime {
    SYSTEMTIME time;
    std::uint64_t units;
    WORD dayOfWeek;
};
// Has to stand in the same namespace as KnownTime, since gtest finds PrintTo by argument-dependent
// lookup. The inner PrintToString reaches the SYSTEMTIME overload in Host the same way.
void PrintTo(const KnownTime& c, std::ostream* out) { *out << ::testing::PrintToString(c.time); }

class FileTimeKnownValues : public ::testing::TestWithParam<KnownTime> {};

TEST_P(FileTimeKnownValues, BothWays) {
    const KnownTime& k = GetParam();
    EXPECT_EQ(Units(k.time), k.units);
    FILETIME ft = MakeFileTime(k.units);
    SYSTEMTIME back;
    // ASSERT, because the checks below read `back`, which is filled only when the conversion
    // succeeds.
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    ExpectSameTime(back, k.time);
    EXPECT_EQ(back.wDayOfWeek, k.dayOfWeek);
}

INSTANTIATE_TEST_SUITE_P(Calendar, FileTimeKnownValues,
                         ::testing::Values(KnownTime{Time(1601, 1, 1), 0, 1},
                                           // The time stamp that marks "not set": a Monday.
                                           KnownTime{Time(1900, 1, 1), 94354848000000000ull, 1},
                                           KnownTime{Time(1970, 1, 1), 116444736000000000ull, 4},
                                           KnownTime{Time(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ull, 2},
                                           KnownTime{Time(2024, 12, 31, 23, 59, 59, 999), 133801631999990000ull, 2},
                                           KnownTime{Time(30827, 12, 31, 23, 59, 59, 999), 9223149887999990000ull, 5}));

TEST(FileTimeLimits, DayOfWeekOfTheInputIsIgnored) {
    SYSTEMTIME st = Time(1900, 1, 1);
    // Wrong on purpose: 1900-1-1 was a Monday (1), and the count must come out the same as in the
    // table above.
    st.wDayOfWeek = 6;
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(FileTimeValue(ft), 94354848000000000ull);
}

TEST(FileTimeLimits, ValuesFromTwoToTheSixtyThreeAreRefused) {
    SYSTEMTIME st;
    // The largest count with the top bit clear still converts and falls in 30828. The other
    // direction stops earlier: the invalid cases below include 30828-1-1.
    FILETIME last = MakeFileTime(0x7FFFFFFFFFFFFFFFull);
    ASSERT_TRUE(FileTimeToSystemTime(&last, &st));
    EXPECT_EQ(st.wYear, 30828);
    FILETIME tooLarge = MakeFileTime(0x8000000000000000ull);
    // Cleared first, so that the code checked below can only come from the refused call.
    SetLastError(0);
    EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &st));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

class CalendarInvalidFields : public ::testing::TestWithParam<SYSTEMTIME> {};

TEST_P(CalendarInvalidFields, AreRefused) {
    const SYSTEMTIME st = GetParam();
    FILETIME ft;
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour
                                                 << ":" << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The cases go just past the end of a field's range or of the calendar. 1900 is no leap year,
// being divisible by 100 but not by 400; second 60 is refused, so there are no leap seconds;
// 1600-12-31 is the day before the count begins.
INSTANTIATE_TEST_SUITE_P(Calendar, CalendarInvalidFields,
                         ::testing::Values(Time(2025, 0, 1), Time(2025, 13, 1), Time(2025, 1, 0), Time(2025, 1, 32),
                                           Time(2025, 4, 31), Time(1900, 2, 29), Time(2023, 2, 29),
                                           Time(2025, 1, 1, 24), Time(2025, 1, 1, 0, 60), Time(2025, 1, 1, 0, 0, 60),
                                           Time(2025, 1, 1, 0, 0, 0, 1000), Time(1600, 12, 31), Time(30828, 1, 1),
                                           Time(0, 0, 0)));

TEST(FileTimeLimits, LeapDaysAreAccepted) {
    FILETIME ft;
    // 2000 is a leap year by the 400 rule, 2024 by the plain rule of four, and 1604 is the first
    // leap year after the count's start.
    for (const SYSTEMTIME& st : {Time(2000, 2, 29), Time(2024, 2, 29), Time(1604, 2, 29)}) {
        EXPECT_TRUE(SystemTimeToFileTime(&st, &ft)) << st.wYear;
    }
}

struct Span {
    SYSTEMTIME from;
    SYSTEMTIME to;
    std::int64_t ms;
};
void PrintTo(const Span& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to);
}

class CalendarDifferences : public ::testing::TestWithParam<Span> {};

// Each span is measured both ways, so a difference that loses its sign fails the second check.
TEST_P(CalendarDifferences, InMilliseconds) {
    EXPECT_EQ(MsBetween(GetParam().from, GetParam().to), GetParam().ms);
    EXPECT_EQ(MsBetween(GetParam().to, GetParam().from), -GetParam().ms);
}

// The spans cross a midnight, a year's end and both kinds of February. 2024-2-28 23:59:59.999 is 1
// ms before the leap day, while in 2023 noon on 2-28 to noon on 3-1 is exactly one day, 86400000
// ms.
INSTANTIATE_TEST_SUITE_P(Calendar, CalendarDifferences,
                         ::testing::Values(Span{Time(2025, 6, 1, 23, 59, 59, 990), Time(2025, 6, 2, 0, 0, 0, 10), 20},
                                           Span{Time(2025, 12, 31, 23, 59, 59, 500), Time(2026, 1, 1, 0, 0, 0, 250),
                                                750},
                                           Span{Time(2024, 2, 28, 23, 59, 59, 999), Time(2024, 2, 29), 1},
                                           Span{Time(2023, 2, 28, 12), Time(2023, 3, 1, 12), 86400000},
                                           Span{Time(2024, 1, 1), Time(2025, 1, 1), 366ll * 86400000},
                                           Span{Time(1900, 1, 1), Time(1900, 1, 1, 0, 0, 1, 500), 1500}));

TEST(FileTimeOrder, OrdersByValue) {
    const FILETIME early = MakeFileTime(5);
    // Its low half is 0, below the 5 in `early`, so a comparison that looked at the low half first
    // would order the two the wrong way round.
    const FILETIME late = MakeFileTime(0x100000000ull);  // differs in the high half only
    EXPECT_EQ(CompareFileTime(&early, &late), -1);
    EXPECT_EQ(CompareFileTime(&late, &early), 1);
    EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

class ClockManualSource : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a manual time does not leak into the tests that follow.
    void TearDown() override { Testing::UseSystemClock(); }
};

TEST_F(ClockManualSource, StandsStillUntilAdvanced) {
    ASSERT_TRUE(Testing::UseManualClock(Time(2025, 3, 14, 15, 9, 26, 535)));
    SYSTEMTIME a;
    SYSTEMTIME b;
    GetLocalTime(&a);
    GetLocalTime(&b);
    ExpectSameTime(a, Time(2025, 3, 14, 15, 9, 26, 535));
    EXPECT_EQ(a.wDayOfWeek, 5);
    ExpectSameTime(a, b);
    Testing::AdvanceClock(20);
    GetLocalTime(&b);
    EXPECT_EQ(MsBetween(a, b), 20);
}

// 1500 ms after 23:59:59.000 is 00:00:00.500 in the next year, so one step carries through every
// field, and the weekday is worked out anew: Thursday.
TEST_F(ClockManualSource, CrossesMidnightAndTheYear) {
    ASSERT_TRUE(Testing::UseManualClock(Time(2025, 12, 31, 23, 59, 59, 0)));
    Testing::AdvanceClock(1500);
    SYSTEMTIME now;
    GetLocalTime(&now);
    ExpectSameTime(now, Time(2026, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(now.wDayOfWeek, 4);
}

TEST_F(ClockManualSource, MonotonicCountMovesWithTheLocalTime) {
    const std::uint64_t before = MonotonicMs();
    ASSERT_TRUE(Testing::UseManualClock(Time(2030, 1, 1)));
    // The count is taken again after the switch because the switch itself may move it forward;
    // from here on it must stand still until AdvanceClock.
    const std::uint64_t start = MonotonicMs();
    EXPECT_GE(start, before);
    EXPECT_EQ(MonotonicMs(), start);
    Testing::AdvanceClock(1234);
    EXPECT_EQ(MonotonicMs(), start + 1234);
    // An earlier manual time never turns the count back.
    ASSERT_TRUE(Testing::UseManualClock(Time(1999, 1, 1)));
    EXPECT_EQ(MonotonicMs(), start + 1234);
    Testing::UseSystemClock();
    // Not an exact match, since real time may already have passed once the system clock is back.
    EXPECT_GE(MonotonicMs(), start + 1234);
    EXPECT_FALSE(Testing::ClockIsManual());
}

TEST_F(ClockManualSource, InvalidStartIsRefused) {
    ASSERT_TRUE(Testing::UseManualClock(Time(2025, 5, 5)));
    // A refused start must leave the running manual clock alone: the time read below is still
    // 2025-5-5.
    EXPECT_FALSE(Testing::UseManualClock(Time(2025, 2, 30)));
    SYSTEMTIME now;
    GetLocalTime(&now);
    ExpectSameTime(now, Time(2025, 5, 5));
}

TEST(ClockSystemSource, ReadsTheLocalWallTime) {
    Testing::UseSystemClock();
    // Reading std::time on both sides of GetLocalTime brackets the value, however long the calls
    // take.
    const std::time_t before = std::time(nullptr);
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::time_t after = std::time(nullptr);
    std::tm low{};
    std::tm high{};
    localtime_r(&before, &low);
    localtime_r(&after, &high);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    const std::uint64_t lowUnits = Units(Time(static_cast<WORD>(low.tm_year + 1900), static_cast<WORD>(low.tm_mon + 1),
                                              static_cast<WORD>(low.tm_mday), static_cast<WORD>(low.tm_hour),
                                              static_cast<WORD>(low.tm_min), static_cast<WORD>(low.tm_sec)));
    const std::uint64_t highUnits = Units(Time(
        static_cast<WORD>(high.tm_year + 1900), static_cast<WORD>(high.tm_mon + 1), static_cast<WORD>(high.tm_mday),
        static_cast<WORD>(high.tm_hour), static_cast<WORD>(high.tm_min), static_cast<WORD>(high.tm_sec)));
    const std::uint64_t nowUnits = Units(now);
    // The bounds hold whole seconds while `now` has milliseconds: with both bounds at 12:00:05, a
    // reading of 12:00:05.400 would lie above the upper one. Two seconds of slack on each side
    // cover that.
    EXPECT_GE(nowUnits + 2000 * FILETIME_UNITS_PER_MS, lowUnits);
    EXPECT_LE(nowUnits, highUnits + 2000 * FILETIME_UNITS_PER_MS);
    SYSTEMTIME later;
    GetLocalTime(&later);
    EXPECT_GE(Units(later), nowUnits);
}

}  // namespace
