/*
 * Builds the records of the six sprite sheets for a given view size and stores them in the game
 * window. SetUpSheets measures the client area and hands the size to MakeSheets, which fills each
 * slot through Sheet and gives the animated ones a frame range through SetAnimation. Only
 * descriptions are made here: the picture path is put together but no picture is opened.
 */
#include "game/sprites/SpriteSheets.h"

#include <string>

#include "game/main_window/FormTobbel.h"
#include "platform/window/Window.h"

namespace Tobbel {

namespace {

VeskUtility::SpriteSheet Sheet(int viewWidth, int viewHeight, const char* kind, const char* fileName, int frameWidth,
                               int frameHeight) {
    VeskUtility::SpriteSheet sheet;
    sheet.viewWidth = viewWidth;
    sheet.viewHeight = viewHeight;
    sheet.frameWidth = frameWidth;
    sheet.frameHeight = frameHeight;
    sheet.file = std::string(PictureFolder) + fileName;
    sheet.kind = kind;
    return sheet;
}

// The last frame belongs to the range: 0 to 3 gives the UFO its four frames.
void SetAnimation(VeskUtility::SpriteSheet& sheet, int firstFrame, int lastFrame, int intervalMs) {
    sheet.firstFrame = firstFrame;
    sheet.lastFrame = lastFrame;
    sheet.frameIntervalMs = intervalMs;
}

}  // namespace

std::array<VeskUtility::SpriteSheet, 6> MakeSheets(int viewWidth, int viewHeight) {
    std::array<VeskUtility::SpriteSheet, 6> sheets;
    sheets[PlayerSheet] = Sheet(viewWidth, viewHeight, "player", "player.bmp", 48, 64);
    // A still range to start with: SpritePlayer::Turn writes the range of a heading into the sheet
    // it is given before it starts the animation.
    SetAnimation(sheets[PlayerSheet], 0, 0, 300);
    sheets[TilesSheet] = Sheet(viewWidth, viewHeight, "tiles", "tiles.bmp", 64, 64);
    sheets[MoneySheet] = Sheet(viewWidth, viewHeight, "money", "money.bmp", 24, 24);
    sheets[BeeSheet] = Sheet(viewWidth, viewHeight, "ape", "ape.bmp", 40, 30);
    SetAnimation(sheets[BeeSheet], 0, 0, 300);
    sheets[FireSheet] = Sheet(viewWidth, viewHeight, "fire", "fire.bmp", 40, 30);
    SetAnimation(sheets[FireSheet], 0, 11, 330);
    sheets[UfoSheet] = Sheet(viewWidth, viewHeight, "ufo", "ufo.bmp", 40, 40);
    SetAnimation(sheets[UfoSheet], 0, 3, 300);
    return sheets;
}

void SetUpSheets(FormTobbel& window) {
    Host::RECT client{};
    int viewWidth = 800;
    int viewHeight = 640;
    // Without a window handle, or when the call fails, the view stays at 800 by 640.
    if (window.handle != nullptr && Host::GetClientRect(window.handle, &client)) {
        viewWidth = client.right - client.left;
        viewHeight = client.bottom - client.top;
    }
    // Replaces the whole array, so a frame range written into these sheets since the last call is
    // lost.
    window.sheets = MakeSheets(viewWidth, viewHeight);
}

}  // namespace Tobbel
