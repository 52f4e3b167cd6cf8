// X11 errors that must not end the game.
// Xlib's default error handler ends the process on any error. SDL wakes its event wait by
// sending a message to a window of its own; when that window has just been closed (a name form,
// the game window at exit) the server answers BadWindow, and the game would die of it.
#include "platform/sdl/SdlX11.h"

#ifdef TOBBEL_HAVE_X11
#include <X11/Xlib.h>

#include <cstdio>
#endif

namespace Host::detail {

#ifdef TOBBEL_HAVE_X11

namespace {

XErrorHandler previousHandler = nullptr;

int TolerantErrorHandler(::Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;  // a window that went away a moment ago
    if (previousHandler != nullptr) return previousHandler(display, error);
    std::fprintf(stderr, "Tobbel: X error %d (request %d)\n", error->error_code, error->request_code);
    return 0;
}

}  // namespace

void InstallX11ErrorHandler() {
    if (previousHandler != nullptr) return;
    previousHandler = XSetErrorHandler(TolerantErrorHandler);
    if (previousHandler == TolerantErrorHandler) previousHandler = nullptr;
}

#else

void InstallX11ErrorHandler() {}

#endif

}  // namespace Host::detail
