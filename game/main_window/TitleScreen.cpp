// The title screen with its blinking prompt and rotating high scores, and the head-up display.
#include <string>

#include "assets/ScoreTable.h"
#include "assets/TextUtil.h"
#include "game/Copyright.h"
#include "game/main_window/FormTobbel.h"
#include "toolkit/FontSpec.h"

namespace Tobbel {

namespace {

constexpr Host::COLORREF Red = Host::RGB(255, 0, 0);
constexpr Host::COLORREF White = Host::RGB(255, 255, 255);
constexpr Host::COLORREF Black = Host::RGB(0, 0, 0);
constexpr Host::COLORREF Blue = Host::RGB(0, 0, 255);
constexpr int BlinkMs = 500;
constexpr int BlinksPerScoreLine = 5;

}  // namespace

void FormTobbel::InitGame() {
    BeginFrame(false);
    SetBackground(LoadPicture(LogoPicture));
    DrawTextAt(210, 120, std::string(CopyrightLine), Red);
    textHeight = VeskUtility::FontSpec::TextHeight(font, backBuffer.get());
    EndFrame();
    packLogo = true;
    // An unusable table simply shows no lines; results not yet saved are shown with it.
    highScoreLines = ScoreTable(ScoreAppName).Load();
    if (!unsavedScores.empty()) {
        highScoreLines = ScoreTable::TableOf(MergedScoreLines(std::move(highScoreLines), unsavedScores));
    }
    gameState = GameState::Title;
    ShowPointer();
}

void FormTobbel::AnimateTitle() {
    TitleBlinkState& blink = titleBlink;
    // Nothing reads the logo again until the title comes back (the back buffer and the window
    // hold its pixels): packed, it takes a fraction of its memory meanwhile.
    if (packLogo) {
        packLogo = false;
        Host::PackBitmap(backgroundPicture);
    }
    if (!blink.started) {
        blink.started = true;
        blink.lastBlinkTime = LocalTimeStamp();
    }
    if (MillisecondsBetween(blink.lastBlinkTime, LocalTimeStamp()) <= BlinkMs) {
        return;
    }
    blink.blinkCount += 1;
    blink.promptColour = blink.promptColour == Red ? White : Red;
    blink.lastBlinkTime = LocalTimeStamp();

    BeginFrame(false);
    const auto lineCount = static_cast<std::int32_t>(highScoreLines.size());
    if (lineCount >= 1 && blink.blinkCount == 1) {
        if (titleLineIndex >= lineCount) {
            titleLineIndex = 0;
        }
        FillRectangle(0, 0, GetClientWidth(), 20, White);
        std::string text = "Classifica: ";
        text += VeskUtility::PadLeft(VeskUtility::Int64ToText(titleLineIndex + 1), ' ', 2);
        text += '\xB0';  // the ordinal mark
        text += " Score ";
        text += highScoreLines[static_cast<std::size_t>(titleLineIndex)];
        DrawTextAt(0, 0, text, Black);
        titleLineIndex += 1;
        if (titleLineIndex >= lineCount) {
            titleLineIndex = 0;
        }
    }
    if (blink.blinkCount > BlinksPerScoreLine - 1) {
        blink.blinkCount = 0;
    }
    FillRectangle(570, 480, 320, 20, Blue);
    DrawTextAt(480, 570, TitlePrompt, blink.promptColour);
    EndFrame();
}

void FormTobbel::DrawHud() {
    const int clientWidth = GetClientWidth();
    FillRectangle(0, 0, clientWidth, textHeight + 4, Black);
    DrawTextAt(2, 2, "Score: " + VeskUtility::IntToPaddedText(score, 6), White);
    DrawTextInBox(clientWidth - 4, textHeight + 4, "Lives: " + VeskUtility::Int64ToText(lives), White, 2);
    DrawTextInBox(clientWidth - 4, textHeight + 4, "Level: " + VeskUtility::Int64ToText(level), White, 1);
}

}  // namespace Tobbel
