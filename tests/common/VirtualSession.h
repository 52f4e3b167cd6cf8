// The virtual display with a fresh host state and the manual clock, for tests that open
// windows.
#pragma once

#include <gtest/gtest.h>

#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace TestCommon {

// Local time at which a test starts: 18 December 2026 at the given hour.
inline Host::SYSTEMTIME TestStart(int hour = 10) {
    Host::SYSTEMTIME start;
    start.wYear = 2026;
    start.wMonth = 12;
    start.wDay = 18;
    start.wHour = static_cast<Host::WORD>(hour);
    return start;
}

inline ::testing::AssertionResult StartVirtualSession(const Host::SYSTEMTIME& start = TestStart()) {
    Host::Testing::UseVirtualDisplay();
    Host::Testing::Reset();
    if (!Host::InitDisplay()) return ::testing::AssertionFailure() << "the virtual display did not start";
    if (!Host::Testing::UseManualClock(start)) return ::testing::AssertionFailure() << "no manual clock";
    return ::testing::AssertionSuccess();
}

inline void EndVirtualSession() {
    Host::Testing::Reset();
    Host::Testing::UseSystemClock();
}

}  // namespace TestCommon
