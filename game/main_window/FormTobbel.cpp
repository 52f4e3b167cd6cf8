// The main window: construction, menu, menu commands, the image store and teardown.
#include "game/main_window/FormTobbel.h"

#include "assets/Services.h"
#include "forms/FormNamePlayer.h"
#include "game/HomePage.h"
#include "game/sprites/SpritePlayer.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"

namespace Tobbel {

FormTobbel::FormTobbel(Host::HINSTANCE instance, const std::string& title) : FormGames(instance, title) {
    // The window exists and its frame timer runs; no tick comes before the message loop.
    gameState = GameState::Building;
    FillCoinPositions();
    SetIcon(TobbelResources::IconId);
    BuildMenu();
    FitClientArea();
    InitGame();
}

FormTobbel::~FormTobbel() {
    if (underPauseSign != nullptr) {
        Host::DeleteObject(underPauseSign);
        underPauseSign = nullptr;
    }
    PictureCache.ReleaseAll();
    player.reset();
    menuBar.reset();
    fileMenu.reset();
    exitItem.reset();
    helpMenu.reset();
    homeItem.reset();
    optionsMenu.reset();
    joystickItem.reset();
    StopAnimations();
    fireSprites.clear();
    terrainTiles.clear();
    vegetationTiles.clear();
    platformTiles.clear();
    visibleCoins.clear();
    levelCoins.clear();
    bees.clear();
    ufos.clear();
    nameForm.reset();
    highScoreLines.clear();
    // backgroundPicture went with the cache; FormGames must not look at it again.
    backgroundPicture = nullptr;
}

void FormTobbel::BuildMenu() {
    using VeskUtility::ForwardCommandToGame;
    menuBar = std::make_unique<VeskUtility::MenuBar>(this);
    fileMenu = std::make_unique<VeskUtility::Menu>("&File", menuBar.get());
    exitItem = std::make_unique<VeskUtility::SubMenu>(fileMenu.get(), "&Esci");
    optionsMenu = std::make_unique<VeskUtility::Menu>("&Opzioni", menuBar.get());
    joystickItem = std::make_unique<VeskUtility::SubMenu>(optionsMenu.get(), "&Abilita Joystick");
    joystickItem->SetCheckable(true);
    joystickItem->SetChecked(joystickEnabled);
    helpMenu = std::make_unique<VeskUtility::Menu>("&?", menuBar.get());
    homeItem = std::make_unique<VeskUtility::SubMenu>(helpMenu.get(), "&Home");
    exitItem->onCommand = ForwardCommandToGame;
    joystickItem->onCommand = ForwardCommandToGame;
    homeItem->onCommand = ForwardCommandToGame;
    menuBar->Create();
}

void FormTobbel::OnCommand(VeskUtility::GUIElement* element) {
    if (element == nullptr) {
        return;
    }
    const int command = element->id;
    if (exitItem && command == exitItem->id) {
        Quit();
    }
    if (homeItem && command == homeItem->id) {
        OpenHomePage();
    }
    if (joystickItem && command == joystickItem->id) {
        // The window procedure has already turned the check mark over.
        joystickEnabled = joystickItem->IsChecked();
    }
}

void FormTobbel::Quit() {
    // The close stops the timer and destroys the window, which ends the message loop.
    Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
    created = false;
}

void FormTobbel::OnKeyDown(int vk) {
    constexpr auto held = [](int key) { return (Host::GetKeyState(key) & 0x8000) != 0; };
    // Ctrl+Q is File, Esci. Not with Alt: Ctrl+Alt is AltGr, which types characters on some layouts.
    if (vk == 'Q' && held(Host::VK_CONTROL) && !held(Host::VK_MENU)) {
        Quit();
        return;
    }
    FormGames::OnKeyDown(vk);
}

void FormTobbel::StopAnimations() {
    if (runningSteps) {
        for (auto* list : {&frameAnimations, &movements}) {
            for (auto& animation : *list) {
                retiredAnimations.push_back(std::move(animation));
            }
        }
    }
    frameAnimations.clear();
    movements.clear();
}

void FormTobbel::RetireAnimation(std::vector<std::unique_ptr<VeskUtility::SpriteAnim>>& list,
                                 std::vector<std::unique_ptr<VeskUtility::SpriteAnim>>::iterator at) {
    if (runningSteps) {
        retiredAnimations.push_back(std::move(*at));
    }
    list.erase(at);
}

Host::HBITMAP FormTobbel::LoadPicture(const std::string& path) {
    ::Tobbel::PictureCache::Result result = PictureCache.Fetch(path);
    if (result.verified) {
        return result.bitmap;
    }
    VeskUtility::ShowError(DamagedPictureText, DamagedPictureCaption);
    closedForDamagedPicture = true;
    Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
    created = false;
    return nullptr;
}

}  // namespace Tobbel
