// Cost of StartLevel, which builds a level: background, tiles, scene snapshot, coins, fires,
// player, enemies and head-up display. "Seen" levels take their pictures from the image store;
// a first visit also verifies and decodes the level's background.
//
//   build-release/bench/bench_startlevel --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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

using BenchSession::StartHost;

// A new game under way on level 1, its sheets set up.
std::unique_ptr<Tobbel::FormTobbel> NewGame() {
    auto game = std::make_unique<Tobbel::FormTobbel>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
    Host::Testing::TypeText(u"g");
    Host::Testing::PumpUntilIdle();
    Host::Testing::AdvanceTime(20);
    return game;
}

double TimedStartLevel(Tobbel::FormTobbel& game) {
    const auto t0 = std::chrono::steady_clock::now();
    game.StartLevel();
    const auto t1 = std::chrono::steady_clock::now();
    Host::Testing::PumpUntilIdle();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_StartLevelSeen(benchmark::State& state) {
    StartHost();
    auto game = NewGame();
    game->level = static_cast<int>(state.range(0));
    TimedStartLevel(*game);  // the first visit
    for (auto _ : state) state.SetIterationTime(TimedStartLevel(*game));
    state.SetLabel("level " + std::to_string(state.range(0)));
    game.reset();
    VeskUtility::ResetElementState();
    Host::Testing::Reset();
}
BENCHMARK(BM_StartLevelSeen)->DenseRange(1, 8)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Level 1 is built by the new game itself, so its first visit is that of the new game.
void BM_StartLevelFirstVisit(benchmark::State& state) {
    StartHost();
    for (auto _ : state) {
        auto game = NewGame();
        game->level = static_cast<int>(state.range(0));
        state.SetIterationTime(TimedStartLevel(*game));
        game.reset();
        VeskUtility::ResetElementState();
    }
    state.SetLabel("level " + std::to_string(state.range(0)));
    Host::Testing::Reset();
}
BENCHMARK(BM_StartLevelFirstVisit)->DenseRange(2, 8)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// The new game from the title screen, "G": sheets set up, then level 1 built on first visit.
void BM_NewGameFromTitle(benchmark::State& state) {
    StartHost();
    for (auto _ : state) {
        auto game = std::make_unique<Tobbel::FormTobbel>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
        Host::Testing::PumpUntilIdle();
        const auto t0 = std::chrono::steady_clock::now();
        game->OnChar('g');
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        game.reset();
        VeskUtility::ResetElementState();
    }
    Host::Testing::Reset();
}
BENCHMARK(BM_NewGameFromTitle)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
