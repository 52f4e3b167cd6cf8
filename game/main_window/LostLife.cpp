// A lost life, the game over with its name form, and the result added to the high scores.
#include <cstdio>
#include <memory>
#include <string>

#include "assets/ScoreTable.h"
#include "assets/Services.h"
#include "assets/TextUtil.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"
#include "game/main_window/FormTobbel.h"
#include "platform/services/Sound.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/Registry.h"

namespace Tobbel {

namespace {

constexpr char ReplayPicture[] = "..\\images_games\\replay.bmp";
constexpr char GameOverPicture[] = "..\\images_games\\gameover.bmp";
constexpr char NameFormTitle[] = "Classifica";
constexpr char NamePrompt[] = "Inserisci il tuo nome:";
constexpr int NameWidth = 12;
constexpr char LevelText[] = " Level ";

// The name form's window is gone: the game it belongs to records the result.
int NameFormDestroyed(VeskUtility::GUIElement* element) {
    auto* form = dynamic_cast<VeskUtility::FormNamePlayer*>(element);
    if (form == nullptr) {
        return 0;
    }
    if (auto* game = dynamic_cast<FormTobbel*>(form->parentForm)) {
        game->RecordScore();
    }
    return 0;
}

// Outer size of an element's window, stored as its width and height; the stored size while
// it has no window.
Host::SIZE OuterSize(VeskUtility::GUIElement& element) {
    Host::RECT outer{};
    if (element.created && Host::GetWindowRect(element.handle, &outer)) {
        element.width = outer.right - outer.left;
        element.height = outer.bottom - outer.top;
    }
    return Host::SIZE{element.width, element.height};
}

// The name form of this game over, centred over the game window, which it disables. The form
// of an earlier game over goes to the disposal list, to be deleted after the message loop.
void OpenNameForm(FormTobbel& game) {
    std::unique_ptr<VeskUtility::FormNamePlayer>& form = game.nameForm;
    if (form != nullptr) {
        VeskUtility::disposalList.push_back(std::move(form));
    }
    form = std::make_unique<VeskUtility::FormNamePlayer>(&game, game.instance, NameFormTitle);
    form->parentForm = &game;
    form->onDestroyed = NameFormDestroyed;
    form->SetIcon(TobbelResources::IconId);
    form->SetPrompt(NamePrompt);

    const Host::POINT position = game.GetPosition();
    const Host::SIZE gameSize = OuterSize(game);
    const Host::SIZE formSize = OuterSize(*form);
    form->SetLocation(position.x + (gameSize.cx - formSize.cx) / 2, position.y + (gameSize.cy - formSize.cy) / 2);
    if (!form->created) {
        form->Create();
    }
    game.ShowPointer();
    Host::ShowWindow(form->handle, Host::SW_SHOWNA);
}

}  // namespace

void FormTobbel::PlayerDied() {
    gameState = GameState::Paused;
    sprites.clear();
    StopAnimations();
    lives -= 1;
    // Does not wait; it cuts a coin's sound still playing.
    Host::PlaySoundW(TobbelResources::LostLifeSoundId, instance,
                     Host::SND_RESOURCE | Host::SND_ASYNC | Host::SND_NODEFAULT);

    if (lives >= 1) {
        SetBackground(LoadPicture(ReplayPicture));
        gameState = GameState::Interlude;
    } else {
        SetBackground(LoadPicture(GameOverPicture));
        // A damaged picture closed the window: no name is asked for a game that is gone.
        if (created) {
            OpenNameForm(*this);
            gameState = GameState::NameEntry;
        }
    }
    // Closes the frame the running tick opened.
    EndFrame();
}

void FormTobbel::RecordScore() {
    ScoreTable table(ScoreAppName);
    const std::string text =
        VeskUtility::PadRight(VeskUtility::PlayerName, ' ', NameWidth) + LevelText + VeskUtility::Int64ToText(level);
    std::vector<std::string> meant;
    const bool saved = table.AddLines({ScoreTable::ScoreLine(score, text)}, unsavedScores, &meant);
    gameState = GameState::GameOver;
    if (saved) {
        unsavedScores.clear();
        return;
    }
    // With no data folder at all no scores are kept; stderr said so once.
    if (table.nowhere) return;
    // Nothing is lost: the table stays in memory until a save gets through.
    unsavedScores = std::move(meant);
    const std::string where = table.problemPath.empty() ? std::string("the high-score file") : table.problemPath;
    const std::string line = "Tobbel: the result could not be saved to " + where + ": " +
                             (table.problem.empty() ? std::string("unknown reason") : table.problem) +
                             "; it is kept and the next save writes it.\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    VeskUtility::ShowError(ScoreNotSavedText, ScoreNotSavedCaption);
}

}  // namespace Tobbel
