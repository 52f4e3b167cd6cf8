// X11 errors that must not end the game.
// Xlib's default error handler ends the process on any error. SDL wakes its event wait by
// sending a message to a window of its own; when that window has just been closed (a name form,
// the game window at exit) the server answers BadWindow, and the game would die of it. Another
// program destroying one of our windows makes the next drawing fail with BadDrawable: that
// window counts as closed.
#include "platform/backend/sdl/SdlX11.h"

#ifdef TOBBEL_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#endif

namespace Host::detail {

#ifdef TOBBEL_HAVE_X11

namespace {

XErrorHandler previousHandler = nullptr;

// Our windows by their X id: errors about them are harmless. A destroyed window is reported
// once (lost), and one we destroyed ourselves keeps its entry with no window.
struct Tracked {
    SDL_Window* window = nullptr;
    bool lost = false;
};
std::map<::Window, Tracked> tracked;
std::vector<SDL_Window*> lostWindows;
::Display* connection = nullptr;  // SDL's, learnt from the first window

::Window X11Id(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    if (connection == nullptr) connection = info.info.x11.display;
    return info.info.x11.window;
}

// Called from Xlib: no X requests here, only bookkeeping.
void MarkLost(::Window id) {
    auto it = tracked.find(id);
    if (it == tracked.end() || it->second.lost) return;
    it->second.lost = true;
    lostWindows.push_back(it->second.window);
}

int TolerantErrorHandler(::Display* display, XErrorEvent* error) {
    if ((error->error_code == BadDrawable || error->error_code == BadWindow) && tracked.count(error->resourceid) != 0) {
        MarkLost(error->resourceid);  // destroyed by someone else: it counts as closed
        return 0;
    }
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

void WatchX11Destruction() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void TrackX11Window(SDL_Window* window) {
    if (const ::Window id = X11Id(window)) tracked[id] = Tracked{window, false};
}

void ForgetX11Window(SDL_Window* window) {
    // The id stays known: replies to drawing sent before the window went may still come.
    for (auto& [id, entry] : tracked) {
        if (entry.window != window) continue;
        entry.window = nullptr;
        entry.lost = true;
    }
    lostWindows.erase(std::remove(lostWindows.begin(), lostWindows.end(), window), lostWindows.end());
}

int WaitX11Readable(int timeoutMs) {
    if (connection == nullptr) return -1;
    // SDL sends its requests itself (its X11 calls end in a flush or a sync); XFlush here would
    // read the connection as well, twice a wake-up.
    if (XEventsQueued(connection, QueuedAlready) > 0) return 1;
    pollfd fd{ConnectionNumber(connection), POLLIN, 0};
    return poll(&fd, 1, timeoutMs) > 0 ? 1 : 0;
}

void NoteX11Event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify) MarkLost(x.xdestroywindow.window);
}

std::vector<SDL_Window*> TakeLostX11Windows() {
    std::vector<SDL_Window*> lost;
    lost.swap(lostWindows);
    return lost;
}

bool X11KeyPressChar(const SDL_Event& event, char16_t* ch) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress) return false;
    // The layout's symbol for the key with Shift, Caps Lock and AltGr as held; Ctrl and Alt
    // would turn it into a control code or nothing.
    XKeyEvent key = x.xkey;
    key.state &= ~static_cast<unsigned>(ControlMask | Mod1Mask);
    char bytes[8] = {};
    KeySym sym = NoSymbol;
    int n = XLookupString(&key, bytes, sizeof bytes, &sym, nullptr);
    *ch = 0;
    if (sym >= 0x1000100 && sym <= 0x100FFFF) {
        *ch = static_cast<char16_t>(sym - 0x1000000);  // a Unicode symbol
    } else if (n == 1) {
        auto c = static_cast<unsigned char>(bytes[0]);  // Latin-1
        if ((c >= 0x20 && c < 0x7F) || c >= 0xA0) *ch = c;
    }
    if (*ch >= 0xD800 && *ch <= 0xDFFF) *ch = 0;
    return true;
}

#else

void InstallX11ErrorHandler() {}
void WatchX11Destruction() {}
void TrackX11Window(SDL_Window*) {}
void ForgetX11Window(SDL_Window*) {}
void NoteX11Event(const SDL_Event&) {}
int WaitX11Readable(int) { return -1; }
std::vector<SDL_Window*> TakeLostX11Windows() { return {}; }
bool X11KeyPressChar(const SDL_Event&, char16_t*) { return false; }

#endif

}  // namespace Host::detail
