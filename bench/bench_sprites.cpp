// Cost of drawing sprites: on a memory surface, and through the game window's back buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/Collision.h"
#include "framework/FormGames.h"
#include "framework/Sprite.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "toolkit/Drawing.h"

namespace {

// The bitmap is taken out of the temporary DC before that DC is deleted, so the caller gets it
// free to select elsewhere and has to delete it.
Host::HBITMAP SolidBitmap(int width, int height, Host::COLORREF colour) {
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HBITMAP bitmap = Host::CreateBitmap(width, height, 1, 32, nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    Host::RECT all{0, 0, width, height};
    Host::HBRUSH brush = Host::CreateSolidBrush(colour);
    Host::FillRect(dc, &all, brush);
    Host::DeleteObject(brush);
    Host::SelectObject(dc, old);
    Host::DeleteDC(dc);
    return bitmap;
}

void BM_SpriteDrawOnMemorySurface(benchmark::State& state) {
    VeskUtility::Drawing surface(nullptr);
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    // The new bitmap stays selected as the drawing surface; what comes back in old is the DC's
    // initial bitmap, which is not needed again.
    Host::HGDIOBJ old = Host::SelectObject(dc, Host::CreateBitmap(800, 640, 1, 32, nullptr));
    Host::DeleteObject(old);
    surface.AttachDc(dc);
    Host::HBITMAP sheet = SolidBitmap(48, 384, Host::RGB(200, 120, 40));
    VeskUtility::Sprite sprite(48, 64, sheet);
    // The benchmark runs twice: argument 0 draws opaque, 1 transparent.
    sprite.transparent = state.range(0) != 0;
    int step = 0;
    for (auto _ : state) {
        // x runs from 100 to 599, so the 48-pixel sprite stays inside the 800-pixel surface. The
        // frame index stays below 6 because the sheet's 384 rows hold six frames of 64.
        sprite.x = 100 + (step % 500);
        sprite.y = 500;
        sprite.SetFrame(step % 6);
        benchmark::DoNotOptimize(sprite.Draw(surface));
        ++step;
    }
    sprite.RestoreBackground(surface);
    surface.EndDrawing();
    Host::DeleteObject(sheet);
}
BENCHMARK(BM_SpriteDrawOnMemorySurface)->Arg(0)->Arg(1);

class BenchGame : public VeskUtility::FormGames {
public:
    BenchGame() : FormGames(nullptr, "Bench") {}
};

// One frame of the game: a dozen sprites moving a few pixels each.
void BM_FrameWithMovingSprites(benchmark::State& state) {
    Host::Testing::UseVirtualDisplay();
    Host::Testing::Reset();
    Host::SYSTEMTIME start;
    start.wYear = 2026;
    start.wMonth = 1;
    start.wDay = 1;
    Host::Testing::UseManualClock(start);
    auto game = std::make_unique<BenchGame>();
    Host::HBITMAP background = SolidBitmap(800, 640, Host::RGB(30, 60, 120));
    Host::HBITMAP sheet = SolidBitmap(40, 120, Host::RGB(240, 200, 0));
    game->BeginFrame(false);
    // The background is set in a frame of its own before the loop, so its cost is not timed.
    game->SetBackground(background);
    game->EndFrame();
    std::vector<std::unique_ptr<VeskUtility::Sprite>> sprites;
    for (int i = 0; i < 12; ++i) {
        sprites.push_back(std::make_unique<VeskUtility::Sprite>(40, 30, sheet));
        sprites.back()->x = 50 + 60 * i;
        // The rows cycle through 100, 130, 160, 190 and 220, and neighbours start 60 pixels apart,
        // so the 40 x 30 sprites do not overlap at first.
        sprites.back()->y = 100 + 30 * (i % 5);
    }
    for (auto _ : state) {
        game->BeginFrame(false);
        for (auto& sprite : sprites) {
            // The remainder keeps x between 50 and 749, so a 40-pixel sprite ends before column
            // 800.
            sprite->x = 50 + (sprite->x + 3) % 700;
            game->DrawSprite(*sprite);
        }
        game->EndFrame();
    }
    // The sprites go first, then the game, and the bitmaps both were given are deleted last.
    sprites.clear();
    game.reset();
    Host::DeleteObject(background);
    Host::DeleteObject(sheet);
    Host::Testing::Reset();
}
BENCHMARK(BM_FrameWithMovingSprites)->Unit(benchmark::kMicrosecond);

void BM_Overlap(benchmark::State& state) {
    VeskUtility::Sprite coin(24, 24, nullptr);
    VeskUtility::Sprite player(48, 64, nullptr);
    coin.x = 100;
    coin.y = 500;
    player.y = 518;
    int x = 0;
    for (auto _ : state) {
        // The player sweeps x from 0 to 199 past the coin, which covers columns 100 to 123. Their
        // rectangles share columns for x from 53 to 123 and rows 518 to 523 throughout, so the
        // timing mixes positions where they meet with positions where they are apart.
        player.x = x++ % 200;
        benchmark::DoNotOptimize(VeskUtility::Overlap(coin, 0, player));
        benchmark::DoNotOptimize(VeskUtility::BottomContact(coin, player));
    }
}
BENCHMARK(BM_Overlap);

}  // namespace

BENCHMARK_MAIN();
