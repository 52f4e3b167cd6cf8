// The title screen's blinking prompt and rotating high scores, and the head-up display.
#include <gtest/gtest.h>

#include "TobbelWindowFixture.h"
#include "platform/gdi/GdiObjects.h"
#include "toolkit/Drawing.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

// These tests compare pixels of the game's window with the same text rendered separately in the
// window's own font. A test writes the score table first, since the form reads it when it opens
// and again on the return to the title, then opens the window and moves the manual clock to a
// chosen blink. The fixture keeps the time passed so far, so blinks must be visited in rising
// order. The head-up display is checked without the clock, by setting the form's fields and
// drawing one frame directly.
constexpr Host::COLORREF Red = Host::RGB(255, 0, 0);
constexpr Host::COLORREF White = Host::RGB(255, 255, 255);
constexpr Host::COLORREF Black = Host::RGB(0, 0, 0);
constexpr Host::COLORREF Blue = Host::RGB(0, 0, 255);

// Ticks come every 20 ms; the first title animation runs on the second tick (40 ms) and each
// blink on the first tick more than 500 ms after the one before: at 560, 1080, 1600...
constexpr std::uint64_t FirstBlinkMs = 560;
// Exactly 500 ms is not yet enough, so a blink takes 26 ticks of 20 ms and not 25.
constexpr std::uint64_t BlinkPeriodMs = 520;

// Pixels that differ, not counting the three marker pixels at the start of row 0.
int Differences(const std::vector<Host::COLORREF>& window, const std::vector<Host::COLORREF>& expected, int width,
                bool hasMarkers) {
    // Areas of different size start with a count far above zero, so they cannot pass as equal even
    // when their common part matches.
    int differences = window.size() == expected.size() ? 0 : 1000000;
    for (std::size_t i = 0; i < window.size() && i < expected.size(); ++i) {
        // The markers sit in the window's top left corner, so hasMarkers is right only for an area
        // that starts at 0, 0. The width check keeps the exception within row 0 when an area is
        // narrower than three pixels.
        const bool marker = hasMarkers && i < 3 && static_cast<int>(i) < width;
        differences += (!marker && window[i] != expected[i]) ? 1 : 0;
    }
    return differences;
}

// Builds a line as the table stores it: the name is filled with spaces, or cut, to 12 characters.
// "ANNA" gets 8 spaces, then " Level 3" follows. The digits must come already padded.
std::string ScoreLine(const char* digits, const char* name, int level) {
    std::string padded = name;
    padded.resize(12, ' ');
    return std::string(digits) + " " + padded + " Level " + std::to_string(level);
}

// The helpers read the window's handle and font, so Open() has to come first.
class TitleScreenTest : public TobbelWindowFixture {
protected:
    // The top strip as the title screen must show place (1-based) with line.
    std::vector<Host::COLORREF> ExpectedStrip(const std::string& place, const std::string& line) {
        // \xB0 is the degree sign in the Windows Western code page. The space after it also ends
        // the escape; a hex digit there would be read as part of it. The place is two characters
        // wide, " 1" or "10".
        const std::string text = "Classifica: " + place + "\xB0 Score " + line;
        return Rendered(800, 20, White, [&](VeskUtility::Drawing& surface) {
            surface.WriteText(0, 0, 0, 0, 0, text, Black, window->font);
        });
    }

    int StripDifferences(const std::string& place, const std::string& line) {
        return Differences(WindowArea(window->handle, 0, 0, 800, 20), ExpectedStrip(place, line), 800, true);
    }

    std::vector<Host::COLORREF> PromptArea() { return WindowArea(window->handle, 480, 570, 320, 20); }

    // Rendered on plain blue, so a match also shows that the prompt's background in the window is
    // this blue and that nothing of the previous colour is left.
    std::vector<Host::COLORREF> ExpectedPrompt(Host::COLORREF colour) {
        return Rendered(320, 20, Blue, [&](VeskUtility::Drawing& surface) {
            surface.WriteText(0, 0, 0, 0, 0, std::string(Tobbel::TitlePrompt), colour, window->font);
        });
    }

    // Moves to the tick of blink number n (1-based), counted from the window's construction.
    void ToBlink(int n) {
        // Blink 6, for example, falls at 560 + 5 * 520 = 3160 ms.
        const std::uint64_t target = FirstBlinkMs + BlinkPeriodMs * static_cast<std::uint64_t>(n - 1);
        // Both values are unsigned, so going back to an earlier blink, or asking for blink 0,
        // would wrap to an enormous advance.
        Advance(target - elapsed);
        elapsed = target;
    }

    // Time on the clock since the window opened, as far as ToBlink knows. A test that calls
    // Advance itself has to set this too, or the next ToBlink goes too far.
    std::uint64_t elapsed = 0;
};

TEST_F(TitleScreenTest, WithoutScoresThePromptBlinksWhiteThenRedAndTheTopIsLeftAlone) {
    FormTobbel& game = Open();
    const std::vector<Host::COLORREF> topAtStart = WindowArea(game.handle, 0, 0, 800, 20);
    const std::vector<Host::COLORREF> promptAtStart = PromptArea();
    EXPECT_GT(CountNear(WindowArea(game.handle, 210, 120, 420, 18), Red), 150);  // the copyright line

    // 540 ms, the last tick before the first blink.
    Advance(FirstBlinkMs - 20);
    elapsed = FirstBlinkMs - 20;
    EXPECT_EQ(PromptArea(), promptAtStart);  // 500 ms after the first animation: not yet
    ToBlink(1);
    EXPECT_EQ(Differences(PromptArea(), ExpectedPrompt(White), 320, false), 0);
    ToBlink(2);
    EXPECT_EQ(Differences(PromptArea(), ExpectedPrompt(Red), 320, false), 0);
    ToBlink(3);
    EXPECT_EQ(Differences(PromptArea(), ExpectedPrompt(White), 320, false), 0);
    EXPECT_EQ(WindowArea(game.handle, 0, 0, 800, 20), topAtStart);
    EXPECT_EQ(Host::Testing::MessageBoxes().size(), 0u);
}

TEST_F(TitleScreenTest, ThreeLinesRotateEveryFifthBlinkWithPlaceNumbers) {
    const std::vector<std::string> lines = {ScoreLine("00001250", "ANNA", 3), ScoreLine("00000900", "ZOE", 2),
                                            ScoreLine("00000050", "BOB", 1)};
    WriteScores(lines);
    FormTobbel& game = Open();
    EXPECT_EQ(game.highScoreLines, lines);

    ToBlink(1);
    EXPECT_EQ(StripDifferences(" 1", lines[0]), 0);
    ToBlink(5);
    EXPECT_EQ(StripDifferences(" 1", lines[0]), 0);
    ToBlink(6);
    EXPECT_EQ(StripDifferences(" 2", lines[1]), 0);
    ToBlink(11);
    EXPECT_EQ(StripDifferences(" 3", lines[2]), 0);
    ToBlink(16);
    EXPECT_EQ(StripDifferences(" 1", lines[0]), 0);
    EXPECT_NE(StripDifferences(" 2", lines[0]), 0);  // the check does tell places apart
}

TEST_F(TitleScreenTest, TheTenthLineIsNumberedTenAndTheRotationWrapsToTheFirst) {
    std::vector<std::string> lines;
    // Counts down so that the best score comes first, from 00001100 at level 10 to 00001010 at
    // level 1, each with eight digits.
    for (int i = 10; i >= 1; --i) {
        lines.push_back(ScoreLine(("0000" + std::to_string(1000 + i * 10)).c_str(), "P", i));
    }
    WriteScores(lines);
    FormTobbel& game = Open();
    ASSERT_EQ(game.highScoreLines.size(), 10u);
    // The index is 0-based and names the line to be shown next. Setting it spares the wait until
    // blink 46, when the tenth line would come up by itself.
    game.titleLineIndex = 9;
    ToBlink(1);
    EXPECT_EQ(StripDifferences("10", lines[9]), 0);
    EXPECT_EQ(game.titleLineIndex, 0);
    ToBlink(6);
    EXPECT_EQ(StripDifferences(" 1", lines[0]), 0);
}

TEST_F(TitleScreenTest, AnIndexPastTheLinesStartsAgainFromTheFirst) {
    const std::vector<std::string> lines = {ScoreLine("00000300", "AL", 2), ScoreLine("00000100", "BO", 1)};
    WriteScores(lines);
    FormTobbel& game = Open();
    game.titleLineIndex = 7;
    ToBlink(1);
    EXPECT_EQ(StripDifferences(" 1", lines[0]), 0);
    // The first line was shown in place of the missing one, and the index has moved on from there,
    // not from 7.
    EXPECT_EQ(game.titleLineIndex, 1);
}

TEST_F(TitleScreenTest, TheRotationGoesOnAfterAGameWithTheReloadedLines) {
    const std::vector<std::string> before = {ScoreLine("00001250", "ANNA", 3), ScoreLine("00000900", "ZOE", 2),
                                             ScoreLine("00000050", "BOB", 1)};
    WriteScores(before);
    FormTobbel& game = Open();
    ToBlink(1);
    ToBlink(6);
    ASSERT_EQ(StripDifferences(" 2", before[1]), 0);

    // A game ends with a new best line; any key brings the title back.
    const std::vector<std::string> after = {ScoreLine("00005000", "EVA", 7), before[0], before[1], before[2]};
    // Written before the key press, because the return to the title is what reads the table again.
    WriteScores(after);
    // Set by hand in place of a played game; the clock stands still meanwhile, so the blink times
    // are not shifted.
    game.gameState = GameState::GameOver;
    Type(u"x");
    EXPECT_EQ(game.gameState, GameState::Title);
    EXPECT_EQ(game.highScoreLines, after);
    // The index was 2 after blink 6 and is kept across the reload. In the new list that is ZOE's
    // line, now in third place, so the rotation neither restarts nor follows the old list.
    ToBlink(11);
    EXPECT_EQ(StripDifferences(" 3", after[2]), 0);
}

struct StoredScoresCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* fileBytes;  // null: no file
    bool blockFolder;       // a file stands where the game's folder belongs
    std::vector<std::string> shown;
};
void PrintTo(const StoredScoresCase& c, std::ostream* out) { *out << c.name; }

class StoredScoresTest : public TitleScreenTest, public ::testing::WithParamInterface<StoredScoresCase> {};

TEST_P(StoredScoresTest, TheTitleShowsWhatTheTableGives) {
    const StoredScoresCase& c = GetParam();
    // With a plain file named Tobbel in the way the game's folder cannot be made, so this case has
    // no table at all and fileBytes is not used.
    if (c.blockFolder) {
        WriteFileBytes(root / "data" / "Tobbel", "x");
    } else if (c.fileBytes != nullptr) {
        WriteFileBytes(ScoreFile(), c.fileBytes);
    }
    FormTobbel& game = Open();
    EXPECT_EQ(game.highScoreLines, c.shown);
    EXPECT_EQ(game.gameState, GameState::Title);
    // Taken before the first blink, so a difference afterwards comes from the score strip.
    const std::vector<Host::COLORREF> top = WindowArea(game.handle, 0, 0, 800, 20);
    ToBlink(1);
    // The strip is drawn only when there is a line to show.
    EXPECT_EQ(WindowArea(game.handle, 0, 0, 800, 20) == top, c.shown.empty());
}

// A last line without a line end is left out, which is why "00000700 C" is missing from the
// expected lines, and the carriage return of a CRLF file does not stay on the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredScoresTest,
    ::testing::Values(StoredScoresCase{"firstRun", nullptr, false, {}}, StoredScoresCase{"emptyFile", "", false, {}},
                      StoredScoresCase{"lastLineUnterminated",
                                       "00000900 A\n00000800 B\n00000700 C",
                                       false,
                                       {"00000900 A", "00000800 B"}},
                      StoredScoresCase{"noFolder", nullptr, true, {}},
                      StoredScoresCase{"crlf", "00000900 A\r\n00000800 B\r\n", false, {"00000900 A", "00000800 B"}}),
    [](const ::testing::TestParamInfo<StoredScoresCase>& info) { return std::string(info.param.name); });

TEST_F(TitleScreenTest, BackOnTheTitleTheLogoCoversThePlayingScreen) {
    FormTobbel& game = Open();
    const std::vector<Host::COLORREF> logoArea = WindowArea(game.handle, 0, 200, 800, 40);
    game.BeginFrame(false);
    // The first argument is the top edge here, while WindowArea takes x first: both calls mean
    // rows 200 to 239.
    game.FillRectangle(200, 0, 800, 40, Host::RGB(0, 128, 0));
    game.EndFrame();
    // Makes sure the fill really covered the logo; otherwise the comparison at the end would hold
    // without any redraw.
    ASSERT_NE(WindowArea(game.handle, 0, 200, 800, 40), logoArea);
    game.gameState = GameState::GameOver;
    Type(u" ");
    EXPECT_EQ(WindowArea(game.handle, 0, 200, 800, 40), logoArea);
    EXPECT_EQ(game.gameState, GameState::Title);
}

// The score is padded with zeros to six digits but never cut: 50 gives 000050, and 1234567 keeps
// all seven.
struct HudCase {
    const char* name;
    int score;
    const char* scoreText;
};
void PrintTo(const HudCase& c, std::ostream* out) { *out << c.name; }

class HudTest : public TitleScreenTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudTest, ShowsScoreLivesAndLevelInTheBlackBar) {
    const HudCase& c = GetParam();
    FormTobbel& game = Open();
    game.score = c.score;
    game.lives = 3;
    game.level = 1;
    game.BeginFrame(false);
    game.DrawHud();
    game.EndFrame();

    // The text is 16 pixels high here, with 2 pixels of bar above and below it.
    const int barHeight = game.textHeight + 4;
    ASSERT_EQ(barHeight, 20);
    const auto expectedScore = Rendered(300, barHeight, Black, [&](VeskUtility::Drawing& surface) {
        surface.WriteText(0, 0, 2, 2, 0, std::string(c.scoreText), White, game.font);
    });
    EXPECT_EQ(Differences(WindowArea(game.handle, 0, 0, 300, barHeight), expectedScore, 300, true), 0);

    // "Lives: 3" centred and "Level: 1" at the right end of the box from x 2 to 798.
    EXPECT_GT(CountNear(WindowArea(game.handle, 355, 2, 90, 16), White), 25);
    // Tolerance 0 asks for pure black. This gap and the two below show that the bar is filled
    // across its width and that no text strays out of its place.
    EXPECT_EQ(CountNear(WindowArea(game.handle, 300, 0, 50, barHeight), Black, 0), 50 * barHeight);
    EXPECT_EQ(CountNear(WindowArea(game.handle, 450, 0, 250, barHeight), Black, 0), 250 * barHeight);
    EXPECT_GT(CountNear(WindowArea(game.handle, 710, 2, 88, 16), White), 25);
    EXPECT_EQ(CountNear(WindowArea(game.handle, 798, 0, 2, barHeight), Black, 0), 2 * barHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, HudTest,
                         ::testing::Values(HudCase{"fifty", 50, "Score: 000050"}, HudCase{"zero", 0, "Score: 000000"},
                                           HudCase{"sevenDigits", 1234567, "Score: 1234567"}),
                         [](const ::testing::TestParamInfo<HudCase>& info) { return std::string(info.param.name); });

TEST_F(TitleScreenTest, TheBarFollowsTheMeasuredTextHeight) {
    FormTobbel& game = Open();
    const std::vector<Host::COLORREF> belowBar = WindowArea(game.handle, 300, 5, 500, 15);
    // The bar is then -1 + 4 = 3 pixels high, rows 0 to 2. The area from row 5 down must stay as
    // it was, so neither bar nor text may reach it.
    game.textHeight = -1;  // no font could be measured
    game.BeginFrame(false);
    game.DrawHud();
    game.EndFrame();
    EXPECT_EQ(CountColour(WindowArea(game.handle, 300, 0, 400, 3), Black), 400 * 3);
    EXPECT_EQ(WindowArea(game.handle, 300, 5, 500, 15), belowBar);
}

// Once on screen the logo is read by nobody until the title comes back: it is kept packed, and
// the title drawn again from it is the same picture.
TEST_F(TitleScreenTest, TheLogoIsPackedAfterTheFirstFrameAndTheTitleComesBackTheSame) {
    FormTobbel& game = Open();
    // Looks the picture up at each call, since its state changes during the test. It follows the
    // pointer without a check, so the assertion below has to come before the first call.
    const auto packed = [&] { return Host::detail::FindObject(game.backgroundPicture)->surface.pixels.Packed(); };
    ASSERT_NE(game.backgroundPicture, nullptr);
    const std::vector<Host::COLORREF> title = WindowArea(game.handle, 0, 0, 800, 640);
    EXPECT_FALSE(packed()) << "packed before the first title tick";
    // Five ticks, enough to pass the first title animation at 40 ms. The whole test stays at 200
    // ms, well before the first blink at 560, so the full window can be compared without the
    // prompt changing.
    Advance(100);
    EXPECT_TRUE(packed());
    EXPECT_EQ(WindowArea(game.handle, 0, 0, 800, 640), title);
    // Draws the title again from the packed picture, so this is where a loss in packing or
    // unpacking would show.
    game.InitGame();
    EXPECT_EQ(WindowArea(game.handle, 0, 0, 800, 640), title);
    Advance(100);
    EXPECT_TRUE(packed()) << "the logo drawn again is packed again";
    EXPECT_EQ(WindowArea(game.handle, 0, 0, 800, 640), title);
}

}  // namespace
}  // namespace TobbelTest
