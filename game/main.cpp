// Program entry: finds the pictures, then runs the game's main window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "assets/AssetPath.h"
#include "assets/DisplaySettings.h"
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
    "Usage: tobbel [--scale N] [--fullscreen] | --help | --version\n"
    "A small platform game: run, jump and collect the coins. The on-screen texts are in Italian.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  --scale N      show the window N times larger (N from 1 to 16; it can also be resized)\n"
    "  --fullscreen   start fullscreen\n"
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
    "  F11, Alt+Enter fullscreen on and off\n"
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
    "(~/.local/share/Tobbel/Score/Classifica.txt when XDG_DATA_HOME is not set).\n"
    "The last scale and fullscreen state: $XDG_CONFIG_HOME/tobbel/display\n"
    "(~/.config/tobbel/display); the command line goes before it. On a first start on a screen\n"
    "twice the window's size the game opens at scale 2.\n"
    "\n"
    "Display: X11 or Wayland. SDL_VIDEODRIVER=wayland shows a native Wayland window,\n"
    "SDL_VIDEODRIVER=x11 goes through the X server (XWayland on a Wayland desktop); unset,\n"
    "X11 when DISPLAY names a server, else Wayland.\n";

struct Options {
    int scale = 0;  // 0: not given
    bool fullscreen = false;
};

int Refuse(const char* what, const char* argument) {
    std::fprintf(stderr, "tobbel: %s '%s'\nTry 'tobbel --help' for the options.\n", what, argument);
    return 2;
}

// Answers --help and --version and reads the display options. Returns the exit code when the
// game must not start, else -1.
int HandleArguments(int argc, char** argv, Options* options) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Tobbel %s\n", TOBBEL_VERSION);
        return 0;
    }
    bool fullscreenGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--fullscreen") == 0 && !fullscreenGiven) {
            options->fullscreen = fullscreenGiven = true;
        } else if (std::strcmp(option, "--scale") == 0 && options->scale == 0) {
            if (i + 1 >= argc) return Refuse("--scale needs a whole number from 1 to 16, as in", "--scale 2");
            if (!Tobbel::ParseScale(argv[i + 1], &options->scale)) {
                return Refuse("--scale needs a whole number from 1 to 16, not", argv[i + 1]);
            }
            ++i;
        } else {
            return Refuse(i == 1 ? "unknown option" : "unknown or repeated option", option);
        }
    }
    return -1;
}

// The scale and fullscreen state to open with: the command line, else the remembered ones,
// else what the screen suggests; never larger than the screen holds.
void ChooseScale(const Options& options) {
    const Tobbel::DisplaySettings remembered = Tobbel::LoadDisplaySettings();
    Tobbel::ScreenFacts facts;
    facts.screenWidth = Host::GetSystemMetrics(Host::SM_CXSCREEN);
    facts.screenHeight = Host::GetSystemMetrics(Host::SM_CYSCREEN);
    facts.windowWidth = 800;
    facts.windowHeight = 640 + Host::GetSystemMetrics(Host::SM_CYMENU);
    facts.decorationWidth = 2 * Host::GetSystemMetrics(Host::SM_CXFRAME);
    facts.decorationHeight = Host::GetSystemMetrics(Host::SM_CYCAPTION) + 2 * Host::GetSystemMetrics(Host::SM_CYFRAME);
    // Before its first window the display cannot know the window manager's frame: leave room
    // for a usual one.
    facts.decorationWidth = std::max(facts.decorationWidth, 8);
    facts.decorationHeight = std::max(facts.decorationHeight, 32);
    if (const char* v = std::getenv("GDK_SCALE")) facts.gdkScale = v;
    if (const char* v = std::getenv("QT_SCALE_FACTOR")) facts.qtScaleFactor = v;
    facts.dpi = static_cast<int>(Host::GetDpiForSystem());
    int scale = options.scale > 0 ? options.scale : remembered.scale > 0 ? remembered.scale : Tobbel::FirstStartScale(facts);
    const int fitting = Tobbel::FittingScale(scale, facts);
    if (options.scale > 0 && fitting < scale) {
        std::fprintf(stderr, "tobbel: scale %d does not fit the screen; using %d\n", scale, fitting);
    }
    const bool fullscreen = options.fullscreen || (remembered.fullscreenGiven && remembered.fullscreen);
    Host::ScaleNextMainWindow(fitting, fullscreen);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: these need neither a display nor the pictures.
    Options options;
    if (const int code = HandleArguments(argc, argv, &options); code >= 0) return code;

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

    ChooseScale(options);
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
    const Host::MainPresentation shown = Host::LastMainPresentation();
    if (shown.windowedScale > 0) {
        Tobbel::DisplaySettings settings;
        settings.scale = shown.windowedScale;
        settings.fullscreen = shown.fullscreen;
        settings.fullscreenGiven = true;
        Tobbel::SaveDisplaySettings(settings);
    }
    return exitCode;
}
