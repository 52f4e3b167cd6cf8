// Window timers on the manual clock: due times, no pile-up, restart, and timers of destroyed
// windows.
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;

class WindowTimerTest : public HostWindowTest {};

TEST_F(WindowTimerTest, TwentyMillisecondTimerFiresFiveTimesInOneHundred) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    std::uint64_t start = MonotonicMs();
    std::vector<std::uint64_t> at;
    WindowTest::CurrentHook() = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER) at.push_back(MonotonicMs() - start);
        return false;
    };
    ASSERT_EQ(SetTimer(w, 7, 20, nullptr), 7u);
    Testing::AdvanceTime(100);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{20, 40, 60, 80, 100}));
    EXPECT_EQ(Count(w, WM_TIMER), 5);
    EXPECT_EQ(WindowTest::Last(w, WM_TIMER)->wParam, 7u);
}

TEST_F(WindowTimerTest, MissedPeriodsGiveOneMessageNotAPile) {
    HWND w = TopLevel();
    SetTimer(w, 1, 20, nullptr);
    Testing::PumpUntilIdle();
    Log().clear();
    Testing::AdvanceClock(500);  // a long stall: 25 periods go by undelivered
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(w, WM_TIMER), 1);
    // The timer keeps its period from then on.
    Testing::AdvanceTime(40);
    EXPECT_EQ(Count(w, WM_TIMER), 3);
}

TEST_F(WindowTimerTest, SetTimerOnTheSamePairRestartsIt) {
    HWND w = TopLevel();
    SetTimer(w, 1, 50, nullptr);
    Testing::AdvanceTime(40);
    SetTimer(w, 1, 50, nullptr);  // restart: next tick 50 ms from now, not 10
    Testing::AdvanceTime(40);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
    Testing::AdvanceTime(10);
    EXPECT_EQ(Count(w, WM_TIMER), 1);
    EXPECT_EQ(Testing::TimersAlive(), 1);
}

TEST_F(WindowTimerTest, TimersArePerWindowAndIdentifier) {
    HWND a = TopLevel();
    HWND b = TopLevel();
    SetTimer(a, 1, 20, nullptr);
    SetTimer(a, 2, 50, nullptr);
    SetTimer(b, 1, 30, nullptr);
    EXPECT_EQ(Testing::TimersAlive(), 3);
    Testing::AdvanceTime(100);
    int aOne = 0;
    int aTwo = 0;
    for (const auto& l : Log()) {
        if (l.window == a && l.message == WM_TIMER) (l.wParam == 1 ? aOne : aTwo)++;
    }
    EXPECT_EQ(aOne, 5);
    EXPECT_EQ(aTwo, 2);
    EXPECT_EQ(Count(b, WM_TIMER), 3);
    EXPECT_TRUE(KillTimer(a, 1));
    EXPECT_FALSE(KillTimer(a, 1));
    Log().clear();
    Testing::AdvanceTime(100);
    EXPECT_EQ(Count(a, WM_TIMER), 2);
    EXPECT_EQ(Count(b, WM_TIMER), 3);
}

TEST_F(WindowTimerTest, DestroyedWindowTakesItsTimersAlong) {
    HWND a = TopLevel();
    HWND b = TopLevel();
    SetTimer(a, 1, 20, nullptr);
    SetTimer(b, 1, 20, nullptr);
    DestroyWindow(a);
    EXPECT_EQ(Testing::TimersAlive(), 1);
    Log().clear();
    Testing::AdvanceTime(60);
    EXPECT_EQ(Count(a, WM_TIMER), 0);
    EXPECT_EQ(Count(b, WM_TIMER), 3);
}

int procTicks = 0;
void TimerProcedure(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ++procTicks;
}

TEST_F(WindowTimerTest, TimerProcedureIsCalledInsteadOfTheWindow) {
    HWND w = TopLevel();
    procTicks = 0;
    SetTimer(w, 3, 25, &TimerProcedure);
    UINT_PTR thread = SetTimer(nullptr, 0, 25, &TimerProcedure);
    EXPECT_NE(thread, 0u);
    Testing::AdvanceTime(50);
    EXPECT_EQ(procTicks, 4);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
}

TEST_F(WindowTimerTest, GetMessageWaitsExactlyUntilTheTimerIsDue) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    SetTimer(w, 1, 35, nullptr);
    std::uint64_t before = MonotonicMs();
    MSG m;
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(MonotonicMs() - before, 35u);
    KillTimer(w, 1);
    // Nothing left that could ever arrive: the loop ends instead of hanging.
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
}

}  // namespace
