// Picture checksums against a plain read, and the block copies the game draws every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "assets/Checksum.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/Drawing.h"

using namespace Host;

namespace {

// A background-sized file (800 x 640, 24 bits) in a temporary folder.
const std::string& SampleFile() {
    // The lambda runs on the first call only, so the benchmarks that read the file share one copy,
    // and writing it stays out of their timed loops.
    static std::string path = [] {
        char tmpl[] = "/tmp/tobbel-bench-gdi-XXXXXX";
        // mkdtemp writes the chosen name into tmpl itself, which is why tmpl is a writable array.
        // If it fails, the file goes straight into /tmp.
        std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        std::string p = dir + "/sfondo.bmp";
        std::vector<char> bytes(800 * 640 * 3 + 54);
        // i * 31 alone repeats every 256 bytes; adding i >> 9 shifts the values by one after each
        // 512. The pattern fills the first 54 bytes as well, so the file serves as bytes to read,
        // not as a picture to decode.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 9));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

// Reads in chunks of 10240 bytes and returns the number of bytes read. A file that cannot be
// opened gives 0, and a read error ends the loop like the end of the file does.
std::size_t PlainRead(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::vector<unsigned char> chunk(10240);
    std::size_t total = 0, got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) total += got;
    std::fclose(f);
    return total;
}

double SecondsPer(int runs, const auto& work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = SampleFile();
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 800 * 640 * 3);
}
BENCHMARK(BM_PlainRead);

void BM_FileChecksum(benchmark::State& state) {
    const std::string& path = SampleFile();
    for (auto _ : state) benchmark::DoNotOptimize(Tobbel::FileChecksum(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 800 * 640 * 3);
    // Both are timed again here, 20 runs each after the benchmark loop, so the ratio compares two
    // averages taken back to back. A ratio of 3 means the checksum takes three times as long as
    // reading alone.
    double read = SecondsPer(20, [&] { benchmark::DoNotOptimize(PlainRead(path)); });
    double sum = SecondsPer(20, [&] { benchmark::DoNotOptimize(Tobbel::FileChecksum(path)); });
    state.counters["ratio_to_plain_read"] = read > 0 ? sum / read : 0;
}
BENCHMARK(BM_FileChecksum);

HDC NewSurface(int w, int h, COLORREF fill) {
    HDC dc = CreateCompatibleDC(nullptr);
    // SelectObject returns the bitmap the new DC started with, and that one is deleted. The new
    // bitmap's handle is kept only in the DC, so a caller that frees the surface itself has to
    // fetch it with GetCurrentObject before deleting the DC.
    DeleteObject(SelectObject(dc, CreateBitmap(w, h, 1, 32, nullptr)));
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
    return dc;
}

// The rate counter computes pixels times iterations per second, and kInvert turns that into
// seconds per pixel. With 3072 pixels, 1000 iterations in 3.072 ms give 1e-9, which is one
// nanosecond.
void PerPixel(benchmark::State& state, double pixels) {
    state.counters["ns_per_pixel"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One 48 x 64 frame of an 8-frame sheet drawn with its mask, as a sprite is every tick.
void BM_MaskedFrame48x64(benchmark::State& state) {
    VeskUtility::Drawing back(nullptr);
    back.AttachDc(NewSurface(800, 640, 0x336699));
    HDC painter = CreateCompatibleDC(nullptr);
    HBITMAP sheet = CreateBitmap(48, 64 * 8, 1, 32, nullptr);
    HGDIOBJ initial = SelectObject(painter, sheet);
    // Every third diagonal is black and the others are 0x00AA00, so black and coloured pixels
    // alternate closely along each row.
    for (int y = 0; y < 64 * 8; ++y)
        for (int x = 0; x < 48; ++x) SetPixel(painter, x, y, (x + y) % 3 ? 0x00AA00 : 0x000000);
    // The sheet outlives the painter and is drawn from below, so it is taken out of this DC first;
    // GDI lets a bitmap be selected into only one DC at a time.
    SelectObject(painter, initial);
    DeleteDC(painter);
    int frame = 0;
    for (auto _ : state) {
        // The last argument is the frame's top row in the sheet: frame 3 starts at row 192.
        back.DrawMaskedFrame(200, 300, 48, 64, sheet, 64 * frame);
        frame = (frame + 1) % 8;
    }
    PerPixel(state, 48.0 * 64.0);
    DeleteObject(sheet);
    back.EndDrawing();
}
BENCHMARK(BM_MaskedFrame48x64);

void BM_Copy800x640(benchmark::State& state) {
    HDC from = NewSurface(800, 640, 0x123456);
    HDC to = NewSurface(800, 640, 0);
    for (auto _ : state) benchmark::DoNotOptimize(BitBlt(to, 0, 0, 800, 640, from, 0, 0, SRCCOPY));
    PerPixel(state, 800.0 * 640.0);
    // The bitmap is fetched while the DC still exists and deleted after it, because GDI does not
    // delete a bitmap that is selected into a DC.
    for (HDC dc : {from, to}) {
        HGDIOBJ b = GetCurrentObject(dc, OBJ_BITMAP);
        DeleteDC(dc);
        DeleteObject(b);
    }
}
BENCHMARK(BM_Copy800x640);

// The title's prompt, as its blink draws it twice a second: one line of smooth letters in the
// game's 16-pixel font over a blue strip of the back buffer.
void BM_PromptLine(benchmark::State& state) {
    HDC dc = NewSurface(800, 640, 0xFF0000);
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, 0, u"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string line = u"Premi il tasto [G] per giocare";
    bool red = false;
    for (auto _ : state) {
        // A COLORREF keeps red in its low byte, so 0x0000FF is red, and the surface's 0xFF0000 is
        // blue. The first line drawn is white.
        SetTextColor(dc, red ? 0x0000FF : 0xFFFFFF);
        red = !red;
        benchmark::DoNotOptimize(TextOutW(dc, 480, 570, line.data(), static_cast<int>(line.size())));
    }
    // The font must be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    HGDIOBJ b = GetCurrentObject(dc, OBJ_BITMAP);
    DeleteDC(dc);
    DeleteObject(b);
}
BENCHMARK(BM_PromptLine);

}  // namespace

// main may stand ahead of the benchmark below, because BENCHMARK registers during static
// initialisation, before main runs.
BENCHMARK_MAIN();

// A window update as the game makes it for one 40 x 40 sprite: the area copied out of the back
// buffer into a new bitmap, drawn at its own size, the bitmap deleted.
void BM_SpriteUpdate40x40(benchmark::State& state) {
    VeskUtility::Drawing back(nullptr);
    back.AttachDc(NewSurface(800, 640, 0x336699));
    VeskUtility::Drawing screen(nullptr);
    screen.AttachDc(NewSurface(800, 640, 0));
    int x = 0;
    for (auto _ : state) {
        HBITMAP copy = back.CopyToBitmap(x, 300, 40, 40);
        screen.DrawBitmapScaled(x, 300, 40, 40, copy);
        DeleteObject(copy);
        // x stays within 0 to 759, so the 40-pixel area ends inside the 800-pixel surface.
        x = (x + 7) % 760;
    }
    PerPixel(state, 40.0 * 40.0);
    back.EndDrawing();
    screen.EndDrawing();
}
BENCHMARK(BM_SpriteUpdate40x40);
