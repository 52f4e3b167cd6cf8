// Window timers on the manual clock: due times, no pile-up, restart, timers of destroyed
// windows, and their place after posted messages and paints.
#include "tests/host/WindowTestSupport.h"

namespace {

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Log;

// Drives window timers with a clock that moves only when told to, so tick counts and times can be
// checked exactly. AdvanceTime moves the clock and delivers what falls due on the way, while
// AdvanceClock only moves it, which leaves timers overdue until something pumps. Results are read
// from the shared message log, which cases clear when earlier messages would blur a count, or
// through a hook that sees each message first. The last part takes messages out one at a time to
// check the order of posted messages, paints and timers.
class WindowTimerTest : public HostWindowTest {};

TEST_F(WindowTimerTest, TwentyMillisecondTimerFiresFiveTimesInOneHundred) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    std::uint64_t start = MonotonicMs();
    std::vector<std::uint64_t> at;
    // The hook only watches: it returns false and leaves the result alone. It holds at and start
    // by reference, so it must not run after this case has returned.
    WindowTest::CurrentHook() = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER) at.push_back(MonotonicMs() - start);
        return false;
    };
    ASSERT_EQ(SetTimer(w, 7, 20, nullptr), 7u);
    Testing::AdvanceTime(100);
    // The end of the span counts: the tick due at exactly 100 is delivered, which makes five and
    // not four.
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
    // One late message plus 40 / 20 = 2 regular ones since the log was cleared.
    EXPECT_EQ(Count(w, WM_TIMER), 3);
}

TEST_F(WindowTimerTest, SetTimerOnTheSamePairRestartsIt) {
    HWND w = TopLevel();
    SetTimer(w, 1, 50, nullptr);
    Testing::AdvanceTime(40);
    SetTimer(w, 1, 50, nullptr);  // restart: next tick 50 ms from now, not 10
    Testing::AdvanceTime(40);
    // 80 ms after the first SetTimer: had the old period gone on, it would have fired at 50.
    EXPECT_EQ(Count(w, WM_TIMER), 0);
    Testing::AdvanceTime(10);
    EXPECT_EQ(Count(w, WM_TIMER), 1);
    // The second call replaced the timer and did not add one.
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
        // The conditional picks the counter itself, which is then incremented; any identifier of
        // this window other than 1 counts as the second timer.
        if (l.window == a && l.message == WM_TIMER) (l.wParam == 1 ? aOne : aTwo)++;
    }
    EXPECT_EQ(aOne, 5);
    EXPECT_EQ(aTwo, 2);
    // Due at 30, 60 and 90; the next one at 120 falls into the second stretch.
    EXPECT_EQ(Count(b, WM_TIMER), 3);
    EXPECT_TRUE(KillTimer(a, 1));
    // The pair is gone after the first call, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(a, 1));
    Log().clear();
    Testing::AdvanceTime(100);
    // Only timer 2 is left on this window, due at 150 and 200 counted from the start.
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

// A timer procedure gets no pointer of the caller's, so the count lives at namespace scope and the
// case sets it to 0 first.
int procTicks = 0;
void TimerProcedure(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ++procTicks;
}

TEST_F(WindowTimerTest, TimerProcedureIsCalledInsteadOfTheWindow) {
    HWND w = TopLevel();
    procTicks = 0;
    SetTimer(w, 3, 25, &TimerProcedure);
    // With no window the identifier passed in is not used; the one to kill the timer by is the
    // return value.
    UINT_PTR thread = SetTimer(nullptr, 0, 25, &TimerProcedure);
    EXPECT_NE(thread, 0u);
    Testing::AdvanceTime(50);
    // Two timers with 50 / 25 = 2 ticks each.
    EXPECT_EQ(procTicks, 4);
    EXPECT_EQ(Count(w, WM_TIMER), 0);
}

TEST_F(WindowTimerTest, GetMessageWaitsExactlyUntilTheTimerIsDue) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    SetTimer(w, 1, 35, nullptr);
    std::uint64_t before = MonotonicMs();
    MSG m;
    // Nothing here advances the clock: the waiting call itself moves it on to the due time.
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(MonotonicMs() - before, 35u);
    KillTimer(w, 1);
    // Nothing left that could ever arrive: the loop ends instead of hanging.
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
}

struct Retrieval {
    const char* name;
    bool (*next)(MSG*);
};
void PrintTo(const Retrieval& c, std::ostream* out) { *out << c.name; }

class PaintBeforeTimerTest : public HostWindowTest, public ::testing::WithParamInterface<Retrieval> {};

// Posted messages first, then the paint, and only then the timer that was already due.
TEST_P(PaintBeforeTimerTest, PendingPaintComesOutBeforeADueTimer) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    SetTimer(w, 1, 10, nullptr);
    Testing::AdvanceClock(25);  // the timer is due, nothing has been pumped
    InvalidateRect(w, nullptr, 0);
    // Posted after the invalidation and after the timer fell due, yet expected first: the kind of
    // message decides, not its age.
    PostMessageW(w, WM_USER + 1, 0, 0);
    std::vector<UINT> got;
    MSG m;
    // The count is tested first, so no fourth message is asked for; GetMessage would wait for the
    // next tick.
    for (int i = 0; i < 3 && GetParam().next(&m); ++i) {
        got.push_back(m.message);
        // The paint has to be dispatched, because an area that stays invalid would yield WM_PAINT
        // again in place of the timer.
        DispatchMessageW(&m);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
}

INSTANTIATE_TEST_SUITE_P(
    Retrieval, PaintBeforeTimerTest,
    ::testing::Values(Retrieval{"GetMessage", [](MSG* m) { return GetMessageW(m, nullptr, 0, 0) > 0; }},
                      Retrieval{"PeekMessage", [](MSG* m) { return PeekMessageW(m, nullptr, 0, 0, PM_REMOVE); }}),
    [](const ::testing::TestParamInfo<Retrieval>& info) { return std::string(info.param.name); });

TEST_F(WindowTimerTest, TimerThatIsAlwaysDueNeverStarvesTheRepaint) {
    HWND w = TopLevel();
    Testing::PumpUntilIdle();
    // Each tick invalidates and takes longer than the period, so the timer is due again at once.
    WindowTest::CurrentHook() = [&](HWND hw, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER) {
            InvalidateRect(hw, nullptr, 0);
            // With a period of 10, a tick handled at 10 ends at 25, past the next due time of 20,
            // so timer and paint are both ready.
            Testing::AdvanceClock(15);
        }
        return false;
    };
    SetTimer(w, 1, 10, nullptr);
    Testing::AdvanceClock(10);
    Log().clear();
    MSG m;
    // Eight messages make four pairs; the limit is needed because this timer never lets the queue
    // run dry.
    for (int i = 0; i < 8 && GetMessageW(&m, nullptr, 0, 0) > 0; ++i) DispatchMessageW(&m);
    std::vector<UINT> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back(WM_TIMER);
        expected.push_back(WM_PAINT);
    }
    EXPECT_EQ(WindowTest::MessagesOf(w, {WM_TIMER, WM_PAINT}), expected);
}

}  // namespace
