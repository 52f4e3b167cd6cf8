// The main window between whole scales on the virtual display: the game's 800 x 660 filling a
// 1920 x 1080 screen (1.636x) and a 960 x 900 window (1.2x). Where a click lands, what the
// picture looks like (crisp edges, even pixels, exact colours), what one changed pixel changes,
// and the other windows following the scale.
#include <cmath>
#include <vector>

#include "tests/host/WindowTestSupport.h"

using namespace Host;
using WindowTest::HostWindowTest;
using WindowTest::Last;

namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 660;

// The two scales: fullscreen on 1920 x 1080, or a window the player made 960 x 900.
enum class Shown { Fullscreen1080, Window1point2 };

class Fractional : public HostWindowTest {
protected:
    HWND OpenGame(Shown shown) {
        ScaleNextMainWindow(1, shown == Shown::Fullscreen1080);
        HWND w = TopLevel(kGameWidth, kGameHeight);
        Testing::PumpUntilIdle();
        if (shown == Shown::Window1point2) {
            Testing::ResizeDisplayWindow(w, 960, 900);
            Testing::PumpUntilIdle();
        }
        return w;
    }
    // Fills the client area: fill(x, y) gives each pixel.
    template <class Fill>
    void Paint(HWND w, Fill fill) {
        HDC dc = GetDC(w);
        for (int y = 0; y < kGameHeight; ++y) {
            for (int x = 0; x < kGameWidth; ++x) SetPixel(dc, x, y, fill(x, y));
        }
        ReleaseDC(w, dc);
        Testing::PumpUntilIdle();
    }
};

struct ClickCase {
    const char* name;
    Shown shown;
    int x;  // display-window pixel
    int y;
    bool lands;
    POINT game;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class FractionalClicks : public Fractional, public ::testing::WithParamInterface<ClickCase> {};

// 1.636x: the picture is 1309 x 1080 at (305, 0), bars left and right. 1.2x: 960 x 792 at
// (0, 54), bars above and below. A pixel belongs to the game point under its centre.
TEST_P(FractionalClicks, AScreenPixelMapsToTheGamePointUnderIt) {
    const ClickCase& c = GetParam();
    HWND main = OpenGame(c.shown);
    WindowTest::Log().clear();
    const std::optional<POINT> at = WindowTest::ClickLandsAt(main, c.x, c.y);
    ASSERT_EQ(at.has_value(), c.lands);
    if (!at) return;
    EXPECT_EQ(at->x, c.game.x);
    EXPECT_EQ(at->y, c.game.y);
}

INSTANTIATE_TEST_SUITE_P(
    Host, FractionalClicks,
    ::testing::Values(ClickCase{"Full_LeftBarEdge", Shown::Fullscreen1080, 304, 500, false, {}},
                      ClickCase{"Full_FirstColumn", Shown::Fullscreen1080, 305, 500, true, {0, 305}},
                      ClickCase{"Full_StillFirstColumn", Shown::Fullscreen1080, 306, 500, true, {0, 305}},
                      ClickCase{"Full_SecondColumn", Shown::Fullscreen1080, 307, 500, true, {1, 305}},
                      ClickCase{"Full_TopRow", Shown::Fullscreen1080, 960, 0, true, {400, 0}},
                      ClickCase{"Full_Middle", Shown::Fullscreen1080, 960, 540, true, {400, 330}},
                      ClickCase{"Full_BottomRow", Shown::Fullscreen1080, 960, 1079, true, {400, 659}},
                      ClickCase{"Full_LastColumn", Shown::Fullscreen1080, 1613, 1079, true, {799, 659}},
                      ClickCase{"Full_RightBarEdge", Shown::Fullscreen1080, 1614, 500, false, {}},
                      ClickCase{"Full_ScreenCorner", Shown::Fullscreen1080, 1919, 0, false, {}},
                      ClickCase{"Window_TopBarEdge", Shown::Window1point2, 480, 53, false, {}},
                      ClickCase{"Window_FirstRow", Shown::Window1point2, 0, 54, true, {0, 0}},
                      ClickCase{"Window_FifthPixel", Shown::Window1point2, 5, 59, true, {4, 4}},
                      ClickCase{"Window_SixthPixel", Shown::Window1point2, 6, 60, true, {5, 5}},
                      ClickCase{"Window_Middle", Shown::Window1point2, 480, 450, true, {400, 330}},
                      ClickCase{"Window_LastPixel", Shown::Window1point2, 959, 845, true, {799, 659}},
                      ClickCase{"Window_BottomBarEdge", Shown::Window1point2, 480, 846, false, {}},
                      ClickCase{"Window_BottomCorner", Shown::Window1point2, 959, 899, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    Shown shown;
    int left;
    int top;
    int width;
    int height;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class FractionalPicture : public Fractional, public ::testing::WithParamInterface<PictureCase> {
protected:
    std::vector<COLORREF> shownPixels;
    int windowWidth = 0;
    COLORREF At(int x, int y) const {
        return shownPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(windowWidth) +
                           static_cast<std::size_t>(x)];
    }
    void Take(HWND main) {
        shownPixels = Testing::DisplayPixels(main);
        windowWidth = Testing::DisplayWindowSize(main).cx;
    }
};

// Between channel by channel.
bool Between(COLORREF v, COLORREF a, COLORREF b) {
    for (int shift : {0, 8, 16}) {
        const int c = static_cast<int>((v >> shift) & 0xFF);
        const int lo = static_cast<int>(std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF));
        const int hi = static_cast<int>(std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF));
        if (c < lo || c > hi) return false;
    }
    return true;
}

// Blocks of 2 to 6 game pixels (index of the block a coordinate is in).
int BlockOf(int v) {
    int block = 0;
    for (int start = 0, width = 2; start + width <= v; start += width, width = width % 6 + 2) ++block;
    return block;
}

TEST_P(FractionalPicture, BlocksKeepTheirColoursAndEachEdgeIsOnePixelSoftAtMost) {
    const PictureCase& c = GetParam();
    HWND main = OpenGame(c.shown);
    const Testing::Placement p = Testing::DisplayPlacement(main);
    ASSERT_EQ(p.left, c.left);
    ASSERT_EQ(p.top, c.top);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    constexpr COLORREF kA = 0x00C08040;
    constexpr COLORREF kB = 0x00000000;  // pure black stays pure black
    const SIZE size = Testing::DisplayWindowSize(main);
    for (bool across : {true, false}) {
        SCOPED_TRACE(across ? "stripes side by side" : "stripes one above the other");
        Paint(main, [&](int x, int y) { return BlockOf(across ? x : y) % 2 == 0 ? kA : kB; });
        Take(main);
        int wrong = 0;
        // Each line of window pixels along the stripes' changes.
        const int lines = across ? size.cy : size.cx;
        const int length = across ? size.cx : size.cy;
        for (int line = 0; line < lines; ++line) {
            int soft = 0;  // pixels between the two colours, one after another
            for (int i = 0; i < length; ++i) {
                const int x = across ? i : line;
                const int y = across ? line : i;
                const COLORREF v = At(x, y);
                const bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
                if (!inside) {
                    if (v != 0 && ++wrong <= 5)
                        ADD_FAILURE() << "bar pixel " << x << "," << y << " is " << std::hex << v;
                    continue;
                }
                if (v == kA || v == kB) {
                    soft = 0;
                    continue;
                }
                if (!Between(v, kA, kB) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is no mix";
                if (++soft > 1 && ++wrong <= 5) ADD_FAILURE() << "edge wider than a pixel at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A single game pixel among black ones is as wide as the scale, within a fifth of a pixel,
// wherever it lies: none is shown twice as wide as the next (as nearest neighbour alone does,
// where they are 1 or 2 pixels wide at 1.636x).
TEST_P(FractionalPicture, EveryGamePixelIsShownAsWideAndAsTallAsTheScale) {
    const PictureCase& c = GetParam();
    HWND main = OpenGame(c.shown);
    const double sx = static_cast<double>(c.width) / kGameWidth;
    const double sy = static_cast<double>(c.height) / kGameHeight;
    for (bool across : {true, false}) {
        SCOPED_TRACE(across ? "columns" : "rows");
        // White lines three black game pixels apart, so that what one shows never meets the next.
        Paint(main, [&](int x, int y) { return (across ? x : y) % 4 == 1 ? 0x00FFFFFFu : 0u; });
        Take(main);
        const int length = across ? c.width : c.height;
        const double scale = across ? sx : sy;
        std::vector<double> widths;
        double run = 0;
        for (int i = 0; i < length; ++i) {
            const COLORREF v = across ? At(c.left + i, c.top + c.height / 2) : At(c.left + c.width / 3, c.top + i);
            const double white = static_cast<double>(v & 0xFF) / 255.0;
            if (white > 0) {
                run += white;
            } else if (run > 0) {
                widths.push_back(run);
                run = 0;
            }
        }
        if (run > 0) widths.push_back(run);
        ASSERT_EQ(static_cast<int>(widths.size()), (across ? kGameWidth : kGameHeight) / 4);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], scale, 0.25) << "line " << i;
        }
    }
}

// One game pixel changed: only the window pixels of its block, and the filter's one pixel
// around it, change; and only about that much is presented.
TEST_P(FractionalPicture, OneChangedGamePixelChangesOnlyItsBlockAndAOnePixelMargin) {
    const PictureCase& c = GetParam();
    HWND main = OpenGame(c.shown);
    const double sx = static_cast<double>(c.width) / kGameWidth;
    const double sy = static_cast<double>(c.height) / kGameHeight;
    Paint(main, [](int x, int y) { return static_cast<COLORREF>(0x00204060 + ((x * 7 + y * 13) % 5) * 0x010101); });
    const POINT points[] = {{0, 0}, {1, 1}, {400, 330}, {517, 2}, {799, 659}, {798, 331}};
    for (const POINT g : points) {
        SCOPED_TRACE(::testing::Message() << "game pixel " << g.x << "," << g.y);
        Take(main);
        const std::vector<COLORREF> before = shownPixels;
        HDC dc = GetDC(main);
        SetPixel(dc, g.x, g.y, 0x0000FF00);
        ReleaseDC(main, dc);
        const std::vector<RECT> sent = Testing::LastPresentedDisplayAreas(main);
        Take(main);
        // The block: from the start of the pixel to the end of it, a window pixel more each side.
        const int x0 = c.left + static_cast<int>(std::floor(g.x * sx)) - 1;
        const int x1 = c.left + static_cast<int>(std::ceil((g.x + 1) * sx)) + 1;
        const int y0 = c.top + static_cast<int>(std::floor(g.y * sy)) - 1;
        const int y1 = c.top + static_cast<int>(std::ceil((g.y + 1) * sy)) + 1;
        int changed = 0;
        int outside = 0;
        for (std::size_t i = 0; i < shownPixels.size(); ++i) {
            if (shownPixels[i] == before[i]) continue;
            ++changed;
            const int x = static_cast<int>(i) % windowWidth;
            const int y = static_cast<int>(i) / windowWidth;
            if ((x < x0 || x >= x1 || y < y0 || y >= y1) && ++outside <= 3) {
                ADD_FAILURE() << "window pixel " << x << "," << y << " changed";
            }
        }
        EXPECT_EQ(outside, 0);
        // The window pixel under the middle of the game pixel shows the new colour, or at 1.2x,
        // where some game pixels fall across two window pixels each way (two thirds in one of
        // them), at least two fifths of it.
        const COLORREF middle =
            At(c.left + static_cast<int>((g.x + 0.5) * sx), c.top + static_cast<int>((g.y + 0.5) * sy));
        EXPECT_GE((middle >> 8) & 0xFF, 0x40u + 0xBFu * 2 / 5) << std::hex << middle;
        EXPECT_LE(middle & 0xFF, 0x60u * 3 / 5) << std::hex << middle;
        EXPECT_GE(changed, 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_GE(sent[0].left, x0);
        EXPECT_LE(sent[0].right, x1);
        EXPECT_GE(sent[0].top, y0);
        EXPECT_LE(sent[0].bottom, y1);
    }
}

INSTANTIATE_TEST_SUITE_P(Host, FractionalPicture,
                         ::testing::Values(PictureCase{"Fullscreen1080", Shown::Fullscreen1080, 305, 0, 1309, 1080},
                                           PictureCase{"Window1point2", Shown::Window1point2, 0, 54, 960, 792}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog of its own and a popup the main window owns (as a tooltip), 40 x 30 at 30, 20 of the
// content, follow 1.5x: 60 x 45 at 45, 30, and take clicks there.
struct FollowerCase {
    const char* name;
    DWORD style;
    bool owned;
};

void PrintTo(const FollowerCase& c, std::ostream* out) { *out << c.name; }

class FractionalFollowers : public Fractional, public ::testing::WithParamInterface<FollowerCase> {};

TEST_P(FractionalFollowers, FollowTheMainScaleAndTakeClicks) {
    const FollowerCase& c = GetParam();
    ScaleNextMainWindow(1, false);
    HWND main = TopLevel(200, 100);
    Testing::PumpUntilIdle();
    Testing::ResizeDisplayWindow(main, 300, 150);
    Testing::PumpUntilIdle();
    ASSERT_EQ(GetDisplayScale(main), (DisplayScale{3, 2}));
    RECT outer{0, 0, 40, 30};
    AdjustWindowRectEx(&outer, c.style, 0, 0);
    POINT content{};
    ClientToScreen(main, &content);
    HWND dialog = CreateWindowExW(0, WindowTest::kClass, u"Dialogo", c.style | WS_VISIBLE, content.x + 30 + outer.left,
                                  content.y + 20 + outer.top, outer.right - outer.left, outer.bottom - outer.top,
                                  c.owned ? main : nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetDisplayScale(dialog), (DisplayScale{3, 2}));
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cx, 60);
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cy, 45);
    const POINT mainAt = Testing::DisplayWindowPosition(main);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, mainAt.x + 45);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).y, mainAt.y + 30);
    // Its picture covers its display window: no bars.
    const Testing::Placement p = Testing::DisplayPlacement(dialog);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.width, 60);
    EXPECT_EQ(p.height, 45);
    // The centre of display pixel 36, 15 is at 24.33, 10.33 of the client; that of 38, 16 at
    // 25.67, 11.
    for (const auto& [shown, client] : {std::pair<POINT, POINT>{{36, 15}, {24, 10}}, {{38, 16}, {25, 11}}}) {
        Testing::AdvanceTime(1000);  // two clicks, not a double click
        WindowTest::Log().clear();
        const std::optional<POINT> at = WindowTest::ClickLandsAt(dialog, shown.x, shown.y);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->x, client.x);
        EXPECT_EQ(at->y, client.y);
    }
    // Back to a whole scale: the dialog is whole again.
    Testing::ResizeDisplayWindow(main, 400, 200);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetDisplayScale(dialog), DisplayScale::Whole(2));
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cx, 80);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, mainAt.x + 60);
}

INSTANTIATE_TEST_SUITE_P(Host, FractionalFollowers,
                         ::testing::Values(FollowerCase{"OwnDialog", WS_CAPTION, false},
                                           FollowerCase{"OwnedPopup", WS_POPUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
