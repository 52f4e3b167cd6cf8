// Cost of one frame tick (OnFrame) during play on each of the eight level layouts: the game on
// the virtual display with the manual clock, arrow keys held, a jump now and then. Each
// iteration is one 20 ms tick; the time reported is that of OnFrame alone, and the counters
// give the median and the 99th percentile of the ticks that found the level being played.
//
//   build-release/bench/bench_frame --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "game/Copyright.h"
#include "game/GameState.h"
#include "game/main_window/FormTobbel.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/Registry.h"

namespace {

namespace fs = std::filesystem;
using Tobbel::GameState;

constexpr int VkLeft = 37;
constexpr int VkUp = 38;
constexpr int VkRight = 39;
constexpr double FramePeriodUs = 20000.0;

using BenchSession::StartHost;

// The game window with a stopwatch around its frame tick.
class TimedTobbel : public Tobbel::FormTobbel {
public:
    using FormTobbel::FormTobbel;
    void OnFrame() override {
        const bool playingBefore = gameState == GameState::Playing;
        const auto t0 = std::chrono::steady_clock::now();
        FormTobbel::OnFrame();
        const auto t1 = std::chrono::steady_clock::now();
        lastSeconds = std::chrono::duration<double>(t1 - t0).count();
        if (playingBefore && gameState == GameState::Playing) playTicksUs.push_back(lastSeconds * 1e6);
    }
    double lastSeconds = 0;
    std::vector<double> playTicksUs;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

void BM_OnFramePlaying(benchmark::State& state) {
    StartHost();
    const int level = static_cast<int>(state.range(0));
    auto game = std::make_unique<TimedTobbel>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
    Host::Testing::TypeText(u"g");
    Host::Testing::PumpUntilIdle();
    Host::Testing::AdvanceTime(20);
    game->level = level;
    game->StartLevel();
    Host::Testing::PumpUntilIdle();
    game->playTicksUs.clear();

    int tick = 0;
    int direction = VkRight;
    Host::Testing::KeyDown(direction);
    for (auto _ : state) {
        // Three seconds one way, three the other; a jump every second.
        if (tick % 150 == 0) {
            Host::Testing::KeyUp(direction);
            direction = direction == VkRight ? VkLeft : VkRight;
            Host::Testing::KeyDown(direction);
        }
        if (tick % 50 == 0) Host::Testing::KeyDown(VkUp);
        if (tick % 50 == 5) Host::Testing::KeyUp(VkUp);
        game->lives = 3;  // play goes on after a lost life
        game->lastSeconds = 0;
        Host::Testing::AdvanceTime(20);
        state.SetIterationTime(game->lastSeconds);
        ++tick;
    }
    Host::Testing::KeyUp(direction);

    const double median = Percentile(game->playTicksUs, 0.5);
    const double p99 = Percentile(game->playTicksUs, 0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["p99_pct_of_20ms"] = 100.0 * p99 / FramePeriodUs;
    state.counters["max_us"] = Percentile(game->playTicksUs, 1.0);
    state.counters["play_ticks"] = static_cast<double>(game->playTicksUs.size());
    state.SetLabel("level " + std::to_string(level));
    game.reset();
    VeskUtility::ResetElementState();
    Host::Testing::Reset();
}
BENCHMARK(BM_OnFramePlaying)->DenseRange(1, 8)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The title screen's tick, for comparison: the blinking prompt and the rotating high scores.
void BM_OnFrameTitle(benchmark::State& state) {
    StartHost();
    auto game = std::make_unique<TimedTobbel>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
    Host::Testing::PumpUntilIdle();
    std::vector<double> ticks;
    for (auto _ : state) {
        game->lastSeconds = 0;
        Host::Testing::AdvanceTime(20);
        state.SetIterationTime(game->lastSeconds);
        ticks.push_back(game->lastSeconds * 1e6);
    }
    state.counters["median_us"] = Percentile(ticks, 0.5);
    state.counters["p99_us"] = Percentile(ticks, 0.99);
    state.counters["p99_pct_of_20ms"] = 100.0 * Percentile(ticks, 0.99) / FramePeriodUs;
    game.reset();
    VeskUtility::ResetElementState();
    Host::Testing::Reset();
}
BENCHMARK(BM_OnFrameTitle)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
