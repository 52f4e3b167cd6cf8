// Fonts, metrics and text output of the software GDI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFolder.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/gdi/Gdi.h"

using namespace Host;

namespace {

// Text is drawn on this colour, and a pixel that differs from it in the slightest counts as ink,
// soft glyph edges included.
constexpr COLORREF kPaper = 0xFFFFFF;
constexpr COLORREF kInk = 0x000000;

// The sign of height matters: positive asks for the height of the cell, negative for that of the
// characters without internal leading, and 0 for the default. The caller owns the font.
HFONT MakeFont(int height, const char16_t* face) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, 0, face);
}

// A white memory bitmap to write on, with its ink bounds.
class Page : public ::testing::Test {
protected:
    // Tests call this themselves because each needs its own page size. Once in a test is the
    // limit, as a second call would overwrite the handles TearDown has to free.
    void Open(int w, int h) {
        width = w;
        height = h;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        // The bitmap the DC came with is kept, as it must go back in before the page's own can be
        // deleted.
        initial = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        FillRect(dc, &all, white);
        SetTextColor(dc, kInk);
    }
    void TearDown() override {
        // A test that never called Open has no page to free.
        if (!dc) return;
        SelectObject(dc, initial);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Smallest rectangle holding every pixel that is not paper; empty when none.
    RECT Ink() const {
        // Starts inside out, left and top at the far edges and right and bottom at 0, so the first
        // ink pixel sets all four. Without ink it stays that way, and HasInk sees left not below
        // right.
        RECT r{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (GetPixel(dc, x, y) != kPaper) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    // Right and bottom lie one past the ink: a single pixel at (3, 4) gives {3, 4,
                    // 4, 5}.
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    bool HasInk() const {
        RECT r = Ink();
        return r.left < r.right;
    }
    int width = 0, height = 0;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ initial = nullptr;
};

// The faces the game and the controls ask for. The pixel sizes depend on the installed fonts
// and the FreeType at hand, so every case states relations that hold for any of them.
struct FaceCase {
    const char* name;
    const char16_t* face;
    int height;
    bool monospace;  // "Lucida Console" resolves to a monospace face, the others to sans
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

// Keeps every font it makes until TearDown, while DCs from Select belong to the test that asked
// for them; the one made in SetUp is freed here.
class Face : public ::testing::TestWithParam<FaceCase> {
protected:
    void SetUp() override { dc = Select(GetParam().height); }
    void TearDown() override {
        // A stock font takes the place of the case's font, since a font should not be deleted
        // while a DC still has it selected.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (HFONT f : fonts) DeleteObject(f);
        DeleteDC(dc);
    }
    // A memory DC holding the case's face at the given height.
    HDC Select(int height) {
        HDC d = CreateCompatibleDC(nullptr);
        fonts.push_back(MakeFont(height, GetParam().face));
        SelectObject(d, fonts.back());
        return d;
    }
    static int Width(HDC d, std::u16string_view text) {
        // Starts at -1 so that a call that succeeds without filling in the size cannot pass for an
        // empty text.
        SIZE s{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32W(d, text.data(), static_cast<int>(text.size()), &s));
        return s.cx;
    }
    HDC dc = nullptr;
    std::vector<HFONT> fonts;
};

// The printable ASCII characters and the game's accented letters.
std::u16string Printable() {
    std::u16string all = u"àèéìòùÀÈÉÌÒÙ";
    // Runs from the space to the tilde, 95 characters, and leaves out the control character 0x7F.
    // With the 12 accented letters that makes 107.
    for (char16_t c = 0x20; c < 0x7F; ++c) all += c;
    return all;
}
// Pairs that a kerning renderer pulls together, a letter reaching back (j), a wide last one.
constexpr const char16_t* kLine = u"AVATo WaYoLT ffij Punti: 1250";

TEST_P(Face, PositiveHeightIsTheCellHeight) {
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmHeight, GetParam().height);
    // The cell is split at the baseline without remainder, so line height and glyph placement
    // agree.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    SIZE s;
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Ag", 2, &s));
    EXPECT_EQ(s.cy, GetParam().height);
}

TEST_P(Face, PitchIsTheFacesOwn) {
    // Four narrow and four wide letters: equal widths mean a monospace face, and a clear
    // difference a proportional one.
    const int i = Width(dc, u"iiii"), w = Width(dc, u"WWWW");
    EXPECT_GT(i, 0);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    if (GetParam().monospace) {
        EXPECT_EQ(i, w);
        const int cell = Width(dc, u"x");
        // The accented letters must have the same advance too, or columns would shift after one of
        // them.
        for (char16_t c : Printable()) EXPECT_EQ(Width(dc, std::u16string(1, c)), cell) << "character " << int(c);
        EXPECT_EQ(tm.tmPitchAndFamily & 1, 0);  // the low bit clear: fixed pitch
        EXPECT_EQ(tm.tmAveCharWidth, cell);
    } else {
        EXPECT_LT(i, w);
        // The bit works against its Windows name, TMPF_FIXED_PITCH: set means that the widths
        // vary.
        EXPECT_EQ(tm.tmPitchAndFamily & 1, 1);
    }
}

// A text's extent is the sum of its characters' advances: what places the next character, the
// caret, a centred line and a menu caption. No ink overhang creeps in at the end.
TEST_P(Face, ExtentIsTheSumOfItsParts) {
    const std::u16string_view line = kLine;
    int sum = 0;
    // Each character is measured alone, so neither kerning nor its neighbours can have a part in
    // the sum.
    for (std::size_t k = 0; k < line.size(); ++k) sum += Width(dc, line.substr(k, 1));
    EXPECT_EQ(Width(dc, line), sum);
    // The cuts include both ends, where one part is empty and must measure 0.
    for (std::size_t cut = 0; cut <= line.size(); ++cut)
        EXPECT_EQ(Width(dc, line.substr(0, cut)) + Width(dc, line.substr(cut)), sum) << "cut at " << cut;
    const std::u16string all = Printable();
    EXPECT_EQ(Width(dc, all), Width(dc, all.substr(0, 40)) + Width(dc, all.substr(40)));
}

TEST_P(Face, LargerHeightWidensTheCell) {
    HDC larger = Select(GetParam().height * 2);
    TEXTMETRICW small, big;
    ASSERT_TRUE(GetTextMetricsW(dc, &small));
    ASSERT_TRUE(GetTextMetricsW(larger, &big));
    EXPECT_EQ(big.tmHeight, 2 * small.tmHeight);
    EXPECT_GT(big.tmAveCharWidth, small.tmAveCharWidth);
    EXPECT_GT(Width(larger, u"W"), Width(dc, u"W"));
    EXPECT_GT(Width(larger, kLine), Width(dc, kLine));
    // Only the DC is deleted here; its font is in the fixture's list and goes in TearDown.
    DeleteDC(larger);
}

// Non-paper pixels of a white page after text was drawn on it in black.
std::vector<bool> InkMask(HDC page, int w, int h) {
    // One entry for each pixel, row after row, so (x, y) is found at y * w + x. Shades are lost: a
    // faint edge pixel counts like a black one.
    std::vector<bool> mask(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y) * w + x] = GetPixel(page, x, y) != kPaper;
    return mask;
}

// Left edge of a page's ink; w when there is none.
int InkLeft(const std::vector<bool>& mask, int w) {
    int left = w;
    // The remainder by the width is the column: at width 50, entry 107 is column 7 of row 2.
    for (std::size_t k = 0; k < mask.size(); ++k)
        if (mask[k]) left = std::min(left, static_cast<int>(k % static_cast<std::size_t>(w)));
    return left;
}

// A line drawn in one call puts each character's ink exactly where the same character lands
// when drawn alone at its measured position, and that ink starts at the measured position
// give or take the character's own left bearing.
TEST_P(Face, DrawingPutsEachCharacterWhereMeasuringSays) {
    const std::u16string_view line = kLine;
    // The margins leave room on all sides, so ink that reaches left of its position or past its
    // advance still lands on the page.
    constexpr int kX = 20, kY = 4;
    const int w = Width(dc, line) + 2 * kX, h = GetParam().height + 2 * kY;
    // Makes an empty white page with the case's font. Pages are of equal size, so their masks can
    // be compared entry by entry.
    auto page = [&] {
        HDC p = CreateCompatibleDC(nullptr);
        // The handle is not kept: close gets it back from SelectObject when it puts another bitmap
        // in its place.
        SelectObject(p, CreateBitmap(w, h, 1, 32, nullptr));
        RECT all{0, 0, w, h};
        FillRect(p, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(p, fonts.front());
        // Without this, each character drawn on the shared page would paint its background over
        // ink its neighbour left in that cell.
        SetBkMode(p, TRANSPARENT);
        SetTextColor(p, kInk);
        return p;
    };
    auto close = [](HDC p) {
        HGDIOBJ b = SelectObject(p, CreateCompatibleBitmap(p, 1, 1));
        DeleteObject(b);
        DeleteDC(p);
    };
    HDC whole = page();
    ASSERT_TRUE(TextOutW(whole, kX, kY, line.data(), static_cast<int>(line.size())));
    HDC apart = page();
    // A quarter of the cell height, in whole pixels: 4 at height 16, 2 at height 9.
    const int bearingLimit = GetParam().height / 4;
    for (std::size_t k = 0; k < line.size(); ++k) {
        // A space has no ink, so InkLeft would return the page width and the bearing would be
        // meaningless.
        if (line[k] == u' ') continue;
        const int at = kX + Width(dc, line.substr(0, k));
        ASSERT_TRUE(TextOutW(apart, at, kY, line.data() + k, 1));
        // The shared page already carries the characters before this one, and its left edge would
        // be theirs. A page with only this character shows its own bearing.
        HDC alone = page();
        ASSERT_TRUE(TextOutW(alone, at, kY, line.data() + k, 1));
        const int bearing = InkLeft(InkMask(alone, w, h), w) - at;
        EXPECT_LE(std::abs(bearing), bearingLimit) << "character " << k << " '" << char(line[k]) << "'";
        close(alone);
    }
    const std::vector<bool> drawn = InkMask(whole, w, h), expected = InkMask(apart, w, h);
    // Both masks must match in every pixel, so a character that is one pixel off shows up,
    // whatever its shade.
    int wrong = 0;
    for (std::size_t k = 0; k < drawn.size(); ++k) wrong += drawn[k] != expected[k];
    EXPECT_EQ(wrong, 0) << "pixels of the line not where its measured characters are";
    EXPECT_EQ(InkLeft(drawn, w), InkLeft(expected, w));
    close(whole);
    close(apart);
}

INSTANTIATE_TEST_SUITE_P(Gdi, Face,
                         ::testing::Values(FaceCase{"LucidaConsole16", u"Lucida Console", 16, true},
                                           FaceCase{"LucidaConsole9", u"Lucida Console", 9, true},
                                           FaceCase{"LucidaConsole40", u"Lucida Console", 40, true},
                                           FaceCase{"System16", u"System", 16, false},
                                           FaceCase{"System24", u"System", 24, false},
                                           FaceCase{"UnknownFace13", u"No Such Face At All", 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiFonts, DefaultFontOfADcIsSansOfCellSixteen) {
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 1);  // variable pitch
    // Height 0 leaves the size to the system and must give the same 16 as a DC without a chosen
    // font.
    HFONT zero = MakeFont(0, u"System");
    SelectObject(dc, zero);
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(zero);
    DeleteDC(dc);
}

TEST(GdiFonts, NegativeHeightIsTheCharacterHeight) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT f = MakeFont(-20, u"System");
    SelectObject(dc, f);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_GE(tm.tmHeight, 20);
    // Internal leading is the part of the cell above the characters proper; taking it away must
    // leave exactly the 20 that were asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);
}

TEST(GdiFonts, ExtentGrowsWithTheTextAndStaleDcsAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE one, two, none;
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Tobbel", 3, &one));
    // A length of -1 means up to the terminating zero, so this measures all six letters against
    // three above.
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Tobbel", -1, &two));
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"", 0, &none));
    EXPECT_LT(one.cx, two.cx);
    EXPECT_EQ(none.cx, 0);
    DeleteDC(dc);
    // The handle is stale from here on; measuring, metrics and drawing must all report failure.
    EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", 1, &one));
    TEXTMETRICW tm;
    EXPECT_FALSE(GetTextMetricsW(dc, &tm));
    EXPECT_FALSE(TextOutW(dc, 0, 0, u"x", 1));
}

class GdiText : public Page {};

TEST_F(GdiText, TransparentTextKeepsTheBackgroundOpaqueFillsIt) {
    Open(80, 20);
    // Green is neither the paper nor a mix of black and white, so a green pixel can only come from
    // the background fill.
    SetBkColor(dc, 0x00FF00);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOutW(dc, 2, 2, u"Ab", 2));
    RECT ink = Ink();
    EXPECT_GE(ink.left, 2);
    EXPECT_GE(ink.top, 2);
    // The page uses the default font with a cell of 16, so text at y = 2 must end by row 18.
    EXPECT_LE(ink.bottom, 18);
    bool anyGreen = false;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 20; ++y) anyGreen |= GetPixel(dc, x, y) == 0x00FF00u;
    EXPECT_FALSE(anyGreen);
    SetBkMode(dc, OPAQUE);
    ASSERT_TRUE(TextOutW(dc, 40, 2, u"Ab", 2));
    SIZE s;
    GetTextExtentPoint32W(dc, u"Ab", 2, &s);
    // Corners of the text box take the background colour.
    EXPECT_EQ(GetPixel(dc, 40, 2 + s.cy - 1), 0x00FF00u);
    // The last column of the box is 40 + cx - 1; the next one must still be paper, so the fill is
    // exactly as wide as the measured extent.
    EXPECT_EQ(GetPixel(dc, 40 + s.cx - 1, 2), 0x00FF00u);
    EXPECT_EQ(GetPixel(dc, 40 + s.cx, 2), kPaper);
}

TEST_F(GdiText, SmoothGlyphsBlendIntoTheDestination) {
    Open(60, 20);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x0000FF);
    ASSERT_TRUE(TextOutW(dc, 0, 0, u"sow", 3));
    bool full = false, partial = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            COLORREF p = GetPixel(dc, x, y);
            // Pure red is a pixel the glyph covers fully. Anything between it and white is a
            // smoothed edge, and the test needs to see both kinds.
            if (p == 0x0000FFu)
                full = true;
            else if (p != kPaper) {
                partial = true;
                EXPECT_EQ(GetRValue(p), 0xFF);  // white blended toward red keeps full red
            }
        }
    EXPECT_TRUE(full);
    EXPECT_TRUE(partial);
}

TEST_F(GdiText, ExtTextOutOpaqueFillsItsRectangle) {
    Open(20, 20);
    SetBkColor(dc, 0x123456);
    RECT r{5, 5, 10, 12};
    // No text is given at all: the flag alone has to fill the rectangle. Right 10 and bottom 12
    // lie outside, so (9, 11) is the last pixel filled.
    ASSERT_TRUE(ExtTextOutW(dc, 5, 5, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    EXPECT_EQ(GetPixel(dc, 5, 5), 0x123456u);
    EXPECT_EQ(GetPixel(dc, 9, 11), 0x123456u);
    EXPECT_EQ(GetPixel(dc, 10, 11), kPaper);
    EXPECT_EQ(GetPixel(dc, 9, 12), kPaper);
}

struct AlignCase {
    const char* name;
    UINT format;
};
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class Alignment : public Page, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, TextSitsWhereTheFormatSays) {
    Open(200, 30);
    SetBkMode(dc, TRANSPARENT);
    RECT box{20, 5, 180, 25};
    SIZE s;
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Punti", 5, &s));
    EXPECT_GT(DrawTextW(dc, u"Punti", -1, &box, GetParam().format), 0);
    RECT ink = Ink();
    ASSERT_LT(ink.left, ink.right);
    // DT_LEFT has the value 0 and cannot be tested as a bit, so its position is the starting
    // value. For a text 40 wide in the box from 20 to 180, centring gives 20 + 120 / 2 = 80 and
    // right alignment 140.
    int left = 20;
    if (GetParam().format & DT_CENTER) left = 20 + (160 - s.cx) / 2;
    if (GetParam().format & DT_RIGHT) left = 180 - s.cx;
    // Ink rarely starts and ends exactly at the edges of its advance, so a few pixels are allowed
    // on either side.
    EXPECT_NEAR(ink.left, left, 3);
    EXPECT_NEAR(ink.right, left + s.cx, 3);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 25);
}

INSTANTIATE_TEST_SUITE_P(Gdi, Alignment,
                         ::testing::Values(AlignCase{"Left", DT_LEFT}, AlignCase{"Right", DT_RIGHT},
                                           AlignCase{"Center", DT_CENTER}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GdiText, DrawTextClipsToItsRectangleUnlessNoClip) {
    Open(100, 30);
    SetBkMode(dc, TRANSPARENT);
    // Only 10 pixels wide, far less than six letters M need, so the text has to be cut.
    RECT box{10, 5, 20, 25};
    DrawTextW(dc, u"MMMMMM", -1, &box, DT_LEFT);
    RECT ink = Ink();
    ASSERT_TRUE(HasInk());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 20);
    DrawTextW(dc, u"MMMMMM", -1, &box, DT_LEFT | DT_NOCLIP);
    // Drawn over the clipped text at the same place, so ink beyond the box can only come from the
    // second call.
    EXPECT_GT(Ink().right, 30);
}

TEST_F(GdiText, LinesBreakOnlyAtLineBreaks) {
    Open(300, 80);
    HDC measure = dc;
    TEXTMETRICW tm;
    GetTextMetricsW(measure, &tm);
    RECT r{0, 0, 300, 80};
    // The return value is the height of the text; one line height shows that no break was made at
    // a space.
    EXPECT_EQ(DrawTextW(dc, u"uno due tre quattro cinque sei", -1, &r, DT_LEFT), tm.tmHeight);
    for (const char16_t* text : {u"uno\ndue", u"uno\r\ndue", u"uno\rdue"}) {
        // With DT_CALCRECT nothing is drawn and the rectangle is filled with the measured size, so
        // it may start empty. A carriage return followed by a line feed must count as one break,
        // not as two.
        RECT calc{0, 0, 0, 0};
        EXPECT_EQ(DrawTextW(dc, text, -1, &calc, DT_CALCRECT), 2 * tm.tmHeight);
        EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);
        EXPECT_GT(calc.right, 0);
    }
    RECT single{0, 0, 0, 0};
    // In single-line mode a line feed starts no new line, so the height stays that of one.
    EXPECT_EQ(DrawTextW(dc, u"uno\ndue", -1, &single, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
}

TEST_F(GdiText, SingleLineCentresVertically) {
    Open(100, 60);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    RECT box{0, 0, 100, 60};
    DrawTextW(dc, u"HH", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RECT ink = Ink();
    // The free height is halved: with a cell of 16 the text may occupy rows 22 to 37 of the 60.
    int top = (60 - tm.tmHeight) / 2;
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + tm.tmHeight);
    EXPECT_NEAR((ink.left + ink.right) / 2, 50, 2);
}

TEST_F(GdiText, PrefixAmpersandIsHiddenUnlessNoPrefix) {
    Open(200, 20);
    SetBkMode(dc, TRANSPARENT);
    RECT a{0, 0, 0, 0}, b{0, 0, 0, 0}, c{0, 0, 0, 0};
    DrawTextW(dc, u"&Esci", -1, &a, DT_CALCRECT);
    DrawTextW(dc, u"Esci", -1, &b, DT_CALCRECT);
    DrawTextW(dc, u"&Esci", -1, &c, DT_CALCRECT | DT_NOPREFIX);
    // The marker must add no width, while with DT_NOPREFIX it is measured like any other
    // character.
    EXPECT_EQ(a.right, b.right);
    EXPECT_GT(c.right, b.right);
}

TEST_F(GdiText, TextOnAMonoBitmapSetsBits) {
    // Uses a DC and bitmap of its own and never calls Open, so the fixture has nothing to free.
    HDC mdc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(40, 20, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mdc, mono);
    SetBkMode(mdc, TRANSPARENT);
    SetTextColor(mdc, 0xFFFFFF);
    ASSERT_TRUE(TextOutW(mdc, 0, 0, u"H", 1));
    int set = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) set += GetPixel(mdc, x, y) == 0xFFFFFFu;
    EXPECT_GT(set, 5);
    SelectObject(mdc, old);
    DeleteObject(mono);
    DeleteDC(mdc);
}

// The fonts the warm-up thread opens ahead serve their first faces as fonts opened then would:
// the same cell and advances as another face of the same file and size, opened when asked.
TEST(SdlFonts, AFontOpenedAheadIsAsOneOpenedWhenAsked) {
    // Must run before the first face is opened, or there would be no fonts opened ahead to
    // compare.
    detail::sdl::WarmFonts();
    for (const std::u16string name : {u"Lucida Console", u"Sans"}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        LOGFONTW ahead{};
        ahead.lfHeight = 23;  // a size no other test asks for: the face is new
        // The characters are copied without a terminator; the name still ends in zero because the
        // structure was cleared, as long as it is shorter than the field.
        std::copy(name.begin(), name.end(), ahead.lfFaceName);
        LOGFONTW asked = ahead;
        // Underlining makes this a different request with the same file and size, and it changes
        // neither the cell nor the advances.
        asked.lfUnderline = 1;
        const auto first = detail::sdl::OpenFontFace(ahead);
        const auto later = detail::sdl::OpenFontFace(asked);
        if (!first || !later) GTEST_SKIP() << "no fonts on this machine";
        TEXTMETRICW a{}, b{};
        detail::sdl::FaceMetrics(*first, &a);
        detail::sdl::FaceMetrics(*later, &b);
        EXPECT_EQ(a.tmHeight, b.tmHeight);
        EXPECT_EQ(a.tmAscent, b.tmAscent);
        EXPECT_EQ(a.tmAveCharWidth, b.tmAveCharWidth);
        EXPECT_EQ(a.tmPitchAndFamily, b.tmPitchAndFamily);
        // The sample mixes narrow, wide and descending characters with one from beyond ASCII.
        for (char32_t ch : std::u32string_view(U"AgW@\u00e8"))
            EXPECT_EQ(detail::sdl::FaceAdvance(*first, ch), detail::sdl::FaceAdvance(*later, ch));
        const detail::Glyph* glyph = detail::sdl::FaceGlyph(*first, U'g');
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->width, 0);
    }
}

// Text calls with fontconfig given an empty configuration: 0 when they all work, in the
// built-in letters. The configuration and fontconfig's cache live in a folder of this run,
// gone before it returns.
int TextWithoutFonts() {
    ScratchFolder scratch("tobbel-no-fonts");
    // Each step that can fail returns its own number, so the exit code of the child process tells
    // which one it was.
    if (!scratch.Ok()) return 2;
    scratch.WriteFile("fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
    // Both variables must be set before the first text call, because fontconfig reads its
    // configuration when it starts up and keeps it.
    setenv("FONTCONFIG_FILE", scratch.At("fonts.conf").c_str(), 1);
    setenv("XDG_CACHE_HOME", scratch.At("cache").c_str(), 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateBitmap(40, 20, 1, 32, nullptr);
    SelectObject(dc, b);
    SelectObject(dc, MakeFont(16, u"Lucida Console"));
    TEXTMETRICW tm;
    SIZE a{}, ab{};
    if (!GetTextMetricsW(dc, &tm) || tm.tmHeight != 16) return 3;
    if (!GetTextExtentPoint32W(dc, u"a", 1, &a) || !GetTextExtentPoint32W(dc, u"ab", 2, &ab)) return 4;
    // Every built-in letter has the same advance, so two of them are exactly twice as wide as one,
    // in a cell of the requested height.
    if (a.cx <= 0 || ab.cx != 2 * a.cx || a.cy != 16) return 5;
    SetTextColor(dc, 0xFFFFFF);
    SetBkColor(dc, 0);
    if (!TextOutW(dc, 0, 0, u"H", 1)) return 6;
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ink += GetPixel(dc, x, y) == 0xFFFFFFu;
    return ink > 5 ? 0 : 7;
}

// With no font installed at all the text is still drawn, and one line says so. A fresh
// process, so fontconfig starts empty.
TEST(GdiFontsDeathTest, WithoutAnyFontTextIsDrawnInTheBuiltInLetters) {
    // This style starts the test program anew for the child instead of only forking, so no font
    // state is inherited. The environment changes stay in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // exit is called only after TextWithoutFonts has returned: std::exit does not destroy local
    // objects, so calling it inside would leave the scratch folder behind. The pattern is matched
    // against what the child writes to standard error.
    EXPECT_EXIT(std::exit(TextWithoutFonts()), ::testing::ExitedWithCode(0),
                "no font found \\(looked for \"Lucida Console\", monospace and sans-serif");
}

}  // namespace
