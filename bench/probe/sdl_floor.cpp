// The first frame of the libraries the game stands on, and nothing of the game: linked as the
// game is (SDL, SDL_ttf, fontconfig, Xlib), it starts SDL's video as the game does, opens one
// 800 x 660 window named "sdlfloor", fills it blue through the window surface and waits for
// events until it is closed or ended (SIGTERM). Beside xjump's it shows what an SDL program
// costs before it has drawn anything of its own.
//
//   sdl_floor [WAKE-UPS]
//
// With a number, once the frame is shown it waits that many times 20 ms in poll() on the X
// connection, as the game's title does when nothing comes, and prints what idle_floor prints
// ("CPU-PERCENT WAKEUPS-PER-SECOND MICROSECONDS-PER-WAKEUP") for its threads together: the
// floor of a waiting SDL program.
#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <poll.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile std::sig_atomic_t ending = 0;

void End(int) { ending = 1; }

// Run time (ns) and context switches of all the process's threads.
void Counts(long long* runNs, long* switches) {
    *runNs = 0;
    *switches = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        if (FILE* f = std::fopen((task + "/schedstat").c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1) *runNs += ns;
            std::fclose(f);
        }
        if (FILE* f = std::fopen((task + "/status").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                if (std::strstr(line, "ctxt_switches:") != nullptr) *switches += std::atol(std::strchr(line, ':') + 1);
            }
            std::fclose(f);
        }
    }
    closedir(tasks);
}

double NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// Waits 20 ms on the window's X connection, rounds times, and prints the figures.
int MeasureWaits(SDL_Window* window, int rounds) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "sdl_floor: the window is no X11 one\n");
        return 1;
    }
    SDL_PumpEvents();  // what the start left for us
    pollfd fd{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    long long run0 = 0;
    long switches0 = 0;
    Counts(&run0, &switches0);
    const double wall0 = NowNs();
    for (int i = 0; i < rounds; ++i) {
        if (poll(&fd, 1, 20) > 0) SDL_PumpEvents();
    }
    const double wall = NowNs() - wall0;
    long long run1 = 0;
    long switches1 = 0;
    Counts(&run1, &switches1);
    const long long run = run1 - run0;
    const long wakes = switches1 - switches0;
    std::printf("%.3f %.1f %.1f\n", 100.0 * run / wall, wakes * 1e9 / wall, wakes > 0 ? run / 1000.0 / wakes : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (argc > 1 && rounds <= 0) {
        std::fprintf(stderr, "usage: sdl_floor [WAKE-UPS]\n");
        return 2;
    }
    std::signal(SIGTERM, End);
    // Kept as the game keeps them: the libraries are loaded and bound at start-up all the same.
    if (TTF_WasInit() < 0 || FcGetVersion() <= 0) return 1;
    XFree(nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(std::string("sdlfloor").c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 800, 660, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    SDL_UpdateWindowSurface(window);
    if (rounds > 0) {
        const int code = MeasureWaits(window, rounds);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return code;
    }
    SDL_Event event;
    while (ending == 0) {
        if (SDL_WaitEventTimeout(&event, 100) != 0 && event.type == SDL_QUIT) break;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
