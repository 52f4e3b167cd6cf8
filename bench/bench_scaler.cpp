// The filtered picture between whole scales: what presenting the game's 800 x 660 content at
// 18/11 (1309 x 1080, fullscreen on 1920 x 1080) costs for a whole frame, for one sprite's
// place, and for the blinking prompt's strip; beside it the plain copy of a whole frame's rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/backend/ContentScaler.h"

using namespace Host;
using namespace Host::detail;

namespace {

// Test content of 660 rows: a 20-row bar above a 640-row client area. The frame points at this
// object's own surfaces, so a copied Content would still refer to the original's.
struct Content {
    Surface bar;
    Surface client;
    ContentFrame frame;
    Content() {
        bar.Resize(800, 20, 0x00F0F0F0);
        client.Resize(800, 640);
        std::uint32_t* p = client.pixels.data();
        // The unsigned product wraps, which gives neighbouring pixels unrelated colours; the mask
        // clears the top byte.
        for (int i = 0; i < 800 * 640; ++i) p[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0x00FFFFFFu;
        frame.top = &bar;
        frame.bottom = &client;
    }
};

// Takes the area in content coordinates and lets the scaler find the window pixels it covers.
// Placement, preparation and that lookup happen once before the loop, so the timing covers Render
// and the row copies.
void Present(benchmark::State& state, RECT area) {
    Content content;
    const ContentPlacement place = FitContent(800, 660, 1920, 1080);
    std::vector<std::uint32_t> window(1920u * 1080u);
    ContentScaler scaler;
    scaler.Prepare(place);
    RECT shown{};
    scaler.WindowArea(area, &shown);
    const std::size_t n = static_cast<std::size_t>(shown.right - shown.left);
    for (auto _ : state) {
        scaler.Render(content.frame, shown, [&](int y, const std::uint32_t* pixels) {
            // The window is stored row by row, 1920 pixels each, so a row's target starts at y *
            // 1920 + shown.left.
            std::memcpy(window.data() + static_cast<std::size_t>(y) * 1920u + static_cast<std::size_t>(shown.left),
                        pixels, n * sizeof(std::uint32_t));
        });
        benchmark::DoNotOptimize(window.data());
    }
    state.counters["window_pixels"] = static_cast<double>(n * static_cast<std::size_t>(shown.bottom - shown.top));
}

void BM_FilteredWholeFrame(benchmark::State& state) { Present(state, RECT{0, 0, 800, 660}); }
void BM_FilteredSprite48x64(benchmark::State& state) { Present(state, RECT{300, 500, 348, 564}); }
// Content rows include the bar's 20, so row 590 here is client row 570.
void BM_FilteredPromptStrip(benchmark::State& state) { Present(state, RECT{480, 590, 800, 610}); }

void BM_PlainCopyWholeFrame(benchmark::State& state) {
    Content content;
    std::vector<std::uint32_t> window(1920u * 1080u);
    for (auto _ : state) {
        // Copies 800 x 660 = 528,000 unscaled pixels, against 1,413,720 for the filtered whole
        // frame at 1309 x 1080.
        for (int y = 0; y < 660; ++y) {
            std::memcpy(window.data() + static_cast<std::size_t>(y) * 1920u, content.frame.Row(y),
                        800 * sizeof(std::uint32_t));
        }
        benchmark::DoNotOptimize(window.data());
    }
}

BENCHMARK(BM_FilteredWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilteredSprite48x64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilteredPromptStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopyWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
