// Drawing surfaces and fonts of the toolkit over memory device contexts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BitmapPixels.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/Drawing.h"
#include "toolkit/FontSpec.h"

using namespace Host;
using TestCommon::BitmapPixels;
using VeskUtility::Drawing;
using VeskUtility::FontSpec;

namespace {

// Test surfaces start out filled with this colour, and InkLeft and InkRight count every other
// colour as ink. It is not black, so a pixel that a mask left alone can be told from a black one
// that was drawn.
constexpr COLORREF kBack = 0x336699;

// Counts the failures the drawing reports.
class CountingDrawing : public Drawing {
public:
    // No window is passed, so there is no context to draw on until AttachDc supplies one.
    CountingDrawing() : Drawing(nullptr) {}
    // Counts first and then runs the base handler, so the normal failure handling stays in effect
    // while a test watches the number.
    void OnDrawingFailure() override {
        ++failures;
        Drawing::OnDrawingFailure();
    }
    // Public so that a test can set it back to 0 between two steps and judge the second step
    // alone.
    int failures = 0;
};

// Builds a 32-bit bitmap from colours given row by row: with w = 2, index 3 lands on x = 3 % 2 =
// 1, y = 3 / 2 = 1. The caller owns the result and has to delete it, usually by way of Keep.
HBITMAP MakeBitmap(int w, int h, const std::vector<COLORREF>& pixels) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        SetPixel(dc, static_cast<int>(i) % w, static_cast<int>(i) / w, pixels[i]);
    // The bitmap has to leave this context before it is handed out, because GDI lets a bitmap be
    // selected into one memory context at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    return b;
}

// A drawing on its own W x H memory context filled with kBack; checks for leaks at the end.
class Surface : public ::testing::Test {
protected:
    // Has to run before a test draws or reads pixels, since width and height are 0 and the drawing
    // has no context until then. The context and the bitmap inside it pass to the drawing, which
    // releases them in EndDrawing.
    void Open(int w, int h) {
        width = w;
        height = h;
        HDC m = CreateCompatibleDC(nullptr);
        HBITMAP b = CreateBitmap(w, h, 1, 32, nullptr);
        // SelectObject returns the bitmap that was selected before, so that one goes to
        // DeleteObject while b stays in the context.
        DeleteObject(SelectObject(m, b));
        drawing.AttachDc(m);
        // The pen has the fill colour on purpose: a box filled without a pen leaves its last row
        // and column untouched, so the one-pixel outline is what completes the surface.
        drawing.FillBox(1, kBack, 0, 0, w, h, kBack);
    }
    // Takes the counts before the test body creates anything, so TearDown compares with the state
    // at the start and not with zero.
    void SetUp() override {
        dcs = Testing::LiveDcCount();
        bitmaps = Testing::LiveBitmapCount();
        pens = Testing::LivePenCount();
        brushes = Testing::LiveBrushCount();
    }
    // The surface's own context and bitmap are still alive here, so EndDrawing has to come before
    // the counts are compared. A bitmap left selected in some context by a test could not be
    // deleted by the loop and would show up as a leak.
    void TearDown() override {
        for (HBITMAP b : owned) DeleteObject(b);
        drawing.EndDrawing();
        EXPECT_EQ(Testing::LiveDcCount(), dcs);
        EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps);
        EXPECT_EQ(Testing::LivePenCount(), pens);
        EXPECT_EQ(Testing::LiveBrushCount(), brushes);
    }
    // Hands over a bitmap for deletion in TearDown and returns it, so it can wrap the call that
    // creates it. Do not also delete a kept bitmap in the test.
    HBITMAP Keep(HBITMAP b) {
        owned.push_back(b);
        return b;
    }
    // Reads the surface row by row, so the expected lists can be read as rows: on a 4 x 4 surface
    // the pixel at x = 2, y = 1 is entry 1 * 4 + 2 = 6.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.push_back(GetPixel(drawing.dc, x, y));
        return out;
    }
    // Scans column by column from the left, so the first hit is the leftmost inked column whatever
    // its row. Gives -1 on a blank surface.
    int InkLeft() const {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (GetPixel(drawing.dc, x, y) != kBack) return x;
        return -1;
    }
    // Returns the column after the last inked one, so InkRight minus InkLeft is the width of the
    // ink. A blank surface gives -1 here too.
    int InkRight() const {
        for (int x = width - 1; x >= 0; --x)
            for (int y = 0; y < height; ++y)
                if (GetPixel(drawing.dc, x, y) != kBack) return x + 1;
        return -1;
    }
    CountingDrawing drawing;
    std::vector<HBITMAP> owned;
    int width = 0, height = 0;
    int dcs = 0, bitmaps = 0, pens = 0, brushes = 0;
};

// Two frames of 2 x 2 stacked: black is transparent, 0x010101 is not.
const COLORREF K = 0x000000, N = 0x010101, G = 0x00FF00, R = 0x0000FF, U = 0xFF0000, B = kBack;
// Read in rows of two: the first frame is K N over G K, the second is U K over K R and starts at
// source row 2.
const std::vector<COLORREF> kSheet = {K, N, G, K, U, K, K, R};

// The call is held as a function so that one test body can run both DrawMaskedFrame and
// DrawMaskedBitmap with different arguments.
struct MaskCase {
    const char* name;
    std::function<void(Drawing&, HBITMAP)> draw;
    std::vector<COLORREF> expected;  // 4 x 4 destination
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class Masked : public Surface, public ::testing::WithParamInterface<MaskCase> {};

// The near-black N in the sheet makes sure that the mask is built from exact black and not from
// dark colours in general.
TEST_P(Masked, BlackLeavesTheDestinationEverythingElseIsDrawn) {
    Open(4, 4);
    HBITMAP sheet = Keep(MakeBitmap(2, 4, kSheet));
    GetParam().draw(drawing, sheet);
    EXPECT_EQ(Pixels(), GetParam().expected);
    EXPECT_EQ(drawing.failures, 0);
}

// FirstFrame puts the sheet's N from (1,0) at (2,1), entry 6, and G from (0,1) at (1,2), entry 9.
// The last argument of DrawMaskedFrame is the source row, 2 for the second frame. At (-1,3) just N
// stays on the surface, in entry 12. A size of 0 x 0 means the bitmap's own size, while 4 x 2
// doubles the columns and takes source rows 1 and 3.
INSTANTIATE_TEST_SUITE_P(Drawing, Masked,
                         ::testing::Values(MaskCase{"FirstFrame",
                                                    [](Drawing& d, HBITMAP s) { d.DrawMaskedFrame(1, 1, 2, 2, s, 0); },
                                                    {B, B, B, B, B, B, N, B, B, G, B, B, B, B, B, B}},
                                           MaskCase{"SecondFrame",
                                                    [](Drawing& d, HBITMAP s) { d.DrawMaskedFrame(2, 0, 2, 2, s, 2); },
                                                    {B, B, U, B, B, B, B, R, B, B, B, B, B, B, B, B}},
                                           MaskCase{"FramePastTheEdge",
                                                    [](Drawing& d, HBITMAP s) { d.DrawMaskedFrame(-1, 3, 2, 2, s, 0); },
                                                    {B, B, B, B, B, B, B, B, B, B, B, B, N, B, B, B}},
                                           MaskCase{"WholeBitmap",
                                                    [](Drawing& d, HBITMAP s) { d.DrawMaskedBitmap(0, 0, 0, 0, s); },
                                                    {B, N, B, B, G, B, B, B, U, B, B, B, B, R, B, B}},
                                           MaskCase{"Stretched",
                                                    [](Drawing& d, HBITMAP s) { d.DrawMaskedBitmap(0, 0, 4, 2, s); },
                                                    {G, G, B, B, B, B, R, R, B, B, B, B, B, B, B, B}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Copies : public Surface {};

// The steps build on each other: each expectation relies on what the earlier copies left on the
// surface.
TEST_F(Copies, PlainScaledAndPartialCopies) {
    Open(4, 4);
    HBITMAP pic = Keep(MakeBitmap(2, 2, {1, 2, 3, 4}));
    drawing.DrawBitmap(pic);
    EXPECT_EQ(Pixels(), (std::vector<COLORREF>{1, 2, B, B, 3, 4, B, B, B, B, B, B, B, B, B, B}));
    drawing.DrawBitmapScaled(2, 2, 0, 0, pic);  // width 0: own size
    // Placed at (2,2) in its own size, the picture's last pixel, 4, reaches the corner (3,3).
    EXPECT_EQ(GetPixel(drawing.dc, 3, 3), 4u);
    drawing.DrawBitmapScaled(0, 0, 4, 4, pic);  // stretched over everything
    EXPECT_EQ(Pixels(), (std::vector<COLORREF>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    // The last two arguments are the source corner: one column, two rows from (1,0) picks the 2
    // and the 4. The neighbour at (1,0) has to keep the 1 from the stretched copy.
    drawing.DrawBitmapPart(0, 0, 1, 2, pic, 1, 0);
    EXPECT_EQ(GetPixel(drawing.dc, 0, 0), 2u);
    EXPECT_EQ(GetPixel(drawing.dc, 0, 1), 4u);
    EXPECT_EQ(GetPixel(drawing.dc, 1, 0), 1u);
    EXPECT_EQ(drawing.failures, 0);
}

// The area starts at column 1 and is larger than the 3 x 2 surface. The new bitmap still gets the
// full 5 x 4 size, and the marked pixel (2,1) moves to (2 - 1, 1) = (1,1).
TEST_F(Copies, CopyToBitmapReachingPastTheSurfaceIsClipped) {
    Open(3, 2);
    SetPixel(drawing.dc, 2, 1, 0x0A0B0C);
    HBITMAP copy = Keep(drawing.CopyToBitmap(1, 0, 5, 4));
    ASSERT_NE(copy, nullptr);
    BITMAP bm;
    GetObjectW(copy, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 4);
    HDC m = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(m, copy);
    EXPECT_EQ(GetPixel(m, 1, 1), 0x0A0B0Cu);
    EXPECT_EQ(GetPixel(m, 0, 0), kBack);
    EXPECT_EQ(GetPixel(m, 3, 3), 0u);  // outside the source: never read, left black
    // Released from m first, because TearDown deletes the copy and a selected bitmap cannot be
    // deleted.
    SelectObject(m, old);
    DeleteDC(m);
}

struct RecopyCase {
    const char* name;
    // Top left corner of the copied area on the surface; it may be negative or lie beyond the
    // surface.
    int x, y;
    std::vector<COLORREF> expected;  // the kept 2 x 2 bitmap afterwards
};
void PrintTo(const RecopyCase& c, std::ostream* out) { *out << c.name; }

class Recopy : public Surface, public ::testing::WithParamInterface<RecopyCase> {};

// A kept bitmap taken again holds what a new copy of that area would: nothing of what it held.
TEST_P(Recopy, AKeptBitmapTakesTheAreaAsANewCopyWould) {
    const RecopyCase& c = GetParam();
    Open(3, 2);
    SetPixel(drawing.dc, 0, 0, 1);
    SetPixel(drawing.dc, 2, 1, 2);
    // The value 9 appears nowhere on the surface, so a pixel that the copy fails to overwrite
    // shows in the comparison.
    HBITMAP kept = Keep(MakeBitmap(2, 2, {9, 9, 9, 9}));
    ASSERT_TRUE(drawing.CopyToBitmap(kept, c.x, c.y, 2, 2));
    EXPECT_EQ(BitmapPixels(kept, 2, 2), c.expected);
    // This overload creates the bitmap instead of filling a given one; both are held to the same
    // expected pixels.
    HBITMAP fresh = Keep(drawing.CopyToBitmap(c.x, c.y, 2, 2));
    EXPECT_EQ(BitmapPixels(fresh, 2, 2), c.expected);
    EXPECT_EQ(drawing.failures, 0);
}

// The surface rows are 1 B B and B B 2. From (2,0) the first column reads B and 2, and the second
// lies outside and turns 0. From (-1,-1) just the surface's (0,0) is inside, so its 1 ends up in
// the last entry.
INSTANTIATE_TEST_SUITE_P(Drawing, Recopy,
                         ::testing::Values(RecopyCase{"Inside", 1, 0, {B, B, B, 2}},
                                           RecopyCase{"PastTheRight", 2, 0, {B, 0, 2, 0}},
                                           RecopyCase{"PastTheTopLeft", -1, -1, {0, 0, 0, 1}},
                                           RecopyCase{"Outside", 5, 5, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal is reported by a false result, and the 3 x 2 bitmap has to keep its nines, so the
// check must come before anything is drawn.
TEST_F(Copies, AKeptBitmapOfAnotherSizeOrAMaskIsRefusedAndKept) {
    Open(3, 2);
    HBITMAP wide = Keep(MakeBitmap(3, 2, {9, 9, 9, 9, 9, 9}));
    EXPECT_FALSE(drawing.CopyToBitmap(wide, 0, 0, 2, 2));
    EXPECT_EQ(BitmapPixels(wide, 3, 2), std::vector<COLORREF>(6, 9));
    // The size fits here, which leaves the depth of one bit as the reason for the refusal.
    HBITMAP mono = Keep(CreateBitmap(2, 2, 1, 1, nullptr));
    EXPECT_FALSE(drawing.CopyToBitmap(mono, 0, 0, 2, 2));
    Drawing none(nullptr);
    // The bitmap matches the requested 3 x 2 exactly, so it is the missing context that makes this
    // fail.
    EXPECT_FALSE(none.CopyToBitmap(wide, 0, 0, 3, 2));
}

// A kept mask is made once for the bitmap, follows its pixels when they change, and is made
// again for a bitmap of another size.
TEST_F(Copies, AKeptMaskFollowsTheBitmap) {
    Open(4, 4);
    HBITMAP sheet = Keep(MakeBitmap(2, 4, kSheet));
    // Null on entry asks DrawMaskedFrame to create the mask and store it here. The caller owns it
    // from then on and passes the same variable again.
    HBITMAP mask = nullptr;
    drawing.DrawMaskedFrame(1, 1, 2, 2, sheet, 0, &mask);
    ASSERT_NE(mask, nullptr);
    // The first handle is remembered to tell a mask that was reused from one that was made anew.
    const HBITMAP first = mask;
    EXPECT_EQ(Pixels(), (std::vector<COLORREF>{B, B, B, B, B, B, N, B, B, G, B, B, B, B, B, B}));

    // The black corner of the first frame turns red: it is drawn from now on.
    HDC m = CreateCompatibleDC(nullptr);
    // Works because the drawing no longer has the sheet selected in a context of its own after the
    // call.
    HGDIOBJ old = SelectObject(m, sheet);
    SetPixel(m, 0, 0, R);
    SelectObject(m, old);
    DeleteDC(m);
    // Clears the first result; otherwise N and G would already be on the surface and the second
    // drawing would prove less.
    drawing.FillBox(1, B, 0, 0, 4, 4, B);
    drawing.DrawMaskedFrame(1, 1, 2, 2, sheet, 0, &mask);
    // Same handle, new contents: the sheet's (0,0) is now red and appears at (1,1), entry 5, which
    // a stale mask would have left in the background colour.
    EXPECT_EQ(mask, first);
    EXPECT_EQ(Pixels(), (std::vector<COLORREF>{B, B, B, B, B, R, N, B, B, G, B, B, B, B, B, B}));

    // Two rows instead of four, so the mask kept for the sheet no longer fits and has to be
    // replaced.
    HBITMAP small = Keep(MakeBitmap(2, 2, {K, U, U, K}));
    drawing.DrawMaskedFrame(0, 0, 2, 2, small, 0, &mask);
    EXPECT_NE(mask, nullptr);
    EXPECT_EQ(GetPixel(drawing.dc, 1, 0), U);
    EXPECT_EQ(GetPixel(drawing.dc, 0, 0), B);
    BITMAP bm;
    ASSERT_NE(GetObjectW(mask, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(GetObjectW(first, sizeof bm, &bm), 0) << "the mask of the other size is deleted";
    // Kept just now and not after the first call, because the drawing itself deletes the mask when
    // it replaces it, and TearDown would then hold a dead handle.
    Keep(mask);
    EXPECT_EQ(drawing.failures, 0);
}

// Uses the handle of a deleted bitmap to make the drawing steps fail. It is not passed to Keep, as
// it has been deleted already.
TEST_F(Copies, FailedStepsAreReportedAndTheDestinationKept) {
    Open(2, 2);
    HBITMAP gone = MakeBitmap(2, 2, {1, 2, 3, 4});
    DeleteObject(gone);
    std::vector<COLORREF> before = Pixels();
    drawing.DrawBitmap(gone);
    EXPECT_GT(drawing.failures, 0);
    EXPECT_EQ(Pixels(), before);
    // Starts the count again so that the masked drawing has to report a failure of its own.
    drawing.failures = 0;
    drawing.DrawMaskedFrame(0, 0, 2, 2, gone, 0);  // may leave the destination partly drawn
    EXPECT_GT(drawing.failures, 0);
}

TEST_F(Copies, BoxesOutlineAndFill) {
    Open(4, 4);
    drawing.FillBox(0, 0, 0, 0, 4, 4, 0x000100);  // no pen: the last row and column stay
    EXPECT_EQ(GetPixel(drawing.dc, 2, 2), 0x000100u);
    EXPECT_EQ(GetPixel(drawing.dc, 3, 3), kBack);
    // The outline does reach the last row and column, (3,3), that the fill without a pen left out.
    drawing.OutlineBox(0, 0, 4, 4, 0x0000FF);
    EXPECT_EQ(GetPixel(drawing.dc, 3, 3), 0x0000FFu);
    EXPECT_EQ(GetPixel(drawing.dc, 0, 2), 0x0000FFu);
    EXPECT_EQ(GetPixel(drawing.dc, 2, 2), 0x000100u);  // inside untouched
    // This box covers columns and rows 1 to 3, so (1,1) belongs to the border and (2,2) is its
    // single inner pixel.
    drawing.FillBox(1, 0xFF0000, 1, 1, 3, 3, 0x00FF00);
    EXPECT_EQ(GetPixel(drawing.dc, 1, 1), 0xFF0000u);
    EXPECT_EQ(GetPixel(drawing.dc, 2, 2), 0x00FF00u);
}

// Follows ownership by counting live objects: an attached context belongs to the drawing, which
// deletes it together with its bitmap when another is attached or drawing ends.
TEST(DrawingLifecycle, EndDrawingDeletesAnAttachedContextOnce) {
    int dcs = Testing::LiveDcCount(), bitmaps = Testing::LiveBitmapCount();
    Drawing screen(nullptr);
    HDC m = CreateCompatibleDC(nullptr);
    screen.AttachDc(m);
    screen.paint.rcPaint = RECT{0, 0, 30, 20};
    HDC back = screen.CreateBackBuffer();  // no window: the paint rectangle gives the size
    ASSERT_NE(back, nullptr);
    BITMAP bm;
    GetObjectW(GetCurrentObject(back, OBJ_BITMAP), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 30);
    EXPECT_EQ(bm.bmHeight, 20);
    Drawing buffer(nullptr);
    buffer.AttachDc(back);
    EXPECT_TRUE(buffer.ownsDc);
    // Attaching must notice that the context is the one already held; deleting the old one first
    // would destroy the context being attached. The bitmap still selected in it shows that it
    // survived.
    buffer.AttachDc(back);  // the same context again stays usable
    EXPECT_EQ(GetCurrentObject(buffer.dc, OBJ_BITMAP) != nullptr, true);
    HDC another = CreateCompatibleDC(nullptr);
    buffer.AttachDc(another);  // the old context and its bitmap go
    // Three contexts were made after the count and the back buffer's is gone, so m and another
    // remain.
    EXPECT_EQ(Testing::LiveDcCount(), dcs + 2);
    EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps);
    buffer.EndDrawing();
    EXPECT_EQ(buffer.dc, nullptr);
    EXPECT_FALSE(buffer.ownsDc);
    // A second call finds no context and must not delete anything again.
    buffer.EndDrawing();
    screen.EndDrawing();
    EXPECT_EQ(Testing::LiveDcCount(), dcs);
    EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps);
}

// A missing context is a quiet no-op and not a failure: the counter stays 0, unlike with a deleted
// bitmap. Methods with a result answer null, or -1 for a text height.
TEST(DrawingLifecycle, WithoutAContextNothingHappens) {
    CountingDrawing d;
    HBITMAP pic = MakeBitmap(2, 2, {1, 2, 3, 4});
    d.DrawBitmap(pic);
    d.DrawBitmapScaled(0, 0, 4, 4, pic);
    d.DrawBitmapPart(0, 0, 1, 1, pic, 0, 0);
    d.DrawMaskedFrame(0, 0, 2, 2, pic, 0);
    d.DrawMaskedBitmap(0, 0, 0, 0, pic);
    d.WriteText(0, 0, 0, 0, 0, std::string("x"), 0, nullptr);
    d.OutlineBox(0, 0, 2, 2, 0);
    d.FillBox(1, 0, 0, 0, 2, 2, 0);
    EXPECT_EQ(d.CopyToBitmap(0, 0, 2, 2), nullptr);
    EXPECT_EQ(d.CreateBackBuffer(), nullptr);
    d.EndDrawing();
    EXPECT_EQ(d.failures, 0);
    FontSpec font("Lucida Console", 16);
    EXPECT_EQ(FontSpec::TextHeight(&font, &d), -1);
    DeleteObject(pic);
}

class Text : public Surface {};

// The height given to FontSpec comes back unchanged as the cell height, 16 or 30. A missing font
// or a missing drawing gives -1.
TEST_F(Text, TextHeightIsTheCellHeight) {
    Open(4, 4);
    FontSpec game("Lucida Console", 16);
    EXPECT_EQ(FontSpec::TextHeight(&game, &drawing), 16);
    Host::HFONT first = game.GetFont();
    EXPECT_EQ(game.GetFont(), first);  // created once and kept
    FontSpec system;
    EXPECT_EQ(system.face, u"System");
    EXPECT_EQ(FontSpec::TextHeight(&system, &drawing), 16);
    FontSpec big("Tahoma", 30);
    EXPECT_EQ(FontSpec::TextHeight(&big, &drawing), 30);
    EXPECT_EQ(FontSpec::TextHeight(nullptr, &drawing), -1);
    EXPECT_EQ(FontSpec::TextHeight(&game, nullptr), -1);
}

// The inner block ends the life of the FontSpec, so the second count shows whether its font went
// with it. Surface's own checks do not count fonts.
TEST_F(Text, FontSpecDeletesItsFont) {
    int fonts = Testing::LiveFontCount();
    {
        FontSpec f("Lucida Console", 12);
        ASSERT_NE(f.GetFont(), nullptr);
        EXPECT_EQ(Testing::LiveFontCount(), fonts + 1);
    }
    EXPECT_EQ(Testing::LiveFontCount(), fonts);
}

struct TextCase {
    const char* name;
    // 0 writes from the left edge, 1 against the right edge, 2 centred.
    int alignment;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class Aligned : public Surface, public ::testing::WithParamInterface<TextCase> {};

// The box begins at x = 20 and is 180 wide, so it ends at 200. Were the text 70 wide, it would
// start at 20, at 200 - 70 = 130, or at 20 + 110 / 2 = 75, depending on the alignment.
TEST_P(Aligned, WritesInTheBoxWithTheAlignment) {
    Open(220, 30);
    FontSpec font("Lucida Console", 16);
    HGDIOBJ fontBefore = GetCurrentObject(drawing.dc, OBJ_FONT);
    COLORREF colourBefore = GetTextColor(drawing.dc);
    drawing.WriteText(GetParam().alignment, 180, 20, 5, 20, std::string("Livello"), 0xFFFFFF, &font);
    // The width has to be measured with the font that was used for writing. The earlier font is
    // selected again right after, or the later check that WriteText restored it would see this
    // one.
    SelectObject(drawing.dc, font.GetFont());
    SIZE s;
    GetTextExtentPoint32W(drawing.dc, u"Livello", 7, &s);
    SelectObject(drawing.dc, fontBefore);
    int left = GetParam().alignment == 0 ? 20 : GetParam().alignment == 1 ? 200 - s.cx : 20 + (180 - s.cx) / 2;
    // The ink of a letter need not touch the edges of its cell, hence the tolerance of three
    // pixels.
    EXPECT_NEAR(InkLeft(), left, 3);
    EXPECT_NEAR(InkRight(), left + s.cx, 3);
    EXPECT_EQ(GetCurrentObject(drawing.dc, OBJ_FONT), fontBefore);
    EXPECT_EQ(GetTextColor(drawing.dc), colourBefore);
    EXPECT_EQ(GetBkMode(drawing.dc), TRANSPARENT);
}

INSTANTIATE_TEST_SUITE_P(Drawing, Aligned,
                         ::testing::Values(TextCase{"Left", 0}, TextCase{"Right", 1}, TextCase{"Centred", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first box spans x = 10 to 30 and cuts the text at both limits. With width 0 the same text
// runs on past 60. No clearing is needed between them, since the longer line reaches further
// right.
TEST_F(Text, BoxClipsWhileZeroWidthWritesOneUnclippedLine) {
    Open(200, 30);
    drawing.WriteText(0, 20, 10, 5, 20, std::string("WWWWWWWW"), 0xFFFFFF, nullptr);
    EXPECT_GE(InkLeft(), 10);
    EXPECT_LE(InkRight(), 30);
    drawing.WriteText(0, 0, 10, 5, 20, std::string("WWWWWWWW"), 0xFFFFFF, nullptr);
    EXPECT_GT(InkRight(), 60);
}

TEST_F(Text, LongTextIsCutToItsFirst1023Characters) {
    // Right-aligned, so the end of what is drawn shows.
    std::u16string text;
    // The wide W is character number 1023, index 1022, among narrow letters. Whether it is drawn
    // last shows exactly where the text is cut.
    for (int i = 0; i < 1100; ++i) text += static_cast<char16_t>(i == 1022 ? u'W' : (i % 2 ? u'i' : u'l'));
    // Clears the surface before writing, so two results can be compared pixel by pixel. It reads
    // width and height when called, so Open has to come first.
    auto render = [&](const std::u16string& t) {
        drawing.FillBox(1, kBack, 0, 0, width, height, kBack);
        drawing.WriteText(1, 100, 0, 0, 20, t, 0xFFFFFF, nullptr);
        return Pixels();
    };
    Open(100, 20);
    std::vector<COLORREF> cut = render(text.substr(0, 1023));
    EXPECT_EQ(render(text), cut);
    // One character fewer drops the W and changes the right end, which proves that the comparison
    // above can detect a cut in the wrong place.
    EXPECT_NE(render(text.substr(0, 1022)), cut);
}

}  // namespace
