// Cost of dispatching one message through the host window system, on the virtual display.
#include <benchmark/benchmark.h>

#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace {

using namespace Host;

long handled = 0;

// The two measured messages end here and never reach DefWindowProcW, so the timings are those of
// delivery rather than default handling. Everything else, such as the messages of window creation,
// still needs the default procedure.
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER || message == WM_TIMER) {
        ++handled;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A visible top-level window with a few children, as the name form has.
HWND Setup() {
    Testing::UseVirtualDisplay();
    SYSTEMTIME start;
    start.wYear = 2026;
    start.wMonth = 1;
    start.wDay = 1;
    Testing::UseManualClock(start);
    Testing::Reset();
    WNDCLASSW wc;
    wc.lpfnWndProc = &Procedure;
    wc.lpszClassName = u"BenchWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, u"BenchWindow", u"bench", WS_CAPTION | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    // The children use the same class and so the same Procedure; they stack at y = 10, 40, 70, 100
    // and 130.
    for (int i = 0; i < 5; ++i) {
        CreateWindowExW(0, u"BenchWindow", u"", WS_CHILD | WS_VISIBLE, 10, 10 + 30 * i, 100, 25, window, nullptr,
                        nullptr, nullptr);
    }
    // Whatever creation left in the queue is handled now; otherwise the first timed passes would
    // take those messages instead of their own.
    Testing::PumpUntilIdle();
    return window;
}

void BM_SendMessage(benchmark::State& state) {
    HWND window = Setup();
    // A window of the calling thread gets a sent message as a direct call of its procedure, with
    // no queue in between; BM_PostPeekDispatch is the queued counterpart.
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(window, WM_USER, 1, 2));
    state.SetItemsProcessed(state.iterations());
    Testing::Reset();
}
BENCHMARK(BM_SendMessage);

void BM_PostPeekDispatch(benchmark::State& state) {
    HWND window = Setup();
    MSG m;
    for (auto _ : state) {
        // One message goes in and one comes out per pass, so the queue does not grow with the
        // number of iterations.
        PostMessageW(window, WM_USER, 1, 2);
        PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
        // Leaves WM_USER as it is, since only key messages are translated; it is here so that the
        // pass costs what an ordinary message loop costs.
        TranslateMessage(&m);
        benchmark::DoNotOptimize(DispatchMessageW(&m));
    }
    state.SetItemsProcessed(state.iterations());
    Testing::Reset();
}
BENCHMARK(BM_PostPeekDispatch);

void BM_TimerThroughGetMessage(benchmark::State& state) {
    HWND window = Setup();
    // With no callback given, each expiry arrives as WM_TIMER and is dispatched to Procedure.
    SetTimer(window, 1, 20, nullptr);
    MSG m;
    for (auto _ : state) {
        GetMessageW(&m, nullptr, 0, 0);  // waits (on the manual clock) until the timer is due
        benchmark::DoNotOptimize(DispatchMessageW(&m));
    }
    state.SetItemsProcessed(state.iterations());
    Testing::Reset();
}
BENCHMARK(BM_TimerThroughGetMessage);

}  // namespace

BENCHMARK_MAIN();
