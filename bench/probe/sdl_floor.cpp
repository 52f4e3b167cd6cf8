// The first frame of the libraries the game stands on, and nothing of the game: linked as the
// game is (SDL, SDL_ttf, fontconfig, Xlib), it starts SDL's video as the game does, opens one
// 800 x 660 window named "sdlfloor", fills it blue through the window surface and waits for
// events until it is closed or ended (SIGTERM). Beside xjump's it shows what an SDL program
// costs before it has drawn anything of its own.
#include <SDL.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>

#include <csignal>
#include <string>

namespace {

volatile std::sig_atomic_t ending = 0;

void End(int) { ending = 1; }

}  // namespace

int main() {
    std::signal(SIGTERM, End);
    // Kept as the game keeps them: the libraries are loaded and bound at start-up all the same.
    if (TTF_WasInit() < 0 || FcGetVersion() <= 0) return 1;
    XFree(nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(std::string("sdlfloor").c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 660, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (ending == 0) {
        if (SDL_WaitEventTimeout(&event, 100) != 0 && event.type == SDL_QUIT) break;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
