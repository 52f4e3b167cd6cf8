// Program entry: finds the pictures, then runs the game's main window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "assets/AssetPath.h"
#include "assets/DisplaySettings.h"
#include "assets/Services.h"
#include "game/Copyright.h"
#include "game/main_window/FormTobbel.h"
#include "platform/services/Termination.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/MessageLoop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr char StartupProbe[] = "..\\images_games\\logo.bmp";
constexpr char MissingPicturesCaption[] = "Errore";
constexpr char MissingPicturesText[] =
    "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il contenuto in "
    "una cartella ed eseguire il gioco dalla cartella";

#ifndef TOBBEL_VERSION
// A build that defines TOBBEL_VERSION must make it a string literal, since it is passed to printf
// as text. Otherwise --version prints "Tobbel unknown".
#define TOBBEL_VERSION "unknown"
#endif

constexpr char HelpText[] =
    "Usage: tobbel [--scale N | --scale=N] [--fullscreen] [--integer-scale] | --help | --version\n"
    "A small platform game: run, jump and collect the coins. The on-screen texts are in Italian.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  --scale N, --scale=N\n"
    "                 show the window N times larger (N from 1 to 16; it can also be resized)\n"
    "  --fullscreen   start fullscreen\n"
    "  --integer-scale  only whole scales when the window or the screen is larger\n"
    "                 (each pixel a square, black bars around); without it the game\n"
    "                 fills as much as it can, sharply filtered between whole scales\n"
    "\n"
    "Keys:\n"
    "  G              on the title screen: start a game\n"
    "  Left, Right    walk\n"
    "  Up             jump\n"
    "  Down           cut a rising jump short\n"
    "  P              pause and resume; losing the focus or opening the menu\n"
    "                 also pauses, and P resumes (closing the menu resumes its own pause)\n"
    "  N              skip to the next level\n"
    "  any key        after the game is over: back to the title screen\n"
    "  Enter          confirm your name in the high-score form\n"
    "  Alt, F10       open the menu bar from the keyboard\n"
    "  Alt+letter     open the menu with that underlined letter (Alt+? the ? menu)\n"
    "  Ctrl+Q         end the game, as File > Esci\n"
    "  F11, Alt+Enter fullscreen on and off\n"
    "  Ctrl+C, X, V   in the name box: copy, cut, paste (the desktop's clipboard)\n"
    "  middle button  in the name box: paste the primary selection at the pointer\n"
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
    "(~/.local/share/Tobbel/Score/Classifica.txt when XDG_DATA_HOME is not set; without HOME\n"
    "the account's home; with no data folder at all no scores are kept).\n"
    "The last scale and fullscreen state: $XDG_CONFIG_HOME/tobbel/display\n"
    "(~/.config/tobbel/display); the command line goes before it. On a first start on a screen\n"
    "twice the window's size the game opens at scale 2. The file is written only once the game\n"
    "was closed at another scale or fullscreen state than a first start chooses, then kept up\n"
    "to date. A line integer_scale=1 in that file does what --integer-scale does.\n"
    "\n"
    "SIGTERM and SIGINT (a logout, timeout, Ctrl+C) close the window as its close button does;\n"
    "the game ends with 0. Exit status: 0 after a close, 1 without pictures or a display or with\n"
    "a damaged picture, 2 for a bad option.\n"
    "\n"
    "Display: X11 or Wayland. SDL_VIDEODRIVER=wayland shows a native Wayland window,\n"
    "SDL_VIDEODRIVER=x11 goes through the X server (XWayland on a Wayland desktop); unset,\n"
    "X11 when DISPLAY names a server, else Wayland.\n";

struct Options {
    int scale = 0;  // 0: not given
    bool fullscreen = false;
    bool integerScale = false;
};

// An argument as it may be shown on a terminal: control bytes, and bytes that are no UTF-8,
// as \xHH, so that an escape sequence in it is never sent to the terminal.
std::string Shown(const char* argument) {
    std::string shown;
    const auto* p = reinterpret_cast<const unsigned char*>(argument);
    auto hex = [&](unsigned char byte) {
        static const char digits[] = "0123456789abcdef";
        shown += "\\x";
        shown += digits[byte >> 4];
        shown += digits[byte & 0x0F];
    };
    while (*p != 0) {
        const unsigned char byte = *p;
        int length = byte < 0x80             ? 1
                     : (byte & 0xE0) == 0xC0 ? 2
                     : (byte & 0xF0) == 0xE0 ? 3
                     : (byte & 0xF8) == 0xF0 ? 4
                                             : 0;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) length = 0;
        }
        // C1 controls (U+0080 to U+009F) and overlong forms are not shown either.
        if (length == 2 && (byte < 0xC2 || (byte == 0xC2 && p[1] < 0xA0))) length = 0;
        if (length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7F || byte == '\\'))) {
            hex(byte);
            ++p;
            continue;
        }
        shown.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
        p += length;
    }
    return shown;
}

int Refuse(const char* what, const char* argument) {
    std::fprintf(stderr, "tobbel: %s '%s'\nTry 'tobbel --help' for the options.\n", what, Shown(argument).c_str());
    return 2;
}

bool IsHelp(const char* argument) { return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0; }

// Answers --help and --version and reads the display options. Returns the exit code when the
// game must not start, else -1.
int HandleArguments(int argc, char** argv, Options* options) {
    if (argc >= 2 && std::all_of(argv + 1, argv + argc, IsHelp)) {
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
        } else if (std::strcmp(option, "--integer-scale") == 0 && !options->integerScale) {
            options->integerScale = true;
        } else if (std::strcmp(option, "--scale") == 0 && options->scale == 0) {
            if (i + 1 >= argc) return Refuse("--scale needs a whole number from 1 to 16, as in", "--scale 2");
            if (!Tobbel::ParseScale(argv[i + 1], &options->scale)) {
                return Refuse("--scale needs a whole number from 1 to 16, not", argv[i + 1]);
            }
            ++i;
        } else if (std::strncmp(option, "--scale=", 8) == 0 && options->scale == 0) {
            if (!Tobbel::ParseScale(option + 8, &options->scale)) {
                return Refuse("--scale needs a whole number from 1 to 16, not", option + 8);
            }
        } else if (IsHelp(option) || std::strcmp(option, "--version") == 0) {
            return Refuse("this option goes alone, without the others:", option);
        } else {
            return Refuse(i == 1 ? "unknown option" : "unknown or repeated option", option);
        }
    }
    return -1;
}

// For the player at a terminal: the two folders the probe looked in, as full paths.
void TellWherePicturesWereSought() {
    const auto folder = [](const char* prefix) {
        const std::string full = VeskUtility::FullPath(prefix);
        return full.empty() ? VeskUtility::ReplaceChar(prefix, '\\', '/') : full + "/";
    };
    std::fprintf(stderr, "Tobbel: logo.bmp was looked for in %s and in %s\n",
                 folder(VeskUtility::AssetFolderPrefix).c_str(), folder(VeskUtility::AssetFallbackPrefix).c_str());
}

// The scale and fullscreen state to open with: the command line, else the remembered ones,
// else what the screen suggests; never larger than the screen holds.
// Returns what the file held and what a first start on this screen chooses, for the exit.
void ChooseScale(const Options& options, Tobbel::DisplaySettings* rememberedOut, int* firstStartOut) {
    const Tobbel::DisplaySettings remembered = Tobbel::LoadDisplaySettings();
    *rememberedOut = remembered;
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
    const int firstStart = Tobbel::FirstStartScale(facts);
    *firstStartOut = Tobbel::FittingScale(firstStart, facts);  // what a first start really opens at
    int scale = options.scale > 0 ? options.scale : remembered.scale > 0 ? remembered.scale : firstStart;
    const int fitting = Tobbel::FittingScale(scale, facts);
    if (options.scale > 0 && fitting < scale) {
        std::fprintf(stderr, "tobbel: scale %d does not fit the screen; using %d\n", scale, fitting);
    }
    const bool fullscreen = options.fullscreen || (remembered.fullscreenGiven && remembered.fullscreen);
    Host::ScaleNextMainWindow(fitting, fullscreen, options.integerScale || remembered.integerScale);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures and frames (2 MB each) get mappings of their own, handed back when freed. Left
    // alone, glibc raises the threshold after the first such free and later pictures land in
    // the heap, which never shrinks past the ones still held above them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Before anything else: these need neither a display nor the pictures.
    Options options;
    if (const int code = HandleArguments(argc, argv, &options); code >= 0) return code;

    TobbelResources::Register();
    // Opened first so that the missing-pictures message is a real box where there is a screen.
    const bool haveDisplay = Host::InitDisplay();

    // Only the logo is probed here; every other picture is resolved when it is first used.
    const std::string logo = VeskUtility::ResolveAssetPath(StartupProbe);
    if (!VeskUtility::PathExists(logo)) {
        TellWherePicturesWereSought();
        VeskUtility::ShowError(MissingPicturesText, MissingPicturesCaption);
        return 1;
    }

    if (!haveDisplay) {
        std::fprintf(stderr,
                     "Tobbel: no display could be opened; start the game from a desktop session "
                     "(DISPLAY or WAYLAND_DISPLAY must name a running display).\n");
        return 1;
    }

    Tobbel::DisplaySettings remembered;
    int firstStartScale = 1;
    ChooseScale(options, &remembered, &firstStartScale);
    // A logout, `timeout` or Ctrl+C closes the window as its close box does, so that the same
    // shutdown runs.
    Host::CloseMainWindowOnTermination();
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
        settings.integerScale = remembered.integerScale;  // the file's choice, not this run's option
        if (Tobbel::DisplaySettingsToSave(remembered, settings, firstStartScale)) Tobbel::SaveDisplaySettings(settings);
    }
    return exitCode;
}
