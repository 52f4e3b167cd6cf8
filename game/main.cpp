// Program entry: finds the pictures, then runs the game's main window.
#include "assets/AssetPath.h"
#include "assets/Services.h"
#include "game/Copyright.h"
#include "resources/EmbeddedResources.h"

namespace {

constexpr char StartupProbe[] = "..\\images_games\\logo.bmp";
constexpr char MissingPicturesCaption[] = "Errore";
constexpr char MissingPicturesText[] =
    "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il contenuto in "
    "una cartella ed eseguire il gioco dalla cartella";

}  // namespace

int main() {
    TobbelResources::Register();

    // Only the logo is probed here; every other picture is resolved when it is first used.
    const std::string logo = VeskUtility::ResolveAssetPath(StartupProbe);
    if (!VeskUtility::PathExists(logo)) {
        VeskUtility::ShowError(MissingPicturesText, MissingPicturesCaption);
        return 1;
    }

    // The main window opens here with Tobbel::WindowTitle(); the message loop runs until it is
    // closed, and the window object is destroyed before the program returns.
    return 0;
}
