// The state machine: the frame tick with its timing and re-entry guard, and the letter keys.
#include "game/GameState.h"

#include <memory>
#include <vector>

#include "game/main_window/FormTobbel.h"

namespace Tobbel {

void FormTobbel::OnFrame() {
    FrameTickState& tick = frameTick;
    if (!tick.started) {
        tick.started = true;
        tick.interludeDeadline = UnsetTimeStamp();
        tick.lastTickTime = LocalTimeStamp();
    }
    const TimeStamp now = LocalTimeStamp();
    const auto dt = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(MillisecondsBetween(tick.lastTickTime, now)));
    if (dt == 0 || tick.tickBusy) {
        return;
    }
    PollStartButton();  // as a letter key that came just before the tick
    tick.tickBusy = true;

    switch (gameState) {
    case GameState::Title:
        AnimateTitle();
        break;
    case GameState::Playing: {
        BeginFrame(false);
        // Steps run on copies: a step may empty the lists or remove its own object.
        std::vector<std::unique_ptr<VeskUtility::SpriteAnim>> copies;
        copies.reserve(frameAnimations.size() + movements.size());
        for (auto* list : {&frameAnimations, &movements}) {
            for (auto& animation : *list) {
                copies.push_back(animation->Clone());
                animation->Advance(dt);
            }
        }
        for (auto& copy : copies) {
            if (gameState != GameState::Playing) {
                break;
            }
            if (copy->Advance(dt)) {
                copy->Step();
            }
            copy.reset();
        }
        copies.clear();
        if (gameState == GameState::Playing) {
            HandleInput();
        }
        EndFrame();
        break;
    }
    case GameState::Interlude:
        if (tick.interludeDeadline.year == UnsetYear) {
            tick.interludeDeadline = AddInterludeDelay(LocalTimeStamp());
        } else if (tick.InterludeElapsed(LocalTimeStamp())) {
            tick.interludeDeadline = UnsetTimeStamp();
            StartLevel();
        }
        break;
    case GameState::Building:
    case GameState::Paused:
    case GameState::NameEntry:
    case GameState::GameOver:
        break;
    }

    tick.lastTickTime = now;
    tick.tickBusy = false;
}

bool FormTobbel::OnChar(int code) {
    switch (gameState) {
    case GameState::Title:
        if (code == 'G' || code == 'g') {
            NewGame();
        }
        break;
    case GameState::Playing:
        if (code == 'P' || code == 'p') {
            PauseGame(PauseCause::Key);
        } else if (code == 'N' || code == 'n') {
            NextLevel();
        }
        break;
    case GameState::Paused:
        if ((code == 'P' || code == 'p') && pauseCause != PauseCause::None) {
            ResumeGame();
        }
        break;
    case GameState::GameOver:
        InitGame();
        break;
    case GameState::Building:
    case GameState::Interlude:
    case GameState::NameEntry:
        break;
    }
    return true;
}

}  // namespace Tobbel
