// Pausing: the pause key, another window taking the activation and the menu bar halt play; a
// sign shows it on the play field and leaves no trace when play goes on. The pointer is off the
// play field while it is played.
#include <algorithm>
#include <cstdlib>

#include "game/main_window/FormTobbel.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace Tobbel {

namespace {

constexpr Host::COLORREF Red = Host::RGB(255, 0, 0);
constexpr Host::COLORREF White = Host::RGB(255, 255, 255);
constexpr Host::COLORREF Black = Host::RGB(0, 0, 0);
constexpr int SignWidth = 360;
constexpr int SignHeight = 96;
constexpr int SignBorder = 3;
constexpr char SignText[] = "PAUSA";
constexpr char SignHint[] = "Premi il tasto [P] per continuare";
constexpr int PointerSlack = 3;  // pixels the pointer may drift before it counts as moved

// Top left corner of the sign: the middle of the client area.
Host::POINT SignOrigin(Host::HWND window) {
    // The corner is worked out afresh for showing and for removing the sign, so both agree only
    // while the client area keeps its size. A client area of 1000 x 600 gives (320, 252).
    Host::RECT client{};
    Host::GetClientRect(window, &client);
    return Host::POINT{(client.right - SignWidth) / 2, (client.bottom - SignHeight) / 2};
}

}  // namespace

// Only running play can be paused, so a second cause neither replaces the first nor draws another
// sign. None is refused because ResumeGame would never end such a pause.
void FormTobbel::PauseGame(PauseCause cause) {
    if (gameState != GameState::Playing || cause == PauseCause::None) {
        return;
    }
    gameState = GameState::Paused;
    pauseCause = cause;
    ShowPauseSign();
}

void FormTobbel::ResumeGame() {
    if (gameState != GameState::Paused || pauseCause == PauseCause::None) {
        return;
    }
    // The picture under the sign goes back before the state allows play again.
    RemovePauseSign();
    pauseCause = PauseCause::None;
    gameState = GameState::Playing;
    HidePointer();
}

// Between levels (the interlude, a lost life or a level change being processed) no level is
// played, yet the player who leaves or opens the menu then wants the next level to wait.
bool FormTobbel::AwaitingPlay() const {
    return gameState == GameState::Interlude || gameState == GameState::Building ||
           (gameState == GameState::Paused && pauseCause == PauseCause::None);
}

void FormTobbel::OnDeactivated() {
    if (gameState == GameState::Playing) {
        PauseGame(PauseCause::Focus);
    } else if (gameState == GameState::Paused && pauseCause == PauseCause::Menu) {
        pauseCause = PauseCause::Focus;  // the menu no longer decides
    } else if (AwaitingPlay()) {
        pendingPause = PauseCause::Focus;
    }
}

void FormTobbel::OnMenuLoop(bool entering, bool) {
    if (entering) {
        ShowPointer();
        if (gameState == GameState::Playing) {
            PauseGame(PauseCause::Menu);
        } else if (AwaitingPlay() && pendingPause == PauseCause::None) {
            pendingPause = PauseCause::Menu;
        }
        return;
    }
    // Closed, with a command chosen or without: only the menu's own pause ends with it.
    if (pendingPause == PauseCause::Menu) {
        pendingPause = PauseCause::None;
    }
    if (gameState == GameState::Paused && pauseCause == PauseCause::Menu) {
        ResumeGame();
    }
}

void FormTobbel::TakePendingPause() {
    const PauseCause cause = pendingPause;
    pendingPause = PauseCause::None;
    if (cause == PauseCause::None) {
        return;
    }
    PauseGame(cause);
    ShowPointer();
}

void FormTobbel::OnMouseMove(int, int) {
    if (!hiddenCursor) {
        return;
    }
    // Asks for the screen position because pointerHiddenAt is in screen coordinates too; the
    // arguments are not used. A drift of 3 pixels keeps the pointer hidden, 4 on either axis shows
    // it.
    Host::POINT now{};
    if (!Host::GetCursorPos(&now)) {
        return;
    }
    if (std::abs(now.x - pointerHiddenAt.x) > PointerSlack || std::abs(now.y - pointerHiddenAt.y) > PointerSlack) {
        ShowPointer();
    }
}

void FormTobbel::ShowPauseSign() {
    // underPauseSign doubles as the mark that the sign is up; a second copy would contain the sign
    // itself.
    if (!backBuffer || underPauseSign != nullptr) {
        return;
    }
    const Host::POINT origin = SignOrigin(handle);
    const int left = origin.x;
    const int top = origin.y;
    BeginFrame(false);
    // Must come before the fills, while the play field is still intact in the back buffer.
    underPauseSign = backBuffer->CopyToBitmap(left, top, SignWidth, SignHeight);
    // Without the copy the sign could not be taken away again, so none is drawn; the game stays
    // paused.
    if (underPauseSign == nullptr) {
        EndFrame();
        return;
    }
    if (!signFont) {
        signFont = std::make_unique<VeskUtility::FontSpec>("Lucida Console", 48);
    }
    FillRectangle(top, left, SignWidth, SignHeight, Red);
    // The black area leaves a red frame of 3 pixels: 354 x 90 inside 360 x 96.
    FillRectangle(top + SignBorder, left + SignBorder, SignWidth - 2 * SignBorder, SignHeight - 2 * SignBorder, Black);
    for (VeskUtility::Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
        if (surface == nullptr) {
            continue;
        }
        surface->WriteText(2, SignWidth, left, top + 10, 56, SignText, White, signFont.get());
        surface->WriteText(2, SignWidth, left, top + SignHeight - 28, 22, SignHint, Red, font);
    }
    EndFrame();
}

void FormTobbel::RemovePauseSign() {
    if (underPauseSign == nullptr) {
        return;
    }
    const Host::POINT origin = SignOrigin(handle);
    const int left = origin.x;
    const int top = origin.y;
    BeginFrame(false);
    BlitPicturePart(Host::RECT{0, 0, SignWidth, SignHeight}, underPauseSign, left, top);
    EndFrame();
    // The form owns the copy; clearing the handle lets the next pause show its sign.
    Host::DeleteObject(underPauseSign);
    underPauseSign = nullptr;
}

void FormTobbel::HidePointer() {
    Host::POINT at{};
    Host::RECT client{};
    if (!created || !Host::GetCursorPos(&at) || !Host::GetClientRect(handle, &client)) {
        return;
    }
    // ScreenToClient overwrites its argument, so the screen position stays in at for
    // pointerHiddenAt.
    Host::POINT inClient = at;
    if (!Host::ScreenToClient(handle, &inClient) || inClient.x < client.left || inClient.y < client.top ||
        inClient.x >= client.right || inClient.y >= client.bottom) {
        return;
    }
    pointerHiddenAt = at;
    hiddenCursor = true;
    Host::SetCursor(nullptr);
}

void FormTobbel::ShowPointer() {
    if (!hiddenCursor) {
        return;
    }
    hiddenCursor = false;
    // The arrow is a shared system cursor and must not be destroyed.
    Host::SetCursor(Host::LoadCursorW(nullptr, Host::IDC_ARROW));
}

}  // namespace Tobbel
