// X11 errors that must not end the game.
// Xlib's default error handler ends the process on any error. SDL wakes its event wait by
// sending a message to a window of its own; when that window has just been closed (a name form,
// the game window at exit) the server answers BadWindow, and the game would die of it.
#include "platform/backend/sdl/SdlX11.h"

#ifdef TOBBEL_HAVE_X11
#include <X11/Xlib.h>
#include <unistd.h>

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

// The X server went away (closed, crashed): nothing can be shown any more. Xlib's own handler
// calls exit(), whose clean-up waits on the dead connection for ever at full speed; the game
// ends here instead. The score file is only ever replaced whole, so nothing is lost.
int LostDisplayHandler(::Display*) {
    static const char message[] = "Tobbel: the connection to the display was lost; the game ends.\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

void InstallX11ErrorHandler() {
    if (previousHandler != nullptr) return;
    previousHandler = XSetErrorHandler(TolerantErrorHandler);
    if (previousHandler == TolerantErrorHandler) previousHandler = nullptr;
    XSetIOErrorHandler(LostDisplayHandler);
}

#else

void InstallX11ErrorHandler() {}

#endif

}  // namespace Host::detail
