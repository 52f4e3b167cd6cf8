// Local calendar time with milliseconds, compared through the file-time form (100 ns units
// since 1601). The year 1900 marks a time stamp that is not set.
#pragma once

#include <cstdint>

namespace Tobbel {

struct TimeStamp {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
    bool invalid = false;  // converting the value to a file time failed
};

inline constexpr std::uint16_t UnsetYear = 1900;
// 1.5 s in file-time units.
inline constexpr std::uint64_t InterludeDelayUnits = 15000000;

// The current local time.
TimeStamp LocalTimeStamp();

// 1900-01-01 00:00:00.000 with its day of the week filled in by the round trip through the
// file-time form; invalid when either conversion fails.
TimeStamp UnsetTimeStamp();

// (to - from) in whole milliseconds, truncated towards zero; 0 when from is invalid or to
// cannot be converted. A from that cannot be converted counts as file time 0.
std::int64_t MillisecondsBetween(const TimeStamp& from, const TimeStamp& to);

// -1, 0 or 1 as a is earlier than, equal to or later than b; 0 when a is invalid or b cannot
// be converted. An a that cannot be converted counts as file time 0.
int CompareTimeStamps(const TimeStamp& a, const TimeStamp& b);

// t plus 1500 ms; t unchanged when it is invalid.
TimeStamp AddInterludeDelay(const TimeStamp& t);

}  // namespace Tobbel
