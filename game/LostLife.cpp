// A lost life, the game over with its name form, and the result added to the high scores.
#include <memory>
#include <string>

#include "assets/ScoreTable.h"
#include "assets/TextUtil.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"
#include "game/FormTobbel.h"
#include "platform/Sound.h"
#include "platform/User.h"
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
        // The form of an earlier game over goes when the message loop has ended.
        if (nameForm != nullptr) {
            VeskUtility::disposalList.push_back(std::move(nameForm));
            nameForm.reset();
        }
        nameForm = std::make_unique<VeskUtility::FormNamePlayer>(this, instance, NameFormTitle);
        nameForm->parentForm = this;
        nameForm->onDestroyed = NameFormDestroyed;
        nameForm->SetIcon(TobbelResources::IconId);
        nameForm->SetPrompt(NamePrompt);

        const Host::POINT game = GetPosition();
        const Host::SIZE gameSize = OuterSize(*this);
        const Host::SIZE formSize = OuterSize(*nameForm);
        nameForm->SetLocation(game.x + (gameSize.cx - formSize.cx) / 2, game.y + (gameSize.cy - formSize.cy) / 2);
        if (!nameForm->created) {
            nameForm->Create();
        }
        Host::ShowWindow(nameForm->handle, Host::SW_SHOWNA);
        gameState = GameState::NameEntry;
    }
    // Closes the frame the running tick opened.
    EndFrame();
}

void FormTobbel::RecordScore() {
    ScoreTable table(ScoreAppName);
    const std::string text = VeskUtility::PadRight(VeskUtility::PlayerName, ' ', NameWidth) + LevelText +
                             VeskUtility::Int64ToText(level);
    table.AddScore(score, text);
    gameState = GameState::GameOver;
}

}  // namespace Tobbel
