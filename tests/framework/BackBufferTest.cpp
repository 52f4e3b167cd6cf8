// The back buffer, the frame protocol, the copies to the window and the marker pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "PixelSupport.h"
#include "framework/Sprite.h"
#include "platform/gdi/Gdi.h"

namespace {

using FrameworkTest::GameWindowTest;
using Host::COLORREF;
using Host::RGB;
using VeskUtility::Sprite;

// Exercises the game window's drawing path: BeginFrame opens a frame, drawing calls paint the back
// buffer and copy the touched area to the window, and EndFrame closes the frame. Results are
// judged by back buffer pixels, window pixels and the sizes in the blit log, which a test clears
// right before the step it measures. Three pixels at the top left, green, white and red, act as
// markers: when none of them is left in the window, the next frame copies the whole client area
// again. Many tests start from FrameWithBackground, so that untouched pixels have a known colour
// that depends on their position.
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSky = RGB(40, 90, 160);
constexpr COLORREF kFigure = RGB(230, 200, 20);

// Holds the size of a copy but not its place, so tests that care where a copy landed have to read
// pixels as well.
struct Blit {
    int width;
    int height;
    bool operator==(const Blit&) const = default;
};

// Lists the copies logged since the last ResetBlitLog, in log order. A test compares the whole
// vector, so an extra copy fails it just as a missing one does.
std::vector<Blit> Blits() {
    std::vector<Blit> out;
    for (const auto& record : Host::Testing::BlitLog()) out.push_back(Blit{record.width, record.height});
    return out;
}

// Found by GoogleTest when a comparison fails, so a vector of copies prints as 58x64 and not as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Blit& b) { return os << b.width << "x" << b.height; }

// Adds two pictures to the window fixture, and readers that look at the same coordinates in the
// source picture, the back buffer and the window.
class BackBufferTest : public GameWindowTest {
public:
    void SetUp() override {
        GameWindowTest::SetUp();
        // The colour changes with the position, so a copy from the wrong place shows up. The
        // remainders keep red within 40 to 239 and green within 20 to 219, which fits a byte:
        // (300, 200) gives RGB(140, 20, 120). Blue stays at 120, so no background pixel can equal
        // a marker, kSky or kFigure.
        background_ = FrameworkTest::MakeBitmap(800, 640, [](int x, int y) {
            return RGB(static_cast<Host::BYTE>(40 + x % 200), static_cast<Host::BYTE>(20 + y % 200), 120);
        });
        figure_ = FrameworkTest::MakeSolidBitmap(48, 64, kFigure);
    }
    void TearDown() override {
        // The base teardown comes first because the game keeps the background handle in
        // backgroundPicture; the bitmaps are deleted only after it.
        GameWindowTest::TearDown();
        Host::DeleteObject(background_);
        Host::DeleteObject(figure_);
    }
    // First frame with the background drawn into it.
    void FrameWithBackground() {
        game->BeginFrame(false);
        game->SetBackground(background_);
        game->EndFrame();
        // Handles the waiting messages, so a late repaint cannot mix with what the test does next.
        Host::Testing::PumpUntilIdle();
    }
    // The expected colour comes from the source picture itself. This works because the background
    // lies unscaled at (0, 0), so picture and client coordinates agree.
    COLORREF Background(int x, int y) const { return FrameworkTest::BitmapPixel(background_, x, y); }
    // The context is null until the first frame has made the back buffer, so a frame must have run
    // before this is called.
    COLORREF Back(int x, int y) const { return Host::GetPixel(game->backBuffer->dc, x, y); }
    COLORREF Window(int x, int y) const { return Host::Testing::WindowPixel(game->handle, x, y); }
    // Takes the reader as a member pointer, so one check serves both Back and Window; the text
    // tells the two apart in a failure.
    void ExpectMarkers(COLORREF (BackBufferTest::*read)(int, int) const, const char* where) const {
        EXPECT_EQ((this->*read)(0, 0), kGreen) << where;
        EXPECT_EQ((this->*read)(1, 0), kWhite) << where;
        EXPECT_EQ((this->*read)(2, 0), kRed) << where;
    }

    // Both bitmaps are made in SetUp and owned by the fixture; the game and the sprites only
    // borrow the handles.
    Host::HBITMAP background_ = nullptr;
    Host::HBITMAP figure_ = nullptr;
};

TEST_F(BackBufferTest, FirstFrameMakesABackBufferAsLargeAsTheClientArea) {
    FirstFrame();
    ASSERT_NE(game->backBuffer->dc, nullptr);
    // The size is taken from the bitmap selected into the context, since the context itself
    // carries none.
    Host::HBITMAP held = static_cast<Host::HBITMAP>(Host::GetCurrentObject(game->backBuffer->dc, Host::OBJ_BITMAP));
    const Host::SIZE size = FrameworkTest::BitmapSize(held);
    const Host::RECT client = Client();
    EXPECT_EQ(size.cx, client.right);
    EXPECT_EQ(size.cy, client.bottom);

    // The present snapshot takes the size of the whole window rectangle.
    ASSERT_NE(game->presentSnapshot, nullptr);
    // GetWindowRect gives screen coordinates, so the size is the difference of the edges. The
    // client rectangle starts at 0, which is why its right and bottom could be used directly
    // above.
    Host::RECT window{};
    Host::GetWindowRect(game->handle, &window);
    EXPECT_EQ(FrameworkTest::BitmapSize(game->presentSnapshot).cx, window.right - window.left);
    EXPECT_EQ(FrameworkTest::BitmapSize(game->presentSnapshot).cy, window.bottom - window.top);
    EXPECT_EQ(game->screenSurface->dc, nullptr) << "the window's context is only held inside a frame";
    EXPECT_FALSE(game->frameOpen);

    Host::HDC first = game->backBuffer->dc;
    FirstFrame();
    EXPECT_EQ(game->backBuffer->dc, first) << "the back buffer is made once";
}

TEST_F(BackBufferTest, SetBackgroundPaintsBothSurfacesWithMarkers) {
    FrameWithBackground();
    EXPECT_TRUE(game->backgroundSet);
    EXPECT_EQ(game->backgroundPicture, background_);
    EXPECT_EQ(Back(300, 200), Background(300, 200));
    EXPECT_EQ(Window(300, 200), Background(300, 200));
    // Column 3 is the first pixel right of the markers; it still shows the picture, so the markers
    // replace three pixels and no more.
    EXPECT_EQ(Back(3, 0), Background(3, 0));
    ExpectMarkers(&BackBufferTest::Back, "back buffer");
    ExpectMarkers(&BackBufferTest::Window, "window");
}

// A null picture must produce the message box and leave the drawn scene alone, yet it still
// replaces the remembered background.
TEST_F(BackBufferTest, MissingBackgroundIsReportedWithTheErrorCode) {
    FrameWithBackground();
    game->BeginFrame(false);
    // Makes the back buffer differ from the old background. Without this, repainting that
    // background would look the same as leaving the buffer untouched.
    game->FillRectangle(100, 100, 50, 50, kSky);
    std::vector<COLORREF> before;
    const Host::RECT client = Client();
    // Samples every third pixel in both directions. The comparison below must walk in the same
    // order, because the samples are matched by a running index alone.
    for (int y = 0; y < client.bottom; y += 3) {
        for (int x = 0; x < client.right; x += 3) before.push_back(Back(x, y));
    }
    // The message ends in the last error code, and ERROR_FILE_NOT_FOUND is 2, hence the 2 in the
    // expected text.
    Host::SetLastError(Host::ERROR_FILE_NOT_FOUND);
    game->SetBackground(nullptr);
    game->EndFrame();

    const auto& boxes = Host::Testing::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Errore");
    EXPECT_EQ(boxes[0].text, u"Errore caricamento immagine - codice errore: 2");
    EXPECT_TRUE(game->backgroundSet);
    // The flag stays true while the picture is null, so backgroundSet alone does not prove that
    // there is a picture to draw.
    EXPECT_EQ(game->backgroundPicture, nullptr);

    std::size_t i = 0;
    int changed = 0;
    for (int y = 0; y < client.bottom; y += 3) {
        for (int x = 0; x < client.right; x += 3) {
            // With a step of 3 this leaves out only the sample at (0, 0), a marker pixel that
            // ExpectMarkers checks separately. The index still advances for it, or all later
            // samples would be compared with the wrong neighbour.
            if (!(y == 0 && x < 3) && Back(x, y) != before[i]) ++changed;
            ++i;
        }
    }
    EXPECT_EQ(changed, 0) << "the back buffer is left as it was";
    ExpectMarkers(&BackBufferTest::Back, "back buffer");
}

// One move of a 48 x 64 sprite, with the copies that its second draw alone should cause.
struct MoveCase {
    const char* what;
    int fromX, fromY, toX, toY;
    std::vector<Blit> expected;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.what; }

class DrawSpriteCopyTest : public BackBufferTest, public ::testing::WithParamInterface<MoveCase> {};

// The first draw gives the sprite an old place; the second has to cover both the old and the new
// one, either with a single union rectangle or with two sprite-sized ones.
TEST_P(DrawSpriteCopyTest, CopiesOnlyWhatChanged) {
    const MoveCase& c = GetParam();
    FrameWithBackground();
    Sprite sprite(48, 64, figure_);
    sprite.x = c.fromX;
    sprite.y = c.fromY;
    game->BeginFrame(false);
    game->DrawSprite(sprite);
    sprite.x = c.toX;
    sprite.y = c.toY;
    // Drops the copy made by the first draw, so the log holds only what the move causes.
    Host::Testing::ResetBlitLog();
    game->DrawSprite(sprite);
    game->EndFrame();
    // Read after EndFrame, so this also shows that closing the frame logs no further copy.
    EXPECT_EQ(Blits(), c.expected) << c.what;

    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(Window(c.toX + 20, c.toY + 30), kFigure);
    // The old place is checked only when the new rectangle starts right of it. From 10 to 200, 58
    // <= 200 holds and column 15 must show the background; from 10 to 20 the sprite still covers
    // that column.
    if (c.fromX + 48 <= c.toX) {
        EXPECT_EQ(Window(c.fromX + 5, c.fromY + 30), Background(c.fromX + 5, c.fromY + 30)) << "old place restored";
    }
}

// The union runs from the smaller left edge to the larger right edge: 10 to 20 + 48 gives 58
// columns. The limit is 2 x 48 + 10 = 106: moving to 68 gives 68 + 48 - 10 = 106 and stays one
// copy, while 69 gives 107 and splits into two. The vertical move of 40 adds to the height, 64 +
// 40 = 104.
INSTANTIATE_TEST_SUITE_P(
    Moves, DrawSpriteCopyTest,
    ::testing::Values(MoveCase{"short move: one union rectangle", 10, 100, 20, 100, {{58, 64}}},
                      MoveCase{"far move: two sprite-sized rectangles", 10, 100, 200, 100, {{48, 64}, {48, 64}}},
                      MoveCase{"union of 106 is not wider than 2 x 48 + 10", 10, 100, 68, 100, {{106, 64}}},
                      MoveCase{"union of 107 is", 10, 100, 69, 100, {{48, 64}, {48, 64}}},
                      MoveCase{"vertical move", 300, 100, 300, 140, {{48, 104}}},
                      MoveCase{"no move", 300, 100, 300, 100, {{48, 64}}}));

// A sprite that was never drawn has no old place to restore, so one copy of its own size is
// enough. The log is read before EndFrame, which shows that the copy happens in DrawSprite itself.
TEST_F(BackBufferTest, FirstDrawOfANewSpriteCopiesItsRectangle) {
    FrameWithBackground();
    Sprite sprite(48, 64, figure_);
    sprite.x = 150;
    sprite.y = 200;
    game->BeginFrame(false);
    Host::Testing::ResetBlitLog();
    game->DrawSprite(sprite);
    EXPECT_EQ(Blits(), (std::vector<Blit>{{48, 64}}));
    game->EndFrame();
}

// With no frame open, drawing changes the back buffer but neither copies to the window nor causes
// a later repaint.
TEST_F(BackBufferTest, OutsideAFrameOnlyTheBackBufferIsDrawn) {
    FrameWithBackground();
    Sprite sprite(48, 64, figure_);
    sprite.x = 150;
    sprite.y = 200;
    Host::Testing::ResetBlitLog();
    game->DrawSprite(sprite);
    game->FillRectangle(400, 400, 20, 20, kSky);
    // Pumping before the checks gives a queued repaint its chance to run; an empty log afterwards
    // means that none was waiting.
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Blits().empty());
    EXPECT_EQ(Back(160, 210), kFigure);
    EXPECT_EQ(Back(410, 410), kSky);
    EXPECT_EQ(Window(160, 210), Background(160, 210));
    EXPECT_EQ(Window(410, 410), Background(410, 410));
}

// While accumulateDirty is set, draws only stretch dirtyRect, and FlushDirty copies the collected
// area once. A scene of many sprites thus appears in one step.
TEST_F(BackBufferTest, SceneRebuildReachesTheWindowInOneCopy) {
    FrameWithBackground();
    Sprite a(48, 64, figure_);
    Sprite b(48, 64, figure_);
    a.x = 100;
    a.y = 50;
    b.x = 300;
    b.y = 200;
    game->BeginFrame(false);
    // The caller fixes the top left corner of the area; the draws push out right and bottom.
    // Sprite a ends at (148, 114) and b at (348, 264), so the larger values, 348 and 264, remain.
    game->dirtyRect.left = 0;
    game->dirtyRect.top = 0;
    game->accumulateDirty = true;
    Host::Testing::ResetBlitLog();
    game->DrawSprite(a);
    game->DrawSprite(b);
    EXPECT_TRUE(Blits().empty()) << "while accumulating nothing is copied";
    EXPECT_EQ(game->dirtyRect.right, 348);
    EXPECT_EQ(game->dirtyRect.bottom, 264);
    game->FlushDirty();
    EXPECT_FALSE(game->accumulateDirty);
    EXPECT_EQ(Blits(), (std::vector<Blit>{{348, 264}}));
    // The first flush cleared accumulateDirty, so this one must return without copying the same
    // area again.
    game->FlushDirty();
    EXPECT_EQ(Blits().size(), 1u) << "a second flush has nothing to do";
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(Window(110, 60), kFigure);
    EXPECT_EQ(Window(310, 210), kFigure);
}

// Erasing puts the scene back into the back buffer and copies the same rectangle to the window, so
// both surfaces must show the background where the sprite stood.
TEST_F(BackBufferTest, EraseSpriteRestoresAndCopiesTheSpriteRectangle) {
    FrameWithBackground();
    Sprite sprite(48, 64, figure_);
    sprite.x = 120;
    sprite.y = 300;
    game->BeginFrame(false);
    game->DrawSprite(sprite);
    // Removes the copy of the draw, which has the same 48 x 64 size and would otherwise hide a
    // missing copy by the erase.
    Host::Testing::ResetBlitLog();
    game->EraseSprite(sprite);
    game->EndFrame();
    EXPECT_EQ(Blits(), (std::vector<Blit>{{48, 64}}));
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(Back(130, 310), Background(130, 310));
    EXPECT_EQ(Window(130, 310), Background(130, 310));
}

// Only RGB(0, 0, 0) counts as transparent; a colour one step away must still be drawn.
TEST_F(BackBufferTest, TransparentSpriteShowsTheSceneThroughPureBlack) {
    FrameWithBackground();
    Host::HBITMAP ring = FrameworkTest::MakeBitmap(20, 20, [](int x, int y) {
        // One almost black pixel sits in the middle of a pure black square that covers 5 to 14 in
        // both directions. The rest of the picture is figure colour.
        if (x == 10 && y == 10) return RGB(0, 0, 1);
        return (x > 4 && x < 15 && y > 4 && y < 15) ? RGB(0, 0, 0) : kFigure;
    });
    Sprite sprite(20, 20, ring);
    sprite.x = 400;
    sprite.y = 300;
    game->BeginFrame(false);
    game->DrawSprite(sprite);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(Window(400, 300), kFigure);
    // Picture pixel (7, 7) lies in the black square, so the background shows here; (10, 10) below
    // is the almost black one and stays.
    EXPECT_EQ(Window(407, 307), Background(407, 307));
    EXPECT_EQ(Window(410, 310), RGB(0, 0, 1));
    Host::DeleteObject(ring);
}

TEST_F(BackBufferTest, SceneSnapshotKeepsTheBackBufferOfItsMoment) {
    FrameWithBackground();
    game->BeginFrame(false);
    // The arguments are top, left, width, height, so this covers columns 60 to 69 and rows 50 to
    // 59. The pixel read later is therefore x = 65, y = 55.
    game->FillRectangle(50, 60, 10, 10, kSky);
    game->TakeSceneSnapshot();
    // Painted over the same place after the snapshot; the snapshot must still show kSky, which
    // proves that it is a copy and not a view of the back buffer.
    game->FillRectangle(50, 60, 10, 10, kFigure);
    game->EndFrame();
    ASSERT_NE(game->sceneSnapshot, nullptr);
    Host::RECT window{};
    Host::GetWindowRect(game->handle, &window);
    EXPECT_EQ(FrameworkTest::BitmapSize(game->sceneSnapshot).cx, window.right - window.left);
    EXPECT_EQ(FrameworkTest::BitmapPixel(game->sceneSnapshot, 65, 55), kSky);
    EXPECT_EQ(FrameworkTest::BitmapPixel(game->sceneSnapshot, 300, 300), Background(300, 300));

    // Taking a second snapshot makes one bitmap and frees one, so the count must not move. It
    // happens outside a frame, so a snapshot needs only the back buffer.
    const int bitmaps = Host::Testing::LiveBitmapCount();
    game->TakeSceneSnapshot();
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), bitmaps) << "the old snapshot is released";
    EXPECT_EQ(FrameworkTest::BitmapPixel(game->sceneSnapshot, 65, 55), kFigure);
}

TEST_F(BackBufferTest, DamagedWindowIsRepaintedFromTheBackBuffer) {
    FrameWithBackground();
    game->BeginFrame(false);
    game->FillRectangle(200, 200, 30, 30, kSky);
    game->EndFrame();
    Host::Testing::DamageWindow(game->handle);
    // Makes sure that the damage really blackened the window; otherwise the checks after the
    // repaint would pass without one.
    ASSERT_EQ(Window(300, 300), RGB(0, 0, 0));
    Host::Testing::PumpUntilIdle();  // the system's repaint
    EXPECT_EQ(Window(300, 300), Background(300, 300));
    // This fill exists in the back buffer but not in the background picture, so it shows which of
    // the two the repaint used.
    EXPECT_EQ(Window(210, 210), kSky);
    ExpectMarkers(&BackBufferTest::Window, "window");
}

// No messages are pumped between the damage and the checks, so it is the frame itself that notices
// the lost markers and restores the window.
TEST_F(BackBufferTest, NextFrameRepaintsADamagedWindow) {
    FrameWithBackground();
    Host::Testing::DamageWindow(game->handle);
    game->BeginFrame(false);
    game->EndFrame();
    EXPECT_EQ(Window(500, 400), Background(500, 400));
    ExpectMarkers(&BackBufferTest::Window, "window");
}

// Another window painted over the game's client area, leaving at most one marker pixel.
class CoveredWindowTest : public BackBufferTest, public ::testing::WithParamInterface<int> {};

// The frame reads the three marker pixels in the window, and a single one with its right colour is
// enough to take the whole window as intact.
TEST_P(CoveredWindowTest, RepaintOnlyWhenNoMarkerSurvives) {
    const int survivor = GetParam();  // -1: none
    FrameWithBackground();
    const COLORREF colours[3] = {kGreen, kWhite, kRed};
    const Host::RECT client = Client();
    // Paints straight into the window, past the game and without marking anything as damaged, so
    // only the marker check can discover the change.
    Host::HDC dc = Host::GetDC(game->handle);
    Host::HBRUSH grey = Host::CreateSolidBrush(RGB(90, 90, 90));
    Host::FillRect(dc, &client, grey);
    Host::DeleteObject(grey);
    // The number is both the column and the index of the colour: survivor 2 puts red at (2, 0).
    if (survivor >= 0) Host::SetPixel(dc, survivor, 0, colours[survivor]);
    Host::ReleaseDC(game->handle, dc);

    Host::Testing::ResetBlitLog();
    game->BeginFrame(false);
    game->EndFrame();
    if (survivor >= 0) {
        // The grey stays although the picture is gone, because the surviving marker suppresses the
        // copy.
        EXPECT_EQ(Window(300, 300), RGB(90, 90, 90)) << "marker " << survivor << " survived";
        EXPECT_TRUE(Blits().empty());
    } else {
        EXPECT_EQ(Window(300, 300), Background(300, 300));
        ExpectMarkers(&BackBufferTest::Window, "window");
        EXPECT_EQ(Blits().size(), 1u) << "one copy of the whole client area";
    }
}

// Runs once with no marker left and once for each marker alone, so each of the three is shown to
// be enough by itself.
INSTANTIATE_TEST_SUITE_P(Markers, CoveredWindowTest, ::testing::Values(-1, 0, 1, 2));

TEST_F(BackBufferTest, BackBufferWithoutMarkersIsNotCopied) {
    FrameWithBackground();
    // Cover row 0 of the back buffer without the markers being written again (top is not 0).
    game->FillRectangle(-1, 0, 10, 5, kSky);
    Host::Testing::DamageWindow(game->handle);
    game->BeginFrame(false);
    game->EndFrame();
    // The damaged window has no markers either, which would normally cause a full copy. The frame
    // also looks for them in the back buffer and skips the copy when they are missing there, so
    // the window stays black.
    EXPECT_EQ(Window(300, 300), RGB(0, 0, 0));
}

// One drawing operation near the top left corner, and whether it should bring the markers back.
struct MarkerCase {
    const char* what;
    // Gets the game, a 64 x 64 picture in kSky and an opaque 48 x 64 sprite, and runs inside an
    // open frame.
    std::function<void(VeskUtility::FormGames&, Host::HBITMAP picture, Sprite& sprite)> draw;
    bool markers;  // otherwise (0, 0) shows what was drawn
};

std::ostream& operator<<(std::ostream& os, const MarkerCase& c) { return os << c.what; }

class MarkerRuleTest : public BackBufferTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerRuleTest, DrawingOverTheCornerWritesTheMarkersAgain) {
    const MarkerCase& c = GetParam();
    FrameWithBackground();
    Host::HBITMAP picture = FrameworkTest::MakeSolidBitmap(64, 64, kSky);
    Sprite sprite(48, 64, figure_);
    // Draws the sprite's rectangle as a plain opaque block, with no colour left out.
    sprite.transparent = false;
    game->BeginFrame(false);
    c.draw(*game, picture, sprite);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    if (c.markers) {
        ExpectMarkers(&BackBufferTest::Back, c.what);
        ExpectMarkers(&BackBufferTest::Window, c.what);
    } else {
        EXPECT_NE(Back(0, 0), kGreen) << c.what;
        EXPECT_NE(Window(0, 0), kGreen) << c.what;
    }
    Host::DeleteObject(picture);
}

// An operation writes the markers again when its top is exactly row 0 and it starts at the corner;
// starts at columns 0, 1 and 2 are covered here. With a top of -1 it paints over row 0 all the
// same, but the markers are not rewritten and stay lost.
INSTANTIATE_TEST_SUITE_P(
    Operations, MarkerRuleTest,
    ::testing::Values(MarkerCase{"fill at the corner",
                                 [](auto& g, auto, auto&) { g.FillRectangle(0, 0, 40, 20, kSky); }, true},
                      MarkerCase{"fill starting at column 2",
                                 [](auto& g, auto, auto&) { g.FillRectangle(0, 2, 40, 20, kSky); }, true},
                      MarkerCase{"fill one row above the top",
                                 [](auto& g, auto, auto&) { g.FillRectangle(-1, 0, 40, 20, kSky); }, false},
                      MarkerCase{"picture part at the corner",
                                 [](auto& g, auto picture, auto&) {
                                     // The rectangle is left, top, right, bottom within the
                                     // picture; the two numbers after it are the destination x and
                                     // y.
                                     g.BlitPicturePart(Host::RECT{0, 0, 30, 30}, picture, 0, 0);
                                 },
                                 true},
                      MarkerCase{"picture part one row up",
                                 [](auto& g, auto picture, auto&) {
                                     // With the destination one row up, picture row 1 lands on row
                                     // 0 and covers the markers.
                                     g.BlitPicturePart(Host::RECT{0, 0, 30, 30}, picture, 0, -1);
                                 },
                                 false},
                      MarkerCase{"sprite at the corner",
                                 [](auto& g, auto, auto& s) {
                                     s.x = 1;
                                     s.y = 0;
                                     g.DrawSprite(s);
                                 },
                                 true},
                      MarkerCase{"sprite one row up",
                                 [](auto& g, auto, auto& s) {
                                     s.x = 0;
                                     s.y = -1;
                                     g.DrawSprite(s);
                                 },
                                 false},
                      MarkerCase{"sprite erased at the corner",
                                 [](auto& g, auto, auto& s) {
                                     s.x = 0;
                                     s.y = 0;
                                     s.saveUnder = false;
                                     g.DrawSprite(s);
                                     // Wipes out the markers that the draw has just written.
                                     // Starting at row -1 it does not restore them, so if they are
                                     // present at the end, EraseSprite wrote them.
                                     g.FillRectangle(-1, 0, 40, 20, kSky);
                                     g.EraseSprite(s);
                                 },
                                 true}));

TEST_F(BackBufferTest, PicturePartIsCopiedFromItsSourceRectangle) {
    FrameWithBackground();
    // Red holds the column and green the row, so a copied pixel tells where in the picture it came
    // from.
    Host::HBITMAP picture = FrameworkTest::MakeBitmap(
        100, 100, [](int x, int y) { return RGB(static_cast<Host::BYTE>(x), static_cast<Host::BYTE>(y), 9); });
    game->BeginFrame(false);
    // The right and bottom edges are exclusive, so 30 x 50 pixels land at (300, 100). The last one
    // is (329, 149), from picture pixel (39, 69); column 330 and row 150 already belong to the
    // background.
    game->BlitPicturePart(Host::RECT{10, 20, 40, 70}, picture, 300, 100);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    for (auto read : {&BackBufferTest::Back, &BackBufferTest::Window}) {
        EXPECT_EQ((this->*read)(300, 100), RGB(10, 20, 9));
        EXPECT_EQ((this->*read)(329, 149), RGB(39, 69, 9));
        EXPECT_EQ((this->*read)(330, 100), Background(330, 100));
        EXPECT_EQ((this->*read)(300, 150), Background(300, 150));
    }
    Host::DeleteObject(picture);
}

// Text is drawn smoothed: a pixel counts as ink when it is light on the black ground.
bool Ink(COLORREF c) {
    // CLR_INVALID has all bits set and would pass as a light colour, so a failed pixel read must
    // be ruled out first.
    return c != Host::CLR_INVALID && Host::GetRValue(c) > 100 && Host::GetGValue(c) > 100 && Host::GetBValue(c) > 100;
}

// First and last column of the window with ink in columns left .. right, rows top .. top + height.
std::pair<int, int> InkColumns(Host::HWND window, int left, int right, int top, int height) {
    // Both stay -1 when no column has ink, which the callers use to tell that nothing was drawn.
    int first = -1;
    int last = -1;
    // The right column and the row top + height are themselves not read. A column counts from its
    // first ink pixel on, and since columns are visited in rising order, the last hit is the
    // rightmost.
    for (int x = left; x < right; ++x) {
        for (int y = top; y < top + height; ++y) {
            if (Ink(Host::Testing::WindowPixel(window, x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

struct AlignCase {
    int alignment;
    const char* what;
};

std::ostream& operator<<(std::ostream& os, const AlignCase& c) { return os << c.what; }

class TextBoxTest : public BackBufferTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextBoxTest, TextSitsInTheBoxAtTwoTwo) {
    game->BeginFrame(false);
    game->FillRectangle(-1, 0, 800, 41, RGB(0, 0, 0));  // row 0 black, no markers
    game->DrawTextInBox(600, 30, "Lives: 3", kWhite, GetParam().alignment);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    // Searches the rows of the box only, 2 to 31, but the full width, so text that runs out of the
    // box sideways still moves the gaps.
    const auto [first, last] = InkColumns(game->handle, 0, 800, 2, 30);
    ASSERT_GE(first, 0) << "text was drawn";
    const int leftGap = first - 2;
    // The box starts at column 2 and is 600 wide, so its right edge is 602.
    const int rightGap = 602 - last;
    switch (GetParam().alignment) {
        case 0: EXPECT_LT(leftGap, 10) << GetParam().what; break;
        case 1:
            EXPECT_LT(rightGap, 10) << GetParam().what;
            EXPECT_GT(leftGap, 300) << GetParam().what;
            break;
        // Alignment 2, centred: both gaps must be nearly equal, and a left gap above 100 shows
        // that the text really moved away from the edge.
        default:
            EXPECT_NEAR(leftGap, rightGap, 12) << GetParam().what;
            EXPECT_GT(leftGap, 100) << GetParam().what;
            break;
    }
    EXPECT_EQ(Window(0, 0), RGB(0, 0, 0)) << "the text box writes no markers";
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextBoxTest,
                         ::testing::Values(AlignCase{0, "left"}, AlignCase{1, "right"}, AlignCase{2, "centred"}));

TEST_F(BackBufferTest, TextAtAPointReachesBothSurfaces) {
    FrameWithBackground();
    game->BeginFrame(false);
    game->FillRectangle(100, 100, 300, 40, RGB(0, 0, 0));
    game->DrawTextAt(110, 110, "Score: 000050", kWhite);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    const auto [first, last] = InkColumns(game->handle, 100, 400, 110, 20);
    // No ink may lie left of the requested point, and the first letter must begin within ten
    // pixels of it; ink beyond column 150 shows that more than the first letter was drawn.
    EXPECT_GE(first, 110);
    EXPECT_LT(first, 120);
    EXPECT_GT(last, 150);
    // Counts ink in the back buffer as well, since the columns above were measured in the window
    // only.
    int backInk = 0;
    for (int x = 110; x < 300; ++x) {
        for (int y = 110; y < 130; ++y) backInk += Ink(Back(x, y));
    }
    EXPECT_GT(backInk, 20);
}

struct TextPlace {
    // Also becomes part of the test's name, where GoogleTest accepts no spaces, hence the joined
    // words.
    const char* name;
    int x, y;  // y below 0: that far above the bottom of the client area
};

std::ostream& operator<<(std::ostream& os, const TextPlace& p) { return os << p.name; }

class TextCopyTest : public BackBufferTest, public ::testing::WithParamInterface<TextPlace> {};

// Text drawn in a frame leaves the window with exactly the back buffer's pixels around it, at
// the corner with the markers and where the line runs past the client area too.
TEST_P(TextCopyTest, TheWindowShowsTheBackBuffersText) {
    const TextPlace& place = GetParam();
    const Host::RECT client = Client();
    // Turns a negative y into a distance from the bottom: -8 becomes client.bottom - 8, so the
    // line runs past the lower edge. A negative x is kept and starts the text left of the window.
    const TextPlace p{place.name, place.x, place.y < 0 ? client.bottom + place.y : place.y};
    FrameWithBackground();
    game->BeginFrame(false);
    // The space after \xB0 ends the hex escape, which would otherwise take in any hex digits that
    // follow.
    game->DrawTextAt(p.x, p.y, "Classifica: 1\xB0 Score Wj", kWhite);
    game->EndFrame();
    Host::Testing::PumpUntilIdle();
    int differ = 0;
    int ink = 0;
    // Checks a band from 40 rows above the text to 60 below, cut to the client area, over the full
    // width. A copy that is too small or too large near the text thus shows as a difference.
    for (int y = std::max(0, p.y - 40); y < std::min<int>(client.bottom, p.y + 60); ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF shown = Window(x, y);
            if (shown != Back(x, y)) ++differ;
            // At the top rows the three markers differ from the background too, but they add only
            // 3, far below the 20 required.
            if (shown != Background(x, y)) ++ink;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(ink, 20) << "the text reached the window";
}

INSTANTIATE_TEST_SUITE_P(Places, TextCopyTest,
                         ::testing::Values(TextPlace{"middle", 300, 200}, TextPlace{"corner", 0, 0},
                                           TextPlace{"pastTheRight", 700, 400}, TextPlace{"pastTheBottom", 50, -8},
                                           TextPlace{"pastTheLeft", -40, 300}, TextPlace{"top", 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the window is closed, frames must still run and draw into the existing back buffer, without
// replacing it or the present snapshot.
TEST_F(BackBufferTest, FramesAfterTheWindowIsGoneKeepTheBackBuffer) {
    FrameWithBackground();
    Host::HDC buffer = game->backBuffer->dc;
    Host::HBITMAP snapshot = game->presentSnapshot;
    Host::SendMessageW(game->handle, Host::WM_CLOSE, 0, 0);
    ASSERT_FALSE(Host::IsWindow(game->handle));
    Sprite sprite(48, 64, figure_);
    sprite.x = 200;
    sprite.y = 200;
    // Two rounds, so the state left by the first frame without a window is also met by the next
    // BeginFrame.
    for (int i = 0; i < 2; ++i) {
        game->BeginFrame(false);
        game->DrawSprite(sprite);
        game->EndFrame();
    }
    EXPECT_EQ(game->backBuffer->dc, buffer);
    EXPECT_EQ(game->presentSnapshot, snapshot);
    EXPECT_EQ(Back(210, 210), kFigure);
    EXPECT_EQ(Back(300, 300), Background(300, 300));
}

// A paint that arrives in the middle of a frame ends the open state but must leave the window's
// context alone, because EndFrame is still to come and gives it up.
TEST_F(BackBufferTest, PaintDuringAnOpenFrameOnlyClosesTheFlag) {
    FrameWithBackground();
    game->BeginFrame(true);
    EXPECT_TRUE(game->frameOpen);
    Host::HDC held = game->screenSurface->dc;
    game->Paint();
    EXPECT_FALSE(game->frameOpen);
    EXPECT_EQ(game->screenSurface->dc, held) << "the frame's context is kept";
    game->EndFrame();
    EXPECT_EQ(game->screenSurface->dc, nullptr);
}

}  // namespace
