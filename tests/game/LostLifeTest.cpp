// A life lost to the level 1 bee or a level 3 pit: the replay picture and the rebuilt level,
// the game over with its name form, the recorded result and the way back to the title.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"
#include "toolkit/Drawing.h"
#include "toolkit/MessageLoop.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;
using VeskUtility::FormNamePlayer;

constexpr Host::COLORREF White = Host::RGB(255, 255, 255);
constexpr Host::COLORREF Black = Host::RGB(0, 0, 0);

// Builds the line the score file is expected to hold: the digits as given, the name brought to
// exactly 12 characters, then the level. "UGO" gets 9 blanks, so the result is "00000450 UGO
// Level 1"; a name longer than 12 would be cut. The digits arrive as finished text, so the zero
// padding to eight places is the game's own work and is really tested.
std::string ScoreLine(const char* digits, const std::string& name, int level) {
    std::string padded = name;
    padded.resize(12, ' ');
    return std::string(digits) + " " + padded + " Level " + std::to_string(level);
}

class LostLifeTest : public WorldFixture {
protected:
    // Standing still on level 1: the bee patrolling from 690 to 290 flies into the player.
    static bool WaitForTheBee(FormTobbel& game, int livesBefore) {
        // The time limit is in milliseconds of game time. A false result means that the player
        // still had livesBefore lives when it ran out, so callers assert on it.
        return AdvanceUntil([&] { return game.lives < livesBefore; }, 12000);
    }

    // The last life, lost at level 3 by walking left into the pit at columns 3 and 4.
    void LoseLastLifeAtLevel3(FormTobbel& game, int score) {
        // Lives and level are set before StartLevel so that level 3 is the one built. The score
        // follows after the landing, just before the walk, so that nothing done while the level
        // starts can alter the number to be recorded.
        game.lives = 1;
        game.level = 3;
        game.StartLevel();
        Land(game);
        game.score = score;
        Hold(VkLeft);
        // The wait is for the state, not for the life count, because the callers go on to use the
        // name form.
        const bool fell = AdvanceUntil([&] { return game.gameState == GameState::NameEntry; }, 5000);
        // The result is kept in a variable and the key released before the assertion, since a
        // failed ASSERT returns at once and would leave the key held down.
        Release(VkLeft);
        ASSERT_TRUE(fell);
    }

    // The last life, lost at level 1 to the bee.
    void LoseLastLifeAtLevel1(FormTobbel& game, int score) {
        // Unlike the level 3 helper this one builds no level: the caller must already be playing
        // level 1. With one life left, the wait ends when the count drops below 1, that is at 0.
        game.lives = 1;
        game.score = score;
        ASSERT_TRUE(WaitForTheBee(game, 1));
        ASSERT_EQ(game.gameState, GameState::NameEntry);
    }

    // The client area shows the picture, apart from the three marker pixels.
    int PictureDifferences(const std::string& fileName) {
        // The picture is compared in two rectangles: row 0 from column 3 on (797 pixels) and the
        // 639 full rows below (511200 pixels). Together that is 511997 of the 512000 pixels; the
        // three left out are the first of the top row. The result is the sum of both, so 0 means a
        // full match.
        return DiffersFromPicture(fileName, 3, 0, 797, 1) + DiffersFromPicture(fileName, 0, 1, 800, 639);
    }

    // The centre of the head-up bar shows exactly "Lives: " and the count.
    int LivesDifferences(FormTobbel& game, const std::string& livesText) {
        // The expected bar is drawn with the game's own font on a surface of the same size, so the
        // comparison is exact to the pixel and depends on no stored image.
        const auto expected = Rendered(800, 20, Black, [&](VeskUtility::Drawing& surface) {
            surface.WriteText(2, 796, 2, 2, 20, livesText, White, game.font);
        });
        const auto shown = WindowArea(game.handle, 0, 0, 800, 20);
        int differences = 0;
        for (int row = 0; row < 20; ++row) {
            // Only columns 250 to 549 count, so whatever stands at the left and right of the bar
            // has no influence. Both areas are stored row by row, 800 to a row: row 2, column 250
            // is entry 1850.
            for (int column = 250; column < 550; ++column) {
                const std::size_t i = static_cast<std::size_t>(row * 800 + column);
                differences += shown[i] != expected[i] ? 1 : 0;
            }
        }
        return differences;
    }

    std::string ScoreFileText() const { return fs::exists(ScoreFile()) ? ReadFileBytes(ScoreFile()) : "<none>"; }

    // The queue is emptied before returning, so a test may check the outcome of the key in its
    // next statement.
    static void PressEnter() {
        Host::Testing::PressKey(Host::VK_RETURN);
        Host::Testing::PumpUntilIdle();
    }

    static std::u16string WindowText(Host::HWND window) {
        Host::WCHAR buffer[256] = {};
        // A window without text, or a failed call, gives 0 and so an empty string. The buffer
        // takes 255 characters and the closing zero; a longer text would come back cut.
        int n = Host::GetWindowTextW(window, buffer, 256);
        return std::u16string(buffer, buffer + (n > 0 ? n : 0));
    }
};

TEST_F(LostLifeTest, TheFirstLostLifeShowsTheReplayPictureAndRebuildsTheLevel) {
    FormTobbel& game = StartGame();
    Land(game);
    // Walk left over the coins at 175, 150, 125 and 100, out of the bee's way.
    HoldFor(VkLeft, 1500);
    // At least one coin must have been taken, or the later checks that the score survives and the
    // coin count returns to 0 would pass without proving a thing.
    ASSERT_GT(game.coinsCollected, 0);
    const int scoreBefore = game.score;
    ASSERT_EQ(scoreBefore, 50 * game.coinsCollected);

    // Then right, into the bee.
    Hold(VkRight);
    // A new game has 3 lives, so the wait ends as the count reaches 2.
    ASSERT_TRUE(WaitForTheBee(game, 3));
    Release(VkRight);
    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_TRUE(game.frameAnimations.empty());
    EXPECT_TRUE(game.movements.empty());
    EXPECT_TRUE(game.sprites.empty());
    // Calling back() on an empty list is undefined, so the test has to stop here if no sound was
    // played.
    ASSERT_FALSE(Host::Testing::SoundsPlayed().empty());
    const Host::Testing::PlayedSound& sound = Host::Testing::SoundsPlayed().back();
    EXPECT_EQ(sound.resourceId, 1007);
    // The whole flag word is compared: an added flag, such as one that repeats the sound, fails
    // just as a missing one does.
    EXPECT_EQ(sound.flags, Host::SND_RESOURCE | Host::SND_ASYNC | Host::SND_NODEFAULT);
    // Pending messages, painting among them, are worked off before the pixels are read.
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(PictureDifferences("replay.bmp"), 0);
    EXPECT_EQ(game.nameForm, nullptr);

    // The picture stays for 1.5 s, then the same level starts again from scratch.
    Advance(1400);
    EXPECT_EQ(game.gameState, GameState::Interlude);
    EXPECT_EQ(PictureDifferences("replay.bmp"), 0);
    // 1400 ms have passed, so the change must come between 1400 and 1600 ms after the picture
    // appeared, which brackets the 1.5 s.
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 200));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.lives, 2);
    // The score belongs to the whole game and is kept, while the coin count belongs to the level
    // and starts again at 0.
    EXPECT_EQ(game.score, scoreBefore);
    EXPECT_EQ(game.coinsCollected, 0);
    EXPECT_TRUE(game.collectedCoins.empty());
    ASSERT_EQ(game.levelCoins.size(), 18u);
    int placed = 0;
    // An entry of visibleCoins may be null, so the filled ones are counted instead of taking the
    // size. All 18 must be back, including those collected before the life was lost.
    for (VeskUtility::Sprite* coin : game.visibleCoins) placed += coin != nullptr ? 1 : 0;
    EXPECT_EQ(placed, 18);
    EXPECT_EQ(game.player->x, DropInX);
    EXPECT_EQ(LivesDifferences(game, "Lives: 2"), 0);
    EXPECT_NE(LivesDifferences(game, "Lives: 3"), 0);  // the check tells the counts apart
}

TEST_F(LostLifeTest, EachLostLifeCostsOneAndTheThirdEndsTheGame) {
    FormTobbel& game = StartGame();
    for (int lives = 3; lives >= 1; --lives) {
        SCOPED_TRACE(lives);
        // The first round passes at once, as the game is already running. Later rounds wait for
        // the interlude to end; 2000 ms leaves room beyond its 1.5 s.
        ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::Playing; }, 2000));
        ASSERT_TRUE(WaitForTheBee(game, lives));
        EXPECT_EQ(game.lives, lives - 1);
        // Traced through the rounds: 3 to 2 and 2 to 1 lead to the interlude without a name form,
        // 1 to 0 leads to the name entry with one.
        EXPECT_EQ(game.gameState, lives > 1 ? GameState::Interlude : GameState::NameEntry);
        EXPECT_EQ(game.nameForm != nullptr, lives == 1);
    }
    EXPECT_EQ(game.level, 1);
}

TEST_F(LostLifeTest, TheLastLifeShowsTheGameOverPictureAndTheNameFormCentredOverTheGame) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 0);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game.lives, 0);
    EXPECT_EQ(Host::Testing::SoundsPlayed().back().resourceId, 1007);
    EXPECT_EQ(PictureDifferences("gameover.bmp"), 0);

    ASSERT_NE(game.nameForm, nullptr);
    FormNamePlayer& form = *game.nameForm;
    ASSERT_TRUE(Host::IsWindow(form.handle));
    EXPECT_TRUE(Host::IsWindowVisible(form.handle));
    EXPECT_EQ(WindowText(form.handle), u"Classifica");
    EXPECT_EQ(WindowText(form.promptLabel->handle), u"Inserisci il tuo nome:");
    EXPECT_EQ(form.parentForm, &game);
    EXPECT_EQ(form.iconId, 1005);
    EXPECT_NE(form.icon, nullptr);

    Host::RECT gameRect{}, formRect{};
    ASSERT_TRUE(Host::GetWindowRect(game.handle, &gameRect));
    ASSERT_TRUE(Host::GetWindowRect(form.handle, &formRect));
    const int gw = gameRect.right - gameRect.left;
    const int gh = gameRect.bottom - gameRect.top;
    EXPECT_EQ(formRect.right - formRect.left, 250);
    EXPECT_EQ(formRect.bottom - formRect.top, 150);
    // Centring goes by the outer window rectangles, frame included, not by the client area. The
    // division drops a half pixel: a game window 807 wide would put the form 278 from its left
    // edge, since 557 / 2 gives 278.
    EXPECT_EQ(formRect.left, gameRect.left + (gw - 250) / 2);
    EXPECT_EQ(formRect.top, gameRect.top + (gh - 150) / 2);

    // The game window takes no input while the form is open; the name box has the keyboard.
    EXPECT_FALSE(Host::IsWindowEnabled(game.handle));
    EXPECT_EQ(game.modalForm, &form);
    EXPECT_EQ(Host::GetFocus(), form.nameBox->handle);
    // The key is held long enough for the game to notice it if it reached the game; the key table
    // must still show 0.
    HoldFor(VkRight, 100);
    EXPECT_EQ(game.keys[VkRight], 0);
    // A click on the disabled game window must not take the keyboard from the name box. The "g"
    // that starts a game on the title screen therefore ends up in the box, as a capital.
    Host::Testing::Click(game.handle, 400, 300);
    Type(u"g");
    EXPECT_EQ(game.gameState, GameState::NameEntry);
    EXPECT_EQ(form.nameBox->GetText(), u"G");
    EXPECT_EQ(PictureDifferences("gameover.bmp"), 0);
    // Opening the form writes nothing; the file comes into being only once a result is recorded.
    EXPECT_EQ(ScoreFileText(), "<none>");
}

TEST_F(LostLifeTest, AnEmptyNameKeepsTheFormOpenAndRecordsNothing) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 0);
    // Both ways of confirming, Enter and the button, are tried in turn on the same open form, and
    // neither may accept the empty box.
    PressEnter();
    Host::Testing::Click(game.nameForm->okButton->handle, 5, 5);
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::IsWindow(game.nameForm->handle));
    EXPECT_EQ(game.gameState, GameState::NameEntry);
    EXPECT_FALSE(Host::IsWindowEnabled(game.handle));
    EXPECT_EQ(ScoreFileText(), "<none>");
}

TEST_F(LostLifeTest, EnterWithANameRecordsTheLineAndAnyKeyReturnsToTheTitle) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel3(game, 1250);
    // The plain pointer stays usable after the form has closed because the game goes on owning the
    // object; the checks of form->handle below rely on that.
    FormNamePlayer* form = game.nameForm.get();
    ASSERT_NE(form, nullptr);
    Type(u"anna");
    EXPECT_EQ(form->nameBox->GetText(), u"ANNA");
    PressEnter();

    EXPECT_FALSE(Host::IsWindow(form->handle));
    EXPECT_EQ(game.nameForm.get(), form);  // the object outlives its window
    EXPECT_TRUE(Host::IsWindowEnabled(game.handle));
    EXPECT_EQ(game.modalForm, nullptr);
    EXPECT_EQ(game.gameState, GameState::GameOver);
    // The name is kept without padding. The blanks are added only in the recorded line.
    EXPECT_EQ(VeskUtility::PlayerName, "ANNA");
    const std::string line = ScoreLine("00001250", "ANNA", 3);
    // The helper's result is held against a literal once, so that a mistake in ScoreLine cannot
    // hide in the other tests. After ANNA come 8 blanks of padding and 1 separator.
    ASSERT_EQ(line, "00001250 ANNA         Level 3");
    EXPECT_EQ(ScoreFileText(), line + "\n");
    // The counters keep their final values; the game-over picture stays.
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.lives, 0);
    EXPECT_EQ(game.score, 1250);
    Advance(1000);
    EXPECT_EQ(game.gameState, GameState::GameOver);
    EXPECT_EQ(PictureDifferences("gameover.bmp"), 0);

    // Any character, typed at the game window, which has the keyboard again.
    Type(u"7");
    EXPECT_EQ(game.gameState, GameState::Title);
    // The title's list holds the line without the line feed that ends it in the file.
    EXPECT_EQ(game.highScoreLines, std::vector<std::string>{line});
    // The blank after \xB0 matters: a hexadecimal escape takes in every hex digit that follows, so
    // a digit or a letter from A to F placed there would become part of the character.
    const std::string strip = "Classifica:  1\xB0 Score " + line;
    const auto expectedStrip = Rendered(800, 20, White, [&](VeskUtility::Drawing& surface) {
        surface.WriteText(0, 0, 0, 0, 0, strip, Black, game.font);
    });
    auto stripShown = [&] {
        const auto shown = WindowArea(game.handle, 0, 0, 800, 20);
        // The comparison starts at entry 3 to pass over the marker pixels at the start of the top
        // row.
        for (std::size_t i = 3; i < shown.size(); ++i) {
            if (shown[i] != expectedStrip[i]) return false;
        }
        return true;
    };
    // The title does not have to show this line at once, so the test waits up to 4000 ms for a
    // moment at which the entire strip matches.
    EXPECT_TRUE(AdvanceUntil(stripShown, 4000));
}

// Another program destroys the game window while the name form is open (xdotool windowclose):
// the form stays to take the name, the result is recorded, and then the game ends instead of
// waiting with no window.
TEST_F(LostLifeTest, AGameWindowDestroyedUnderTheNameFormClosesOnceTheNameIsRecorded) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 450);
    ASSERT_NE(game.nameForm, nullptr);
    Host::Testing::RequestClose(game.handle, true);
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::IsWindow(game.nameForm->handle));
    // Ending the loop now would lose the result, so no quit message may be queued while the form
    // is still open.
    EXPECT_FALSE(Host::Testing::QuitPosted());
    Type(u"ugo");
    PressEnter();
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(ScoreFileText(), ScoreLine("00000450", "UGO", 1) + "\n");
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_TRUE(Host::Testing::QuitPosted());
}

// A plain close request to the game window while the form holds it is refused, as before.
TEST_F(LostLifeTest, TheGameWindowsCloseBoxDoesNothingWhileTheNameFormIsOpen) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 450);
    Host::Testing::RequestClose(game.handle);
    Host::Testing::PumpUntilIdle();
    // Finishing the name entry afterwards shows that the close request was dropped and not merely
    // put off: the window is still there once the form has gone.
    Type(u"ugo");
    PressEnter();
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::IsWindow(game.handle));
    EXPECT_FALSE(Host::Testing::QuitPosted());
}

TEST_F(LostLifeTest, TheOkButtonRecordsLikeEnter) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 450);
    Type(u"ugo");
    Host::Testing::Click(game.nameForm->okButton->handle, 5, 5);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game.gameState, GameState::GameOver);
    EXPECT_EQ(ScoreFileText(), ScoreLine("00000450", "UGO", 1) + "\n");
}

TEST_F(LostLifeTest, TheCloseBoxAtTheFirstGameOverRecordsTwelveSpaces) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 300);
    Type(u"bruno");  // typed, never confirmed
    Host::Testing::RequestClose(game.nameForm->handle);
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::IsWindow(game.nameForm->handle));
    EXPECT_EQ(game.gameState, GameState::GameOver);
    EXPECT_TRUE(Host::IsWindowEnabled(game.handle));
    // The typed name does not count without confirmation, and no name was accepted earlier.
    // Between digits and "Level" stand 14 blanks: 12 for the name and one separator on each side.
    EXPECT_EQ(ScoreFileText(), "00000300              Level 1\n");
}

TEST_F(LostLifeTest, AnUnusableScoreFileIsLeftAloneAndTheGameGoesOn) {
    // The line has the usual layout but no line feed at its end. The file must afterwards hold the
    // same bytes, with nothing added or replaced.
    const std::string unterminated = "00009999 OLD          Level 2";
    WriteFileBytes(ScoreFile(), unterminated);
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 100);
    Type(u"anna");
    PressEnter();
    EXPECT_EQ(game.gameState, GameState::GameOver);
    EXPECT_EQ(ScoreFileText(), unterminated);
    Type(u" ");
    EXPECT_EQ(game.gameState, GameState::Title);
}

TEST_F(LostLifeTest, ADamagedGameOverPictureClosesTheGameWithoutAskingForAName) {
    CopyPictures();
    DamagePicture("gameover.bmp");
    FormTobbel& game = StartGame();
    // The life is set by hand because LoseLastLifeAtLevel1 asserts the name entry state, which
    // this game must not reach.
    game.lives = 1;
    ASSERT_TRUE(WaitForTheBee(game, 1));
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts()[0],
              VeskUtility::ToWide(std::string(Tobbel::DamagedPictureCaption) + ": " + Tobbel::DamagedPictureText));
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_EQ(game.nameForm, nullptr);
    EXPECT_NE(game.gameState, GameState::NameEntry);
    window.reset();
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);
    EXPECT_EQ(ScoreFileText(), "<none>");
}

TEST_F(LostLifeTest, ASecondGameOverDisposesOfTheFirstFormAndRecordsTheNewName) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 500);
    FormNamePlayer* first = game.nameForm.get();
    Type(u"anna");
    PressEnter();
    ASSERT_EQ(game.gameState, GameState::GameOver);
    // A closed form is not handed over for disposal straight away; the game keeps it until the
    // next game over replaces it.
    EXPECT_TRUE(VeskUtility::disposalList.empty());

    // The first key leaves the game-over picture for the title, the second starts a new game,
    // which must reset lives and score.
    Type(u"x");
    ASSERT_EQ(game.gameState, GameState::Title);
    Type(u"g");
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.lives, 3);
    EXPECT_EQ(game.score, 0);
    Advance(TickMs);
    LoseLastLifeAtLevel1(game, 700);

    FormNamePlayer* second = game.nameForm.get();
    ASSERT_NE(second, nullptr);
    // The addresses are sure to differ only because the first form still exists in the disposal
    // list; a freed object's address could have been used again.
    EXPECT_NE(second, first);
    ASSERT_EQ(VeskUtility::disposalList.size(), 1u);
    EXPECT_EQ(VeskUtility::disposalList[0].get(), first);
    EXPECT_TRUE(VeskUtility::IsRegistered(first));
    EXPECT_EQ(second->nameBox->GetText(), u"");
    EXPECT_EQ(VeskUtility::PlayerName, "ANNA");  // until a new name is accepted
    Type(u"zoe");
    PressEnter();
    EXPECT_EQ(VeskUtility::PlayerName, "ZOE");
    // The later and higher result stands above the earlier one, and the earlier line is kept.
    EXPECT_EQ(ScoreFileText(), ScoreLine("00000700", "ZOE", 1) + "\n" + ScoreLine("00000500", "ANNA", 1) + "\n");

    // The end of the run: the loop disposes of the first form, the window of the second.
    Host::PostMessageW(game.handle, Host::WM_CLOSE, 0, 0);
    // The close message was queued beforehand, so the loop finds it and returns instead of waiting
    // for input.
    VeskUtility::RunMessageLoop(&game);
    EXPECT_TRUE(VeskUtility::disposalList.empty());
    EXPECT_FALSE(VeskUtility::IsRegistered(first));
    EXPECT_TRUE(VeskUtility::IsRegistered(second));
    window.reset();
    EXPECT_FALSE(VeskUtility::IsRegistered(second));
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);
}

TEST_F(LostLifeTest, TheCloseBoxAtALaterGameOverKeepsTheNameAcceptedBefore) {
    FormTobbel& game = StartGame();
    LoseLastLifeAtLevel1(game, 200);
    Type(u"pia");
    PressEnter();
    Type(u"x");
    Type(u"g");
    Advance(TickMs);
    LoseLastLifeAtLevel1(game, 250);
    Host::Testing::RequestClose(game.nameForm->handle);
    Host::Testing::PumpUntilIdle();
    EXPECT_EQ(game.gameState, GameState::GameOver);
    // Nothing was typed into the second form, so the new line takes PIA from the first game over.
    // With no name accepted before, the same close would have recorded blanks.
    EXPECT_EQ(ScoreFileText(), ScoreLine("00000250", "PIA", 1) + "\n" + ScoreLine("00000200", "PIA", 1) + "\n");
}

}  // namespace
}  // namespace TobbelTest
