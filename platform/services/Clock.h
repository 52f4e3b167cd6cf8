// Local calendar time with milliseconds, the file-time conversions, and the monotonic
// millisecond count the window system's timers run on. Both come from one source: the system
// (local wall time read once, then advanced by a monotonic clock, so a change of the system
// clock never makes a step negative) or a manual clock that only tests move.
#pragma once

#include <cstdint>

#include "platform/HostTypes.h"

namespace Host {

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1 to 12
    WORD wDayOfWeek = 0;  // 0 Sunday to 6 Saturday; ignored by SystemTimeToFileTime
    WORD wDay = 0;        // 1 to 31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// 100-nanosecond intervals since 1 January 1601.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

constexpr std::uint64_t FileTimeValue(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
constexpr FILETIME MakeFileTime(std::uint64_t value) {
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

constexpr std::uint64_t FILETIME_UNITS_PER_MS = 10000;

// The current local time, day of the week filled in.
void GetLocalTime(SYSTEMTIME* out);

// Refuses (false, last error ERROR_INVALID_PARAMETER) a year outside 1601..30827, a month,
// day, hour, minute, second or millisecond out of range, or a day the month does not have.
bool SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);

// Refuses values of 2^63 and above.
bool FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);

// -1, 0 or 1 as a is earlier than, equal to or later than b.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

// Milliseconds on the same source as GetLocalTime; never decreases, also across a change of
// source.
std::uint64_t MonotonicMs();

namespace Testing {

// From now on the clock stands at start and moves only through AdvanceClock. Returns false
// (and changes nothing) when start is not a valid calendar time.
bool UseManualClock(const SYSTEMTIME& start);
// Moves the manual clock (local time and MonotonicMs) forward; nothing on the system clock.
void AdvanceClock(std::uint64_t ms);
// Back to the system's clock: local time read afresh, MonotonicMs goes on from where it is.
void UseSystemClock();
bool ClockIsManual();

}  // namespace Testing

}  // namespace Host
