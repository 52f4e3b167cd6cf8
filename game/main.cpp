// Program entry: finds the pictures, then runs the game's main window.
#include <cstdio>
#include <memory>

#include "assets/AssetPath.h"
#include "assets/Services.h"
#include "game/Copyright.h"
#include "game/FormTobbel.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/MessageLoop.h"

namespace {

constexpr char StartupProbe[] = "..\\images_games\\logo.bmp";
constexpr char MissingPicturesCaption[] = "Errore";
constexpr char MissingPicturesText[] =
    "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il contenuto in "
    "una cartella ed eseguire il gioco dalla cartella";

}  // namespace

int main() {
    TobbelResources::Register();
    // Opened first so that the missing-pictures message is a real box where there is a screen.
    const bool haveDisplay = Host::InitDisplay();

    // Only the logo is probed here; every other picture is resolved when it is first used.
    const std::string logo = VeskUtility::ResolveAssetPath(StartupProbe);
    if (!VeskUtility::PathExists(logo)) {
        VeskUtility::ShowError(MissingPicturesText, MissingPicturesCaption);
        return 1;
    }

    if (!haveDisplay) {
        std::fprintf(stderr,
                     "Tobbel: no display could be opened; start the game from a desktop session "
                     "(DISPLAY or WAYLAND_DISPLAY must name a running display).\n");
        return 1;
    }

    auto window = std::make_unique<Tobbel::FormTobbel>(Host::GetModuleHandleW(nullptr), Tobbel::WindowTitle());
    if (window->handle == nullptr) {
        std::fprintf(stderr, "Tobbel: the game window could not be created (error %u).\n",
                     static_cast<unsigned>(Host::GetLastError()));
        return 1;
    }
    // Ends once the window is closed: "&Esci", its close box, or a damaged picture.
    VeskUtility::RunMessageLoop(window.get());
    window.reset();
    return 0;
}
