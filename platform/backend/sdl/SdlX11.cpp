// X11 errors that must not end the game, and presenting without a round trip.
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

// For sending Xlib's buffered requests without its flush's read; it defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max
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

// What sending a window's surface pixels needs: its X id, a GC, and the surface's layout as the
// server reads it. usable is false when SDL must send them.
struct Putter {
    ::Window id = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    int bitsPerPixel = 0;
    bool usable = false;
};
std::map<SDL_Window*, Putter> putters;
// Our GCs: one made for a window destroyed just before is refused, and using it is harmless.
std::vector<XID> ownGcs;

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
    if (error->error_code == BadGC && std::find(ownGcs.begin(), ownGcs.end(), error->resourceid) != ownGcs.end())
        return 0;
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
    auto put = putters.find(window);
    if (put != putters.end()) {
        // The GC's id stays in ownGcs: errors about drawing sent with it may still come.
        if (put->second.gc != nullptr) XFreeGC(connection, put->second.gc);
        putters.erase(put);
    }
}

namespace {

// Learnt once per window (one request to the server, for its visual).
Putter* PutterFor(SDL_Window* window, const SDL_Surface* surface) {
    auto [it, fresh] = putters.try_emplace(window);
    Putter& p = it->second;
    if (fresh) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        XWindowAttributes attributes;
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
        if (connection == nullptr) connection = info.info.x11.display;
        if (info.info.x11.display != connection ||
            XGetWindowAttributes(connection, info.info.x11.window, &attributes) == 0) {
            return nullptr;
        }
        p.id = info.info.x11.window;
        p.visual = attributes.visual;
        p.depth = attributes.depth;
        int count = 0;
        if (XPixmapFormatValues* formats = XListPixmapFormats(connection, &count)) {
            for (int i = 0; i < count; ++i) {
                if (formats[i].depth == p.depth) p.bitsPerPixel = formats[i].bits_per_pixel;
            }
            XFree(formats);
        }
        XGCValues values{};
        values.graphics_exposures = False;
        p.gc = XCreateGC(connection, p.id, GCGraphicsExposures, &values);
        if (p.gc != nullptr) ownGcs.push_back(XGContextFromGC(p.gc));
        p.usable = p.gc != nullptr && p.visual != nullptr && p.bitsPerPixel > 0;
    }
    // SDL makes the surface in the server's layout for the window's visual; anything else is
    // left to SDL.
    if (!p.usable || surface->format->BytesPerPixel * 8 != p.bitsPerPixel) return nullptr;
    return &p;
}

}  // namespace

bool PutX11Rects(SDL_Window* window, const SDL_Surface* surface, const SDL_Rect* rects, int count) {
    Putter* p = PutterFor(window, surface);
    if (p == nullptr) return false;
    // An image header over the surface's pixels, which stay SDL's.
    XImage image{};
    image.width = surface->w;
    image.height = surface->h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface->pixels);
    image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;  // SDL's pixels; Xlib swaps if need be
    image.bitmap_unit = BitmapUnit(connection);
    image.bitmap_bit_order = BitmapBitOrder(connection);
    image.bitmap_pad = 32;
    image.depth = p->depth;
    image.bytes_per_line = surface->pitch;
    image.bits_per_pixel = p->bitsPerPixel;
    image.red_mask = p->visual->red_mask;
    image.green_mask = p->visual->green_mask;
    image.blue_mask = p->visual->blue_mask;
    if (XInitImage(&image) == 0) return false;
    for (int i = 0; i < count; ++i) {
        const int left = std::max(0, rects[i].x);
        const int top = std::max(0, rects[i].y);
        const int right = std::min(surface->w, rects[i].x + rects[i].w);
        const int bottom = std::min(surface->h, rects[i].y + rects[i].h);
        if (left >= right || top >= bottom) continue;
        XPutImage(connection, p->id, p->gc, &image, left, top, left, top, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top));
    }
    // Sent without XFlush, which then reads the connection for events as well: a failed read
    // each present when the server has nothing to say. The wait reads it when it has.
    LockDisplay(connection);
    _XSend(connection, nullptr, 0);
    UnlockDisplay(connection);
    return true;
}

int WaitX11Readable(int timeoutMs, int wakeFd) {
    if (connection == nullptr) return -1;
    // SDL sends its requests itself (its X11 calls end in a flush or a sync); XFlush here would
    // read the connection as well, twice a wake-up.
    if (XEventsQueued(connection, QueuedAlready) > 0) return 1;
    pollfd fds[2] = {{ConnectionNumber(connection), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs) <= 0) return 0;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) return 1;
    return wakeFd >= 0 && fds[1].revents != 0 ? 2 : 0;
}

void NoteX11Event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify) MarkLost(x.xdestroywindow.window);
}

std::vector<SDL_Window*> TakeLostX11Windows() {
    std::vector<SDL_Window*> lost;
    lost.swap(lostWindows);
    return lost;
}

bool X11KeyPressChar(const SDL_Event& event, char16_t* ch) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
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

bool X11WindowManagerRuns(SDL_Window* window) {
    if (X11Id(window) == 0 || connection == nullptr) return true;
    XWindowAttributes root{};
    if (XGetWindowAttributes(connection, DefaultRootWindow(connection), &root) == 0) return true;
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

#else

bool X11WindowManagerRuns(SDL_Window*) { return true; }
void InstallX11ErrorHandler() {}
void WatchX11Destruction() {}
void TrackX11Window(SDL_Window*) {}
void ForgetX11Window(SDL_Window*) {}
void NoteX11Event(const SDL_Event&) {}
int WaitX11Readable(int, int) { return -1; }
std::vector<SDL_Window*> TakeLostX11Windows() { return {}; }
bool PutX11Rects(SDL_Window*, const SDL_Surface*, const SDL_Rect*, int) { return false; }
bool X11KeyPressChar(const SDL_Event&, char16_t*) { return false; }

#endif

}  // namespace Host::detail
