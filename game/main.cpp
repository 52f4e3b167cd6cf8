// Program entry: finds the pictures, then runs the game's main window.
#include <cstdio>
#include <cstring>
#include <memory>

#include "assets/AssetPath.h"
#include "assets/Services.h"
#include "game/Copyright.h"
#include "game/main_window/FormTobbel.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/MessageLoop.h"

namespace {

constexpr char StartupProbe[] = "..\\images_games\\logo.bmp";
constexpr char MissingPicturesCaption[] = "Errore";
constexpr char MissingPicturesText[] =
    "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il contenuto in "
    "una cartella ed eseguire il gioco dalla cartella";

#ifndef TOBBEL_VERSION
#define TOBBEL_VERSION "unknown"
#endif

constexpr char HelpText[] =
    "Usage: tobbel [--help | --version]\n"
    "A small platform game: run, jump and collect the coins. The on-screen texts are in Italian.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Keys:\n"
    "  G              on the title screen: start a game\n"
    "  Left, Right    walk\n"
    "  Up             jump\n"
    "  Down           cut a rising jump short\n"
    "  P              pause and resume; losing the focus or opening the menu\n"
    "                 also pauses, and P resumes\n"
    "  N              skip to the next level\n"
    "  any key        after the game is over: back to the title screen\n"
    "  Enter          confirm your name in the high-score form\n"
    "  Alt, F10       open the menu bar from the keyboard\n"
    "  Alt+letter     open the menu with that underlined letter (Alt+? the ? menu)\n"
    "  Ctrl+Q         end the game, as File > Esci\n"
    "  Ctrl+C, X, V   in the name box: copy, cut, paste (the desktop's clipboard)\n"
    "\n"
    "Game controller (with the joystick on):\n"
    "  stick, d-pad   walk and jump, as the arrow keys\n"
    "  A              jump, as Up\n"
    "  Start          G on the title screen, P in play\n"
    "\n"
    "Menu:\n"
    "  File > Esci                 end the game\n"
    "  Opzioni > Abilita Joystick  switch a joystick or game controller on for this run\n"
    "  ? > Home                    open the game's home page\n"
    "\n"
    "High scores: $XDG_DATA_HOME/Tobbel/Score/Classifica.txt\n"
    "(~/.local/share/Tobbel/Score/Classifica.txt when XDG_DATA_HOME is not set).\n";

// Answers --help and --version. Returns the exit code when the game must not start, else -1.
int HandleArguments(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* option = argv[1];
    if (argc == 2 && (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(option, "--version") == 0) {
        std::printf("Tobbel %s\n", TOBBEL_VERSION);
        return 0;
    }
    std::fprintf(stderr, "tobbel: %s '%s'\nTry 'tobbel --help' for the options.\n",
                 argc == 2 ? "unknown option" : "too many arguments, starting with", option);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: these need neither a display nor the pictures.
    if (const int code = HandleArguments(argc, argv); code >= 0) return code;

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
    // Ends once the window is closed: "&Esci", its close box, or a damaged picture, which
    // is a failure like missing pictures.
    VeskUtility::RunMessageLoop(window.get());
    const int exitCode = window->closedForDamagedPicture ? 1 : 0;
    window.reset();
    return exitCode;
}
