// The scaled main window on the virtual display: the scale and bars a window size gives, where
// a click on the display window lands, the picture it shows, fullscreen by key, and the other
// windows following its scale.
#include <vector>

#include "tests/host/WindowTestSupport.h"

using namespace Host;
using WindowTest::Count;
using WindowTest::HostWindowTest;
using WindowTest::Last;

namespace {

// The scaled main window's content: 200 x 100, no menu.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Shared fixture for the scaled window tests. The parameterised fixtures below derive from it, so
// each test gets the same window helper and the same clean-up of the virtual display.
class Scaling : public HostWindowTest {
protected:
    // Screen size and desktop DPI belong to the virtual display, not to a window, so they would
    // carry over into the next test. ScalingThrough shrinks the screen to 500 x 300 and the DPI
    // test sets 192, while the fullscreen tests count on 1920 x 1080. Both are put back before the
    // base class tears down.
    void TearDown() override {
        Testing::SetScreenSize(1920, 1080);
        Testing::SetDesktopDpi(0);
        HostWindowTest::TearDown();
    }
    // Opens a kWidth x kHeight window as the scaled main window. The scale request applies to the
    // next main window, so it has to come before TopLevel. The pump lets the display window settle
    // before the caller measures it. By default the window may fill at fractional scales;
    // wholeOnly limits it to whole ones.
    HWND Main(int scale, bool fullscreen = false, bool wholeOnly = false) {
        ScaleNextMainWindow(scale, fullscreen, wholeOnly);
        HWND w = TopLevel(kWidth, kHeight);
        Testing::PumpUntilIdle();
        return w;
    }
};

// One window size and the layout it must give. The numbers are spelled out by hand rather than
// computed, so the test does not repeat the arithmetic it checks.
struct FitCase {
    const char* name;
    bool wholeOnly;
    SIZE content;
    int windowWidth;
    int windowHeight;
    // Equals the size asked for, except below 1x: 120 x 60 for a 200 x 100 content comes back as
    // 200 x 100.
    SIZE size;  // what the display window becomes
    // A fraction, numerator first: {18, 11} is 1.636x and {2, 1} is exactly 2x.
    DisplayScale scale;
    int left;
    int top;
    // Content times scale, rounded to the nearest pixel: 800 * 64 / 55 is 930.9 and gives 931,
    // while 800 * 18 / 11 is 1309.09 and gives 1309.
    SIZE shown;  // the picture in it
};

// GoogleTest finds PrintTo by the type's namespace, so it must stay beside the struct. With it a
// failing case is reported by name instead of as raw bytes. The other case types below do the
// same.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter, because the test base class already comes in through
// Scaling; TestWithParam would bring in a second one.
class ScalingFit : public Scaling, public ::testing::WithParamInterface<FitCase> {};

// Opens at 1x and then resizes, so the layout under test comes from the resize and not from the
// opening scale. The scale is the smaller of the width and height ratios, taken down to a whole
// number when wholeOnly is set, and what is left over is split into bars.
TEST_P(ScalingFit, AResizedWindowShowsTheLargestScaleThatFitsCentred) {
    const FitCase& c = GetParam();
    ScaleNextMainWindow(1, false, c.wholeOnly);
    HWND main = TopLevel(c.content.cx, c.content.cy);
    Testing::PumpUntilIdle();
    Testing::ResizeDisplayWindow(main, c.windowWidth, c.windowHeight);
    Testing::PumpUntilIdle();
    // Read back rather than assumed, since a request below 1x is raised to the content size.
    const SIZE size = Testing::DisplayWindowSize(main);
    EXPECT_EQ(size.cx, c.size.cx);
    EXPECT_EQ(size.cy, c.size.cy);
    const Testing::Placement p = Testing::DisplayPlacement(main);
    EXPECT_EQ(p.exact, c.scale);
    // The whole-number form of the scale is 0 whenever the scale lies between whole numbers, so
    // 2/1 reads as 2 but 18/11 reads as 0. Only the exact fraction can tell such scales apart.
    EXPECT_EQ(p.scale, c.scale.IsWhole() ? c.scale.num : 0);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.width, c.shown.cx);
    EXPECT_EQ(p.height, c.shown.cy);
    EXPECT_EQ(GetDisplayScale(main), c.scale);
    // The game's own rectangle stays 1x.
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, c.content.cx);
    EXPECT_EQ(client.bottom, c.content.cy);
}

// Left and top are half the spare room, rounded down. For 800 x 660 on 1920 x 1080 the ratios are
// 2.4 and 18/11; the smaller wins, the picture is 1309 wide, and (1920 - 1309) / 2 = 305.5 gives
// 305. In a window 1310 wide the single spare column is not left as a bar: the picture is
// stretched to 1310 while the reported scale stays 18/11. At 399 x 200 the height would be 199.5,
// which rounds to 200, so no bar is left either.
INSTANTIATE_TEST_SUITE_P(
    Host, ScalingFit,
    ::testing::Values(
        // Whole scales only.
        FitCase{"WholeExact1x", true, {200, 100}, 200, 100, {200, 100}, {1, 1}, 0, 0, {200, 100}},
        FitCase{"WholeExact2x", true, {200, 100}, 400, 200, {400, 200}, {2, 1}, 0, 0, {400, 200}},
        FitCase{"WholeJustShortOf2x", true, {200, 100}, 399, 200, {399, 200}, {1, 1}, 99, 50, {200, 100}},
        FitCase{"WholeWideGivesBarsLeftAndRight", true, {200, 100}, 1000, 300, {1000, 300}, {3, 1}, 200, 0, {600, 300}},
        FitCase{"WholeTallGivesBarsAboveAndBelow", true, {200, 100}, 400, 501, {400, 501}, {2, 1}, 0, 150, {400, 200}},
        FitCase{"WholeOddMarginRoundsDown", true, {200, 100}, 605, 301, {605, 301}, {3, 1}, 2, 0, {600, 300}},
        FitCase{"WholeBelowOneTimesStopsThere", true, {200, 100}, 120, 60, {200, 100}, {1, 1}, 0, 0, {200, 100}},
        // Fill: where a whole scale reaches an edge it is that scale, otherwise the largest that fits.
        FitCase{"FillExact1x", false, {200, 100}, 200, 100, {200, 100}, {1, 1}, 0, 0, {200, 100}},
        FitCase{"FillExact2x", false, {200, 100}, 400, 200, {400, 200}, {2, 1}, 0, 0, {400, 200}},
        FitCase{"FillJustShortOf2x", false, {200, 100}, 399, 200, {399, 200}, {399, 200}, 0, 0, {399, 200}},
        FitCase{"FillWideWholeWithBars", false, {200, 100}, 1000, 300, {1000, 300}, {3, 1}, 200, 0, {600, 300}},
        FitCase{"FillTallWholeWithBars", false, {200, 100}, 400, 501, {400, 501}, {2, 1}, 0, 150, {400, 200}},
        FitCase{"FillOddMargin", false, {200, 100}, 605, 301, {605, 301}, {301, 100}, 1, 0, {602, 301}},
        FitCase{"FillBelowOneTimesStopsThere", false, {200, 100}, 120, 60, {200, 100}, {1, 1}, 0, 0, {200, 100}},
        // The game's 800 x 660 on common screens: 1080 rows for 660 is 18/11, 1.636x.
        FitCase{"Game1920x1080", false, {800, 660}, 1920, 1080, {1920, 1080}, {18, 11}, 305, 0, {1309, 1080}},
        FitCase{"Game1366x768", false, {800, 660}, 1366, 768, {1366, 768}, {64, 55}, 217, 0, {931, 768}},
        FitCase{"Game1280x720", false, {800, 660}, 1280, 720, {1280, 720}, {12, 11}, 203, 0, {873, 720}},
        FitCase{"Game2560x1440", false, {800, 660}, 2560, 1440, {2560, 1440}, {24, 11}, 407, 0, {1745, 1440}},
        FitCase{"Game1920x1200", false, {800, 660}, 1920, 1200, {1920, 1200}, {20, 11}, 232, 0, {1455, 1200}},
        FitCase{"Game2xInATallerWindow", false, {800, 660}, 1600, 1400, {1600, 1400}, {2, 1}, 0, 40, {1600, 1320}},
        FitCase{"Game1point2xBarsAboveAndBelow", false, {800, 660}, 960, 900, {960, 900}, {6, 5}, 0, 54, {960, 792}},
        FitCase{"GameOnePixelBarIsFilled", false, {800, 660}, 1310, 1080, {1310, 1080}, {18, 11}, 0, 0, {1310, 1080}},
        FitCase{"GameWholeOnly1920x1080", true, {800, 660}, 1920, 1080, {1920, 1080}, {1, 1}, 560, 210, {800, 660}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    int x;  // display-window pixel; the window is 500 x 260: scale 2, content at (50, 30)
    int y;
    // False for a pixel on a black bar, which belongs to no content point; client is then not
    // looked at.
    bool lands;
    POINT client;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ScalingClicks : public Scaling, public ::testing::WithParamInterface<ClickCase> {};

// Whole scales only are needed here: 500 x 260 allows 2.5 across and 2.6 down, so filling would
// give 2.5x. At 2x the picture is 400 x 200, which leaves bars of (500 - 400) / 2 = 50 and (260 -
// 200) / 2 = 30.
TEST_P(ScalingClicks, ADisplayPixelMapsToTheGamePointUnderIt) {
    const ClickCase& c = GetParam();
    HWND main = Main(1, false, true);
    Testing::ResizeDisplayWindow(main, 500, 260);
    Testing::PumpUntilIdle();
    // Every case's numbers assume 2x, so another scale stops the test here instead of showing up
    // as a set of wrong points.
    ASSERT_EQ(Testing::DisplayPlacement(main).scale, 2);
    WindowTest::Log().clear();
    const std::optional<POINT> at = WindowTest::ClickLandsAt(main, c.x, c.y);
    ASSERT_EQ(at.has_value(), c.lands);
    // For a bar pixel the missing point is the whole result, already checked above, and there is
    // nothing to dereference.
    if (!at) return;
    EXPECT_EQ(at->x, c.client.x);
    EXPECT_EQ(at->y, c.client.y);
}

// A display pixel maps to (x - 50) / 2, (y - 30) / 2, rounded down. Pixels 50 and 51 both give
// column 0, 52 gives 1, and 449 gives 199, the last column. 450 would give 200, so it is already
// on the right bar. The cases sit on both sides of each edge to catch an error of one pixel.
INSTANTIATE_TEST_SUITE_P(Host, ScalingClicks,
                         ::testing::Values(ClickCase{"ContentCorner", 50, 30, true, {0, 0}},
                                           ClickCase{"SameContentPixel", 51, 31, true, {0, 0}},
                                           ClickCase{"NextContentPixel", 52, 32, true, {1, 1}},
                                           ClickCase{"Middle", 250, 130, true, {100, 50}},
                                           ClickCase{"LastContentPixel", 449, 229, true, {199, 99}},
                                           ClickCase{"BarJustLeft", 49, 100, false, {}},
                                           ClickCase{"BarJustAbove", 100, 29, false, {}},
                                           ClickCase{"BarJustRight", 450, 100, false, {}},
                                           ClickCase{"BarJustBelow", 100, 230, false, {}},
                                           ClickCase{"BarCorner", 0, 0, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A few distinct pixels in a small window, so that a wrong mapping shows.
void DrawPattern(HWND window) {
    HDC dc = GetDC(window);
    for (int y = 0; y < kHeight; y += 7) {
        // The factor runs from 1 to 80, so no drawn pixel is black like the bars. The largest byte
        // is 3 * 80 = 240, so no colour channel carries into the next. At 5, 7 the factor is 13
        // and the colour 0x0D1A27.
        for (int x = 0; x < kWidth; x += 5) SetPixel(dc, x, y, static_cast<COLORREF>(0x010203 * ((x + y) % 80 + 1)));
    }
    ReleaseDC(window, dc);
}

// A window size that must show the content at exactly 2x, with the left and top bar widths
// expected for it.
struct SquareCase {
    const char* name;
    bool wholeOnly;
    int windowWidth;
    int windowHeight;
    int left;
    int top;
};

void PrintTo(const SquareCase& c, std::ostream* out) { *out << c.name; }

class ScalingSquares : public Scaling, public ::testing::WithParamInterface<SquareCase> {};

// Compares the whole display window with a picture built from the unscaled content. At 411 x 206
// the bars are 11 / 2 = 5 and 6 / 2 = 3, rounded down. The fill case is exactly 200 high, so the
// height holds the scale at 2 although the width would allow 2.055; six more rows would make it
// fractional.
TEST_P(ScalingSquares, TheScaledPictureIsEachPixelSquaredWithBlackBars) {
    const SquareCase& c = GetParam();
    HWND main = Main(1, false, c.wholeOnly);
    DrawPattern(main);
    Testing::ResizeDisplayWindow(main, c.windowWidth, c.windowHeight);
    Testing::PumpUntilIdle();
    const Testing::Placement p = Testing::DisplayPlacement(main);
    // The comparison below has the factor 2 built in, so it means nothing at another scale.
    ASSERT_EQ(p.scale, 2);
    ASSERT_EQ(p.left, c.left);
    ASSERT_EQ(p.top, c.top);
    const SIZE size = Testing::DisplayWindowSize(main);
    const std::vector<COLORREF> content = Testing::WindowPixels(main);
    const std::vector<COLORREF> shown = Testing::DisplayPixels(main);
    // Checked before the loops, which index this vector by the display window's size.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size.cx * size.cy));
    int wrong = 0;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const int cx = x - p.left;
            const int cy = y - p.top;
            // Decided before dividing, because integer division rounds towards zero: -1 / 2 is 0,
            // and the bar pixel next to the picture would be taken for content column 0.
            const bool inside = cx >= 0 && cy >= 0 && cx < 2 * kWidth && cy < 2 * kHeight;
            const COLORREF expected = inside ? content[static_cast<std::size_t>(cy / 2 * kWidth + cx / 2)] : 0;
            // Each mismatch is counted but just the first five are reported, so a shifted picture
            // does not flood the output with tens of thousands of lines.
            if (shown[static_cast<std::size_t>(y * size.cx + x)] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "display pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A whole scale in fill mode is the same picture as with whole scales only.
INSTANTIATE_TEST_SUITE_P(Host, ScalingSquares,
                         ::testing::Values(SquareCase{"WholeOnly", true, 2 * kWidth + 11, 2 * kHeight + 6, 5, 3},
                                           SquareCase{"FillAtAWholeScale", false, 2 * kWidth + 11, 2 * kHeight, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One changed content pixel must be sent as one small area and still appear as a full 3 x 3 block.
TEST_F(Scaling, AChangeSendsOnlyItsScaledPlace) {
    HWND main = Main(3);
    // Takes up what the first paint sent, so that the next reading is about the single pixel.
    Testing::LastPresentedAreas(main);
    HDC dc = GetDC(main);
    SetPixel(dc, 10, 20, 0x00FF00);
    ReleaseDC(main, dc);
    const std::vector<RECT> areas = Testing::LastPresentedAreas(main);
    ASSERT_EQ(areas.size(), 1u);
    // Areas are measured in content pixels, before scaling: the block is 3 x 3 on the display but
    // the area is 1 x 1.
    EXPECT_EQ(areas[0].right - areas[0].left, 1);
    EXPECT_EQ(areas[0].bottom - areas[0].top, 1);
    // The window opens at exactly 600 x 300, so there are no bars, and content pixel 10, 20 covers
    // display columns 30 to 32 and rows 60 to 62. Column 33 belongs to the next content pixel and
    // must not have changed.
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(Testing::DisplayPixel(main, 30 + dx, 60 + dy), 0x00FF00u);
    }
    EXPECT_NE(Testing::DisplayPixel(main, 33, 60), 0x00FF00u);
}

// Opens straight into fullscreen with a windowed scale of 2, then leaves it. The asked scale has
// no effect on the fullscreen picture but must be remembered for the window that comes back.
TEST_F(Scaling, OpensAtTheAskedScaleOrFullscreen) {
    for (bool wholeOnly : {false, true}) {
        SCOPED_TRACE(wholeOnly ? "whole scales only" : "fill");
        HWND main = Main(2, true, wholeOnly);
        EXPECT_TRUE(IsFullscreen(main));
        const SIZE size = Testing::DisplayWindowSize(main);
        EXPECT_EQ(size.cx, 1920);
        EXPECT_EQ(size.cy, 1080);
        // 1920 / 200 is 9.6, 1080 / 100 is 10.8.
        EXPECT_EQ(GetDisplayScale(main), (wholeOnly ? DisplayScale{9, 1} : DisplayScale{48, 5}));
        ASSERT_TRUE(SetFullscreen(main, false));
        Testing::PumpUntilIdle();
        EXPECT_EQ(Testing::DisplayWindowSize(main).cx, 2 * kWidth);
        EXPECT_EQ(GetDisplayScale(main), DisplayScale::Whole(2));
        EXPECT_EQ(LastMainPresentation().windowedScale, 2);
        // Closed inside the loop so that the next pass opens its own main window instead of a
        // second one beside this.
        DestroyWindow(main);
    }
}

struct KeyCase {
    const char* name;
    // The last entry is the key that does the toggling; those before it are modifiers held down
    // meanwhile.
    std::vector<int> down;  // pressed in order, let go in reverse
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ScalingKeys : public Scaling, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Letting go in reverse order releases Enter while Alt is still down, as a hand does, so the
    // key-up of Enter also arrives as part of the Alt combination.
    void Press(const std::vector<int>& keys) {
        for (int vk : keys) Testing::KeyDown(vk);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) Testing::KeyUp(*it);
        Testing::PumpUntilIdle();
    }
    // Messages for the key itself (not Alt) that reached the window.
    int KeyMessages(HWND w, int vk) {
        int n = 0;
        for (const WindowTest::Logged& l : WindowTest::Log()) {
            // The character messages carry a character code in wParam, not a virtual key. For
            // Enter both are 13, so a stray WM_CHAR or WM_SYSCHAR from Alt+Enter is counted as
            // well.
            const bool keyMessage = l.message == WM_KEYDOWN || l.message == WM_KEYUP || l.message == WM_SYSKEYDOWN ||
                                    l.message == WM_SYSKEYUP || l.message == WM_CHAR || l.message == WM_SYSCHAR;
            if (l.window == w && keyMessage && static_cast<int>(l.wParam) == vk) ++n;
        }
        return n;
    }
};

// Presses the same keys twice: once into fullscreen, once back to the same size and place. Both
// times the toggling key must be used up by the host and not reach the window.
TEST_P(ScalingKeys, ToggleFullscreenAndGiveTheWindowBack) {
    const KeyCase& c = GetParam();
    HWND main = Main(2);
    // Alt on its own normally activates a window's menu bar, so the window needs one for the
    // checks that the menu stays closed to mean anything.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, u"&Esci");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), u"&File");
    ASSERT_TRUE(SetMenu(main, bar));
    Testing::PumpUntilIdle();
    // Measured after the menu is attached, so the size compared later is that of the window with
    // its menu bar.
    const SIZE before = Testing::DisplayWindowSize(main);
    const POINT place = Testing::DisplayWindowPosition(main);
    WindowTest::Log().clear();

    Press(c.down);
    EXPECT_TRUE(IsFullscreen(main));
    EXPECT_EQ(Testing::DisplayWindowSize(main).cx, 1920);
    EXPECT_FALSE(Testing::MenuIsOpen(main));
    // Covers key-down, key-up and character messages, so the program sees no half of the key press
    // either.
    EXPECT_EQ(KeyMessages(main, c.down.back()), 0);

    Press(c.down);
    EXPECT_FALSE(IsFullscreen(main));
    EXPECT_EQ(Testing::DisplayWindowSize(main).cx, before.cx);
    EXPECT_EQ(Testing::DisplayWindowSize(main).cy, before.cy);
    EXPECT_EQ(Testing::DisplayWindowPosition(main).x, place.x);
    EXPECT_EQ(Testing::DisplayWindowPosition(main).y, place.y);
    EXPECT_FALSE(Testing::MenuIsOpen(main));
    EXPECT_EQ(KeyMessages(main, c.down.back()), 0);
}

INSTANTIATE_TEST_SUITE_P(Host, ScalingKeys,
                         ::testing::Values(KeyCase{"F11", {VK_F11}}, KeyCase{"AltEnter", {VK_MENU, VK_RETURN}},
                                           KeyCase{"RightAltEnter", {VK_RMENU, VK_RETURN}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window is made without ScaleNextMainWindow, so the shortcut must not apply: the key arrives
// once as WM_KEYDOWN and the window keeps its 1x size.
TEST_F(Scaling, WithoutAScaledWindowF11IsAnOrdinaryKey) {
    HWND w = TopLevel(kWidth, kHeight);
    Testing::PumpUntilIdle();
    Testing::PressKey(VK_F11);
    Testing::PumpUntilIdle();
    EXPECT_EQ(Count(w, WM_KEYDOWN), 1);
    EXPECT_FALSE(IsFullscreen(w));
    EXPECT_EQ(Testing::DisplayWindowSize(w).cx, kWidth);
}

// A dialog of its own (as the name form) and a popup the main window owns (as a tooltip).
struct FollowerCase {
    const char* name;
    DWORD style;
    // Whether the main window is passed as the parent. The scale has to be followed either way.
    bool owned;
};

void PrintTo(const FollowerCase& c, std::ostream* out) { *out << c.name; }

class ScalingFollowers : public Scaling, public ::testing::WithParamInterface<FollowerCase> {};

// Places a window relative to the main window in the game's coordinates and checks where its
// display window goes, first at 2x and then after the main window grows to 3x.
TEST_P(ScalingFollowers, FollowTheMainScaleAndPlaceAboutIt) {
    const FollowerCase& c = GetParam();
    HWND main = Main(2);
    RECT mainRect{};
    GetWindowRect(main, &mainRect);
    // 40 x 30, its content 30, 20 into the main window's content, as the game sees it.
    RECT outer{0, 0, 40, 30};
    // Grows the rectangle by the frame, so left and top become zero or negative. Adding them to
    // the wanted content position below puts the content, not the frame, at 30, 20, whatever the
    // style.
    AdjustWindowRectEx(&outer, c.style, 0, 0);
    POINT mainContent{};
    ClientToScreen(main, &mainContent);
    HWND dialog =
        CreateWindowExW(0, WindowTest::kClass, u"Dialogo", c.style | WS_VISIBLE, mainContent.x + 30 + outer.left,
                        mainContent.y + 20 + outer.top, outer.right - outer.left, outer.bottom - outer.top,
                        c.owned ? main : nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetDisplayScale(dialog), DisplayScale::Whole(2));
    // The display window holds the content without the frame: 40 x 30 at 2x is 80 x 60, and the
    // offset 30, 20 becomes 60, 40.
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cx, 80);
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cy, 60);
    const POINT mainAt = Testing::DisplayWindowPosition(main);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, mainAt.x + 60);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).y, mainAt.y + 40);
    // Its own coordinates are unchanged, and a click on its display window lands on them.
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 40);
    // The added 1 picks the second display pixel of the 2 x 2 block: 51 / 2 and 21 / 2 round down
    // to 25 and 10.
    const std::optional<POINT> at = WindowTest::ClickLandsAt(dialog, 2 * 25 + 1, 2 * 10 + 1);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->x, 25);
    EXPECT_EQ(at->y, 10);

    // The user makes the main window 3x: the dialog follows; the game's rectangles stay.
    Testing::ResizeDisplayWindow(main, 3 * kWidth, 3 * kHeight);
    Testing::PumpUntilIdle();
    EXPECT_EQ(GetDisplayScale(dialog), DisplayScale::Whole(3));
    EXPECT_EQ(Testing::DisplayWindowSize(dialog).cx, 120);
    // At 3x the offset of 30 becomes 90. It is measured from the main window's place before the
    // resize, so this also requires that the resize leaves its left edge where it was.
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, mainAt.x + 90);
    RECT now{};
    GetWindowRect(main, &now);
    EXPECT_EQ(now.right - now.left, mainRect.right - mainRect.left);
    EXPECT_EQ(now.bottom - now.top, mainRect.bottom - mainRect.top);
}

INSTANTIATE_TEST_SUITE_P(Host, ScalingFollowers,
                         ::testing::Values(FollowerCase{"OwnDialog", WS_CAPTION, false},
                                           FollowerCase{"OwnedPopup", WS_POPUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    SIZE content;  // of the main window
    // The windowed scale asked for. In the fullscreen case the screen decides instead: 1080 / 660
    // gives 18/11.
    int scale;
    bool fullscreen;
    DisplayScale shownAt;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class ScalingBoxes : public Scaling, public ::testing::WithParamInterface<BoxCase> {};

// MessageBoxW does not return until the box is closed, so everything about the open box is
// gathered in an idle hook that runs meanwhile. The hook also clicks the button, and the checks
// follow once the call has returned.
TEST_P(ScalingBoxes, TheMessageBoxIsScaledOverTheMainWindowAndItsButtonWorks) {
    const BoxCase& c = GetParam();
    // Recording is turned off because the test needs a real box with a window to measure and
    // click.
    Testing::RecordMessageBoxes(false);
    ScaleNextMainWindow(c.scale, c.fullscreen);
    HWND main = TopLevel(c.content.cx, c.content.cy);
    Testing::PumpUntilIdle();
    const DisplayScale k = c.shownAt;
    ASSERT_EQ(GetDisplayScale(main), k);
    // Declared outside the hook because the box no longer exists when these values are checked.
    HWND seen = nullptr;
    DisplayScale scale;
    SIZE shown{};
    SIZE client{};
    POINT place{};
    POINT expected{};
    int round = 0;
    Testing::SetIdleHook([&] {
        HWND box = GetForegroundWindow();
        // Measure and click on the first idle round only; later rounds just wait for the box to
        // close.
        if (round++ == 0) {
            seen = box;
            scale = GetDisplayScale(box);
            shown = Testing::DisplayWindowSize(box);
            RECT r{};
            GetClientRect(box, &r);
            client = SIZE{r.right, r.bottom};
            place = Testing::DisplayWindowPosition(box);
            POINT boxAt{};
            POINT mainAt{};
            ClientToScreen(box, &boxAt);
            ClientToScreen(main, &mainAt);
            const POINT mainShown = Testing::DisplayWindowPosition(main);
            const Testing::Placement p = Testing::DisplayPlacement(main);
            // The display window's place, plus the bar beside the picture, plus the scaled
            // distance between the two contents. Without the bar the fullscreen case would be off
            // by 305 pixels.
            expected = POINT{mainShown.x + p.left + k.Apply(boxAt.x - mainAt.x),
                             mainShown.y + p.top + k.Apply(boxAt.y - mainAt.y)};
            // The button sits centred at the bottom: its middle, scaled.
            Testing::ClickDisplayPixel(box, k.Apply(r.right / 2), k.Apply(r.bottom - 12 - 13));
        }
        if (round > 5) Testing::PressKey(VK_ESCAPE);  // never hang a failing test
    });
    const int result = MessageBoxW(main, u"Immagine corrotta", u"errore", MB_OK | MB_TASKMODAL);
    // The hook refers to this function's local variables, so it must be removed before they go out
    // of scope.
    Testing::SetIdleHook(nullptr);
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(IsWindow(seen));
    // Escape also closes an OK box with IDOK, so the result alone does not prove that the click
    // worked. Escape is first sent in the sixth round, and a count of at most 3 shows that the box
    // closed before that.
    EXPECT_LE(round, 3) << "the click on the scaled box did not press the button";
    EXPECT_EQ(scale, k);
    EXPECT_EQ(shown.cx, k.Apply(client.cx));
    EXPECT_EQ(shown.cy, k.Apply(client.cy));
    // Between whole scales the main window's picture is rounded on its own: a pixel either way.
    const int slack = k.IsWhole() ? 0 : 1;
    EXPECT_NEAR(place.x, expected.x, slack);
    EXPECT_NEAR(place.y, expected.y, slack);
}

INSTANTIATE_TEST_SUITE_P(Host, ScalingBoxes,
                         ::testing::Values(BoxCase{"Window2x", {kWidth, kHeight}, 2, false, {2, 1}},
                                           BoxCase{"GameFullscreen1920x1080", {800, 660}, 1, true, {18, 11}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ThroughCase {
    const char* name;
    bool wholeOnly;
    DisplayScale scale;  // fullscreen on a 500 x 300 screen
    int left;
    int top;
    POINT dialog;  // where the dialog's display window goes
};

void PrintTo(const ThroughCase& c, std::ostream* out) { *out << c.name; }

class ScalingThrough : public Scaling, public ::testing::WithParamInterface<ThroughCase> {};

// Takes the main window into fullscreen and back with a dialog open. The dialog must keep its
// place over the content on the display, while the game's own rectangles do not change.
TEST_P(ScalingThrough, AnOpenDialogStaysOverTheContentThroughFullscreen) {
    const ThroughCase& c = GetParam();
    HWND main = Main(2, false, c.wholeOnly);
    RECT outer{0, 0, 40, 30};
    AdjustWindowRectEx(&outer, WS_CAPTION, 0, 0);
    POINT content{};
    ClientToScreen(main, &content);
    HWND dialog = CreateWindowExW(0, WindowTest::kClass, u"Dialogo", WS_CAPTION | WS_VISIBLE,
                                  content.x + 80 + outer.left, content.y + 35 + outer.top, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Testing::PumpUntilIdle();
    // The display position at 2x in the window, kept to check that leaving fullscreen brings the
    // dialog back exactly.
    const POINT windowed = Testing::DisplayWindowPosition(dialog);
    RECT before{};
    GetWindowRect(main, &before);

    // A screen that holds the content twice, as the window did, and half as much again across:
    // with whole scales the scale stays, filling it is 2.5x; the place changes.
    Testing::SetScreenSize(500, 300);
    ASSERT_TRUE(SetFullscreen(main, true));
    Testing::PumpUntilIdle();
    const Testing::Placement p = Testing::DisplayPlacement(main);
    // 500 x 300 allows 2.5 across and 3 down. Whole scales give 2x, a 400 x 200 picture with bars
    // of 50 on each side. Filling gives 2.5x, 500 x 250, with no bar at the left and 25 above.
    ASSERT_EQ(p.exact, c.scale);
    ASSERT_EQ(p.left, c.left);
    ASSERT_EQ(p.top, c.top);
    EXPECT_EQ(GetDisplayScale(dialog), c.scale);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, c.dialog.x);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).y, c.dialog.y);
    RECT during{};
    GetWindowRect(main, &during);
    EXPECT_EQ(during.left, before.left);  // to the game the window has not moved
    EXPECT_EQ(during.right - during.left, before.right - before.left);

    ASSERT_TRUE(SetFullscreen(main, false));
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).x, windowed.x);
    EXPECT_EQ(Testing::DisplayWindowPosition(dialog).y, windowed.y);
    EXPECT_EQ(GetDisplayScale(dialog), DisplayScale::Whole(2));
}

// 80, 35 into the content: at 2x 160, 70; at 2.5x 200, 87.5 rounded to 88.
INSTANTIATE_TEST_SUITE_P(Host, ScalingThrough,
                         ::testing::Values(ThroughCase{"WholeOnly", true, {2, 1}, 50, 50, {50 + 160, 50 + 70}},
                                           ThroughCase{"Fill", false, {5, 2}, 0, 25, {0 + 200, 25 + 88}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scaling, TheLastPresentationOutlivesTheMainWindow) {
    // Zero stands for no scaled main window so far. It has to be read before Main, and a value
    // left over from an earlier test would fail here.
    EXPECT_EQ(LastMainPresentation().windowedScale, 0);
    HWND main = Main(3);
    ASSERT_TRUE(SetFullscreen(main, true));
    // Destroyed while still fullscreen, so the record read afterwards must hold both the
    // fullscreen state and the windowed scale of 3 to go back to.
    DestroyWindow(main);
    const MainPresentation last = LastMainPresentation();
    EXPECT_EQ(last.windowedScale, 3);
    EXPECT_TRUE(last.fullscreen);
}

TEST_F(Scaling, SetDisplayScaleResizesOnlyTheMainWindow) {
    HWND main = Main(1);
    // Created after the scale request was used up by the first window, so this is an ordinary
    // window that follows the main one.
    HWND other = TopLevel(50, 50);
    // Both refusals come before the valid call: a window that is not the main one, and a scale of
    // 0. Setting 4 then takes the other window along as well, and its 50 pixels become 200.
    EXPECT_FALSE(SetDisplayScale(other, 2));
    EXPECT_FALSE(SetDisplayScale(main, 0));
    ASSERT_TRUE(SetDisplayScale(main, 4));
    Testing::PumpUntilIdle();
    EXPECT_EQ(Testing::DisplayWindowSize(main).cx, 4 * kWidth);
    EXPECT_EQ(GetDisplayScale(other), DisplayScale::Whole(4));
    EXPECT_EQ(Testing::DisplayWindowSize(other).cx, 200);
}

}  // namespace

namespace {

// What the desktop asks for reaches the program as its dots per inch; 96 when it says nothing.
TEST_F(Scaling, TheDesktopsDotsPerInchDefaultTo96) {
    // Holds only while no DPI is set on the desktop, which is why TearDown puts it back to 0 after
    // each test.
    EXPECT_EQ(GetDpiForSystem(), 96u);
    Testing::SetDesktopDpi(192);
    EXPECT_EQ(GetDpiForSystem(), 192u);
    // A negative value counts as no answer and gives the default again, instead of keeping the 192
    // set before.
    Testing::SetDesktopDpi(-5);
    EXPECT_EQ(GetDpiForSystem(), 96u);
}

}  // namespace
