// The new game, the building of a level, its background and the change to the next level.
#include <string>

#include "game/LevelTables.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpritePlayer.h"
#include "game/sprites/SpriteSheets.h"

namespace Tobbel {

void FormTobbel::NewGame() {
    pendingPause = PauseCause::None;
    SetUpSheets(*this);
    level = 1;
    score = 0;
    lives = 3;
    sprites.clear();
    StartLevel();
}

void FormTobbel::StartLevel() {
    gameState = GameState::Building;
    const int levelIndex = LevelIndex(level);
    sprites.clear();
    StopAnimations();
    ShowLevelBackground(levelIndex);
    scrollX = 0;
    scrollOverrun = 0;
    maxScroll = 1;
    coinsTotal = static_cast<std::int32_t>(CoinLayoutOf(levelIndex).size());
    coinsCollected = 0;
    collectedCoins.clear();
    SetFirePositions(levelIndex);
    CreateFires();
    terrainTiles.clear();
    vegetationTiles.clear();
    platformTiles.clear();
    CreateCoins();

    BeginFrame(false);
    DrawHud();
    EndFrame();

    // The whole scene reaches the window in one copy.
    BeginFrame(false);
    dirtyRect.left = 0;
    dirtyRect.top = 0;
    accumulateDirty = true;
    LayOutTiles();
    TakeSceneSnapshot();  // background and tiles only
    LayOutCoins();
    LayOutFires();
    FlushDirty();
    player.reset();
    PlacePlayer();
    bees.clear();
    ufos.clear();
    CreateEnemies(levelIndex);
    EndFrame();

    BeginFrame(false);
    DrawHud();
    EndFrame();
    Refresh();
    gameState = GameState::Playing;
    HidePointer();
    TakePendingPause();
}

void FormTobbel::ShowLevelBackground(int levelIndex) {
    const std::string path = std::string(PictureFolder) + LevelBackgroundFile(levelIndex);
    Host::HBITMAP picture = LoadPicture(path);
    BeginFrame(false);
    SetBackground(picture);
    EndFrame();
}

void FormTobbel::NextLevel() {
    gameState = GameState::Paused;  // no further steps or input in this tick
    sprites.clear();
    StopAnimations();
    level += 1;
    SetBackground(LoadPicture(std::string(PictureFolder) + "livello.bmp"));
    EndFrame();
    gameState = GameState::Interlude;
}

}  // namespace Tobbel
