/*
 * Compares and shifts calendar times by turning them into one 64-bit count of 100 ns units and,
 * where a time stamp is wanted, turning the result back into fields. The field-by-field copies
 * serve both directions, and ToFileTime is the single way from fields to a number. A refused
 * conversion becomes a zero count, a result of 0 or the invalid flag, depending on the caller.
 */
#include "game/TimeStamp.h"

#include "platform/services/Clock.h"

namespace Tobbel {

namespace {

Host::SYSTEMTIME ToSystemTime(const TimeStamp& t) {
    Host::SYSTEMTIME st;
    st.wYear = t.year;
    st.wMonth = t.month;
    st.wDayOfWeek = t.dayOfWeek;
    st.wDay = t.day;
    st.wHour = t.hour;
    st.wMinute = t.minute;
    st.wSecond = t.second;
    st.wMilliseconds = t.milliseconds;
    return st;
}

// The invalid flag keeps its default of false, so fields that came from the system count as valid.
TimeStamp FromSystemTime(const Host::SYSTEMTIME& st) {
    TimeStamp t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.dayOfWeek = st.wDayOfWeek;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.milliseconds = st.wMilliseconds;
    return t;
}

// The file-time value, or nothing when the calendar fields are refused.
bool ToFileTime(const TimeStamp& t, std::uint64_t* value) {
    Host::SYSTEMTIME st = ToSystemTime(t);
    Host::FILETIME ft;
    if (!Host::SystemTimeToFileTime(&st, &ft)) {
        return false;
    }
    *value = Host::FileTimeValue(ft);
    // The value is written only on success, so a caller's own default survives a refusal.
    return true;
}

}  // namespace

TimeStamp LocalTimeStamp() {
    Host::SYSTEMTIME st;
    Host::GetLocalTime(&st);
    return FromSystemTime(st);
}

TimeStamp UnsetTimeStamp() {
    TimeStamp t;
    t.year = UnsetYear;
    t.month = 1;
    t.day = 1;
    std::uint64_t value = 0;
    if (!ToFileTime(t, &value)) {
        t.invalid = true;
        return t;
    }
    // The way back supplies the day of the week, which the conversion to a file time ignores.
    Host::FILETIME ft = Host::MakeFileTime(value);
    Host::SYSTEMTIME back;
    if (!Host::FileTimeToSystemTime(&ft, &back)) {
        t.invalid = true;
        return t;
    }
    return FromSystemTime(back);
}

std::int64_t MillisecondsBetween(const TimeStamp& from, const TimeStamp& to) {
    if (from.invalid) {
        return 0;
    }
    std::uint64_t fromValue = 0;
    if (!ToFileTime(from, &fromValue)) {
        fromValue = 0;
    }
    std::uint64_t toValue = 0;
    if (!ToFileTime(to, &toValue)) {
        return 0;
    }
    // When to is the earlier one the unsigned subtraction wraps, and the cast makes it negative:
    // 10000 - 30000 becomes -20000 units, which is -2 ms.
    std::int64_t difference = static_cast<std::int64_t>(toValue - fromValue);
    return difference / static_cast<std::int64_t>(Host::FILETIME_UNITS_PER_MS);
}

int CompareTimeStamps(const TimeStamp& a, const TimeStamp& b) {
    if (a.invalid) {
        return 0;
    }
    std::uint64_t bValue = 0;
    if (!ToFileTime(b, &bValue)) {
        return 0;
    }
    std::uint64_t aValue = 0;
    if (!ToFileTime(a, &aValue)) {
        aValue = 0;
    }
    Host::FILETIME fa = Host::MakeFileTime(aValue);
    Host::FILETIME fb = Host::MakeFileTime(bValue);
    return Host::CompareFileTime(&fa, &fb);
}

TimeStamp AddInterludeDelay(const TimeStamp& t) {
    if (t.invalid) {
        return t;
    }
    std::uint64_t value = 0;
    if (!ToFileTime(t, &value)) {
        TimeStamp refused = t;
        refused.invalid = true;
        return refused;
    }
    // Adding to the count lets the carry run through all fields: 31 December 23:59:59.000 becomes
    // 1 January 00:00:00.500.
    Host::FILETIME ft = Host::MakeFileTime(value + InterludeDelayUnits);
    Host::SYSTEMTIME later;
    if (!Host::FileTimeToSystemTime(&ft, &later)) {
        TimeStamp refused = t;
        refused.invalid = true;
        return refused;
    }
    return FromSystemTime(later);
}

}  // namespace Tobbel
