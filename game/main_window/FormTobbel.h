// The game's main window: owner of the whole game state, its menu, its picture store and the
// state machine driven by the frame timer and the typed characters. One class; each group of
// its methods below lives in the file of this folder named beside it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/PictureCache.h"
#include "framework/FormGames.h"
#include "framework/Sprite.h"
#include "framework/SpriteAnim.h"
#include "framework/SpriteSheet.h"
#include "game/GameState.h"
#include "platform/HostTypes.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Menu.h"
#include "toolkit/MenuBar.h"
#include "toolkit/SubMenu.h"

namespace VeskUtility {
class FormNamePlayer;
}

namespace Tobbel {

class SpritePlayer;

inline constexpr char LogoPicture[] = "..\\images_games\\logo.bmp";
inline constexpr char DamagedPictureText[] = "Immagine corrotta o dannegiata. Ripristinare la cartella immagine";
inline constexpr char DamagedPictureCaption[] = "errore";
inline constexpr char TitlePrompt[] = "Premi il tasto [G] per giocare";
inline constexpr char ScoreAppName[] = "Tobbel";
// Shown when a result could not be written; the reason goes to stderr.
inline constexpr char ScoreNotSavedText[] =
    "Impossibile salvare la classifica.\nIl punteggio resta in memoria e sar\xE0 salvato alla prossima partita.";
inline constexpr char ScoreNotSavedCaption[] = "Errore";

// Positions of the six records in FormTobbel::sheets.
enum SheetIndex : int {
    PlayerSheet = 0,
    TilesSheet = 1,
    MoneySheet = 2,
    BeeSheet = 3,
    FireSheet = 4,
    UfoSheet = 5,
};

class FormTobbel : public VeskUtility::FormGames {
public:
    FormTobbel(Host::HINSTANCE instance, const std::string& title);
    ~FormTobbel() override;

    // Hooks of the game window.
    void InitGame() override;                                   // title screen (TitleScreen.cpp)
    void StartLevel() override;                                 // builds and starts level `level` (LevelFlow.cpp)
    void OnFrame() override;                                    // the frame tick (FrameTick.cpp)
    bool OnChar(int code) override;                             // G, P, N, any key after game over (FrameTick.cpp)
    void OnCommand(VeskUtility::GUIElement* element) override;  // menu commands (FormTobbel.cpp)
    void OnKeyDown(int vk) override;                            // Ctrl+Q, then the held keys (FormTobbel.cpp)
    void OnDeactivated() override;                              // pauses play (Pause.cpp)
    void OnMenuLoop(bool entering, bool chosen) override;       // pauses play, resumes it (Pause.cpp)
    void OnMouseMove(int x, int y) override;                    // shows the pointer again (Pause.cpp)

    // Window, menu and image store (FormTobbel.cpp).
    void BuildMenu();
    // File, Esci: closes the window, which ends the message loop.
    void Quit();
    // Deletes every object of frameAnimations and movements (while the tick runs its steps,
    // once they are over).
    void StopAnimations();
    // Takes an animation out of its list; deleted at once, or when the tick's steps are over.
    void RetireAnimation(std::vector<std::unique_ptr<VeskUtility::SpriteAnim>>& list,
                         std::vector<std::unique_ptr<VeskUtility::SpriteAnim>>::iterator at);
    // The image store: the verified picture, cached; null (and the window closed) for a
    // damaged or missing one.
    Host::HBITMAP LoadPicture(const std::string& path);

    // Pause with its sign, and the pointer over the play field (Pause.cpp).
    // Play halts for cause; nothing outside play.
    void PauseGame(PauseCause cause);
    // Play goes on after a pause of any cause but None.
    void ResumeGame();
    // No level is played, but one is on its way (Pause.cpp).
    bool AwaitingPlay() const;
    // Play has begun: the pause asked for while it was on its way takes effect.
    void TakePendingPause();
    void ShowPauseSign();
    void RemovePauseSign();  // puts back what the sign covered
    void HidePointer();      // when the pointer is over the client area
    void ShowPointer();

    // Title screen and head-up display (TitleScreen.cpp).
    void AnimateTitle();
    void DrawHud();  // into the frame the caller has open

    // New game, level start and level change (LevelFlow.cpp).
    void NewGame();
    void ShowLevelBackground(int levelIndex);
    void NextLevel();

    // Lost life, game over and the high-score entry (LostLife.cpp).
    void PlayerDied();
    void RecordScore();

    // Coins and score (Coins.cpp).
    void FillCoinPositions();  // the coin position table, once
    void CreateCoins();
    void LayOutCoins();
    void CollectCoins();

    // Scenery (TileLayout.cpp).
    void LayOutTiles();

    // Player control, walking, jumps and footing (PlayerControl.cpp).
    void PlacePlayer();
    void HandleInput();
    // The pad's Start button, once per press: G on the title screen, P in play.
    void PollStartButton();
    bool MovePlayerBy(int dx);
    void StartJump();
    void StartFall();
    // The tile or platform under his feet, (x, y); none while nothing holds him.
    std::optional<Host::POINT> FindGround();
    // A platform his head touches, (x, y); none when his head is free.
    std::optional<Host::POINT> FindCeilingPlatform();

    // Enemies and fires (EnemiesAndFires.cpp).
    void CreateEnemies(int levelIndex);
    void CreateBee(int a, int x0, int v, int minX, int maxX);
    void CreateUfo(int a, int x0, int v, int minX, int maxX);
    void SetFirePositions(int levelIndex);
    void CreateFires();
    void LayOutFires();

    bool inAir = false;
    std::int32_t jumpVelocity = -8;
    std::int32_t jumpRise = 0;
    std::int32_t maxJumpRise = 110;
    std::int32_t jumpStepMs = 60;
    std::int32_t scrollX = 0;
    std::int32_t scrollOverrun = 0;
    std::int32_t maxScroll = 0;
    bool joystickEnabled = false;
    std::int32_t coinsTotal = 0;
    std::int32_t coinsCollected = 0;
    std::int32_t stepLeft = -8;
    std::int32_t stepRight = 8;
    std::unique_ptr<SpritePlayer> player;
    std::vector<std::int32_t> collectedCoins;
    std::vector<Host::POINT> firePositions;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> fireSprites;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> terrainTiles;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> vegetationTiles;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> platformTiles;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> levelCoins;
    std::vector<VeskUtility::Sprite*> visibleCoins;  // not owned; null once collected
    std::vector<std::unique_ptr<VeskUtility::Sprite>> bees;
    std::vector<std::unique_ptr<VeskUtility::Sprite>> ufos;
    std::vector<std::unique_ptr<VeskUtility::SpriteAnim>> frameAnimations;
    std::vector<std::unique_ptr<VeskUtility::SpriteAnim>> movements;
    ::Tobbel::PictureCache PictureCache;
    std::vector<std::string> highScoreLines;
    // The table a failed save meant to write: shown on the title screen and written with the
    // next result that can be saved.
    std::vector<std::string> unsavedScores;
    std::int32_t titleLineIndex = 0;
    std::int32_t textHeight = 0;
    std::unique_ptr<VeskUtility::MenuBar> menuBar;
    std::unique_ptr<VeskUtility::Menu> fileMenu;
    std::unique_ptr<VeskUtility::SubMenu> exitItem;
    std::unique_ptr<VeskUtility::Menu> optionsMenu;
    std::unique_ptr<VeskUtility::SubMenu> joystickItem;
    std::unique_ptr<VeskUtility::Menu> helpMenu;
    std::unique_ptr<VeskUtility::SubMenu> homeItem;
    GameState gameState = GameState::Building;
    PauseCause pauseCause = PauseCause::None;
    PauseCause pendingPause = PauseCause::None;  // Focus or Menu, asked for between levels
    Host::HBITMAP underPauseSign = nullptr;      // owned: the back buffer where the sign is
    std::unique_ptr<VeskUtility::FontSpec> signFont;
    Host::POINT pointerHiddenAt{};  // screen position of the pointer when it was hidden
    std::array<VeskUtility::SpriteSheet, 6> sheets{};
    std::unique_ptr<VeskUtility::FormNamePlayer> nameForm;
    bool closedForDamagedPicture = false;  // the program then ends with exit code 1

    // Kept by the window for the whole run.
    FrameTickState frameTick;
    // While the tick runs the steps: those due, in order, and the animations taken out of the
    // lists meanwhile, kept alive until the last step (a step may remove its own object or
    // empty the lists). Both keep their room from tick to tick.
    std::vector<VeskUtility::SpriteAnim*> dueSteps;
    std::vector<std::unique_ptr<VeskUtility::SpriteAnim>> retiredAnimations;
    bool runningSteps = false;
    TitleBlinkState titleBlink;
    // The title's logo is drawn: the next title tick packs it, after the frame is on screen.
    bool packLogo = false;
    bool inputToggle = false;  // set: the next input call is skipped
    bool startButtonHeld = false;
    std::vector<std::vector<Host::POINT>> coinPositions;  // one list per table row, filled at construction
};

}  // namespace Tobbel
