/*
 * Keeps one clock for local calendar time and for a millisecond count, and converts between
 * calendar fields and file times. Readings take a base from the shared ClockState and add the time
 * elapsed since, from the steady clock or from the manual counter. Switching the source sets new
 * bases, and the old count must be read before the switch so that it carries on. The state has no
 * lock, so callers on several threads must take turns.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <ctime>

namespace Host {

namespace {

constexpr std::uint64_t UnitsPerSecond = 10'000'000;
constexpr std::uint64_t UnitsPerDay = UnitsPerSecond * 86'400;
constexpr std::int64_t DaysFrom1601To1970 = 134'774;
constexpr std::uint64_t MaxFileTime = 0x7FFF'FFFF'FFFF'FFFFull;

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of a year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years or 146097 days, after which the calendar repeats. The y - 399 makes the
    // division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1970-01-01. For that date y is 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March years.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days, so that the division by 365 gives 0 to 399 also on
    // the last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0: day 306 gives 10, which is January, and d comes out as 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

std::uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Local wall time now, in file-time units counted in local calendar time.
std::uint64_t LocalWallUnits() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    long millis = static_cast<long>(ms % 1000);
    // The remainder is negative before 1970: -1 ms must become 999 ms of the second before.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm local{};
    // Falls back to UTC when the local conversion fails, so the fields are still filled.
    if (localtime_r(&seconds, &local) == nullptr) gmtime_r(&seconds, &local);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
    st.wMilliseconds = static_cast<WORD>(millis);
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft)) return 0;
    return FileTimeValue(ft);
}

// The clock's one source. At each change of source the local time and the monotonic count of
// that moment are kept as bases; readings add the time elapsed since.
struct ClockState {
    bool started = false;
    bool manual = false;
    std::uint64_t baseLocalUnits = 0;
    std::uint64_t baseMonotonic = 0;
    std::uint64_t baseSteady = 0;     // system source: steady clock at the change
    std::uint64_t manualElapsed = 0;  // manual source: ms advanced since the change
};

// The bases are taken at the first call, so MonotonicMs counts from the first use of the clock and
// not from process start.
ClockState& State() {
    static ClockState state;
    if (!state.started) {
        state.started = true;
        state.baseLocalUnits = LocalWallUnits();
        state.baseSteady = SteadyMs();
    }
    return state;
}

std::uint64_t ElapsedMs(const ClockState& s) { return s.manual ? s.manualElapsed : SteadyMs() - s.baseSteady; }

}  // namespace

bool SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    // The order matters: DaysInMonth indexes its table with the month, so the month must be
    // checked before the day.
    if (st == nullptr || ft == nullptr || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + DaysFrom1601To1970;
    const std::uint64_t seconds =
        static_cast<std::uint64_t>(st->wHour) * 3600 + static_cast<std::uint64_t>(st->wMinute) * 60 + st->wSecond;
    *ft = MakeFileTime(static_cast<std::uint64_t>(days) * UnitsPerDay + seconds * UnitsPerSecond +
                       static_cast<std::uint64_t>(st->wMilliseconds) * FILETIME_UNITS_PER_MS);
    return true;
}

bool FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    // The limit keeps the year within what a WORD and SystemTimeToFileTime can take.
    if (ft == nullptr || st == nullptr || FileTimeValue(*ft) > MaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::uint64_t value = FileTimeValue(*ft);
    const auto days = static_cast<std::int64_t>(value / UnitsPerDay);
    const std::uint64_t inDay = value % UnitsPerDay;
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(days - DaysFrom1601To1970, y, m, d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1 January 1601 was a Monday
    const std::uint64_t seconds = inDay / UnitsPerSecond;
    st->wHour = static_cast<WORD>(seconds / 3600);
    st->wMinute = static_cast<WORD>(seconds / 60 % 60);
    st->wSecond = static_cast<WORD>(seconds % 60);
    st->wMilliseconds = static_cast<WORD>(inDay % UnitsPerSecond / FILETIME_UNITS_PER_MS);
    return true;
}

// A null pointer counts as time 0, the earliest value.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    const std::uint64_t va = a ? FileTimeValue(*a) : 0;
    const std::uint64_t vb = b ? FileTimeValue(*b) : 0;
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

void GetLocalTime(SYSTEMTIME* out) {
    if (out == nullptr) return;
    const ClockState& s = State();
    std::uint64_t units = s.baseLocalUnits + ElapsedMs(s) * FILETIME_UNITS_PER_MS;
    // Without the cap FileTimeToSystemTime would refuse the value and leave out unfilled.
    if (units > MaxFileTime) units = MaxFileTime;
    FILETIME ft = MakeFileTime(units);
    FileTimeToSystemTime(&ft, out);
}

std::uint64_t MonotonicMs() {
    const ClockState& s = State();
    return s.baseMonotonic + ElapsedMs(s);
}

namespace Testing {

bool UseManualClock(const SYSTEMTIME& start) {
    FILETIME ft;
    // Checked before the state is touched, so a bad start leaves the running clock as it was.
    if (!SystemTimeToFileTime(&start, &ft)) return false;
    ClockState& s = State();
    // Must be read while the old source is still active; after the assignments below it would lose
    // the time elapsed so far.
    s.baseMonotonic = MonotonicMs();
    s.baseLocalUnits = FileTimeValue(ft);
    s.manual = true;
    s.manualElapsed = 0;
    return true;
}

void AdvanceClock(std::uint64_t ms) {
    ClockState& s = State();
    if (s.manual) s.manualElapsed += ms;
}

void UseSystemClock() {
    ClockState& s = State();
    // Again before the switch: it folds the manual milliseconds into the base, which the reset
    // below would otherwise drop.
    s.baseMonotonic = MonotonicMs();
    s.manual = false;
    s.manualElapsed = 0;
    s.baseLocalUnits = LocalWallUnits();
    s.baseSteady = SteadyMs();
}

bool ClockIsManual() { return State().manual; }

}  // namespace Testing

}  // namespace Host
