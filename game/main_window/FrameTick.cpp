// The state machine: the frame tick with its timing and re-entry guard, and the letter keys.
#include "game/GameState.h"

#include "game/main_window/FormTobbel.h"

namespace Tobbel {

// Moves the game on by elapsed time and by letter keys, both choosing what to do from gameState.
// In play a tick hands its milliseconds to the animations, runs the steps that are due and then
// reads the input. NextLevel and PlayerDied leave the game in Interlude, and later ticks wait out
// the delay and call StartLevel. Keys change the state between ticks, so the next tick takes up
// the new one.
void FormTobbel::OnFrame() {
    FrameTickState& tick = frameTick;
    if (!tick.started) {
        tick.started = true;
        tick.interludeDeadline = UnsetTimeStamp();
        tick.lastTickTime = LocalTimeStamp();
    }
    const TimeStamp now = LocalTimeStamp();
    const auto dt = static_cast<std::int32_t>(static_cast<std::uint32_t>(MillisecondsBetween(tick.lastTickTime, now)));
    // Leaves lastTickTime alone, so a tick dropped for a zero difference loses no time.
    if (dt == 0 || tick.tickBusy) {
        return;
    }
    PollStartButton();  // as a letter key that came just before the tick
    tick.tickBusy = true;

    switch (gameState) {
        case GameState::Title: AnimateTitle(); break;
        case GameState::Playing: {
            BeginFrame(false);
            // Every animation gathers the tick's time first; then the due ones step in list order.
            dueSteps.clear();
            for (auto* list : {&frameAnimations, &movements}) {
                for (auto& animation : *list) {
                    if (animation->Advance(dt)) {
                        dueSteps.push_back(animation.get());
                    }
                }
            }
            // While this is set, StopAnimations and RetireAnimation park objects in
            // retiredAnimations instead of deleting them, so the pointers in dueSteps stay valid.
            runningSteps = true;
            for (VeskUtility::SpriteAnim* animation : dueSteps) {
                // A step can end play; the steps left over belong to a scene that is gone.
                if (gameState != GameState::Playing) {
                    break;
                }
                animation->Step();
            }
            runningSteps = false;
            dueSteps.clear();
            retiredAnimations.clear();
            if (gameState == GameState::Playing) {
                HandleInput();
            }
            EndFrame();
            break;
        }
        case GameState::Interlude:
            // The first interlude tick only sets the deadline; a later one finds it passed.
            if (tick.interludeDeadline.year == UnsetYear) {
                tick.interludeDeadline = AddInterludeDelay(LocalTimeStamp());
            } else if (tick.InterludeElapsed(LocalTimeStamp())) {
                // Unset before the level starts, so the next interlude sets a deadline of its own.
                tick.interludeDeadline = UnsetTimeStamp();
                StartLevel();
            }
            break;
        case GameState::Building:
        case GameState::Paused:
        case GameState::NameEntry:
        case GameState::GameOver: break;
    }

    // Takes the time read at the start, so the tick's own work counts in the next difference:
    // ticks starting at 1000 and 1050 ms give 50, even if the first worked for 30.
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
        case GameState::GameOver: InitGame(); break;
        case GameState::Building:
        case GameState::Interlude:
        case GameState::NameEntry: break;
    }
    return true;
}

}  // namespace Tobbel
