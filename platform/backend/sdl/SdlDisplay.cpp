#include "platform/backend/sdl/SdlDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/Keys.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlX11.h"
#include "platform/services/Files.h"
#include "platform/services/Termination.h"

namespace Host::detail {

namespace {

// UTF-8 text input to UTF-16 units; malformed bytes and characters above U+FFFF are dropped.
std::u16string FromUtf8(const char* s) {
    std::u16string out;
    for (char16_t c : Utf8ToUtf16(s)) {
        if (c != u'\uFFFD' && (c < 0xD800 || c > 0xDFFF)) out.push_back(c);
    }
    return out;
}

int ScancodeToVk(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    switch (sc) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
        case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
        case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
        case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
        case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
        case SDL_SCANCODE_SLASH: return VK_OEM_2;
        case SDL_SCANCODE_GRAVE: return VK_OEM_3;
        case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
        case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
        case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
        case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
        case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
        default: return 0;
    }
}

// The character of a key from SDL's symbol alone (the unshifted one of the layout): letters
// with Shift and Caps Lock, other symbols only without Shift.
char16_t KeyChar(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    if ((k & SDLK_SCANCODE_MASK) != 0 || k < 0x20 || k == 0x7F || k > 0xFFFF) return 0;
    if (k >= 0xD800 && k <= 0xDFFF) return 0;
    bool shift = (key.mod & KMOD_SHIFT) != 0;
    bool caps = (key.mod & KMOD_CAPS) != 0;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<char16_t>(shift != caps ? k - 'a' + 'A' : k);
    return shift ? 0 : static_cast<char16_t>(k);
}

// Virtual-key code and side (Shift, Ctrl, Alt) of an SDL key.
int KeyToVk(const SDL_Keysym& key, int* side) {
    *side = 0;
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDLK_SCROLLLOCK: return VK_SCROLL;
        case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
        case SDLK_LSHIFT: *side = 1; return VK_SHIFT;
        case SDLK_RSHIFT: *side = 2; return VK_SHIFT;
        case SDLK_LCTRL: *side = 1; return VK_CONTROL;
        case SDLK_RCTRL: *side = 2; return VK_CONTROL;
        case SDLK_LALT: *side = 1; return VK_MENU;
        case SDLK_RALT:
        case SDLK_MODE: *side = 2; return VK_MENU;
        case SDLK_LGUI: return VK_LWIN;
        case SDLK_RGUI: return VK_RWIN;
        case SDLK_APPLICATION: return VK_APPS;
        case SDLK_KP_0: return VK_NUMPAD0;
        case SDLK_KP_1: return VK_NUMPAD0 + 1;
        case SDLK_KP_2: return VK_NUMPAD0 + 2;
        case SDLK_KP_3: return VK_NUMPAD0 + 3;
        case SDLK_KP_4: return VK_NUMPAD0 + 4;
        case SDLK_KP_5: return VK_NUMPAD0 + 5;
        case SDLK_KP_6: return VK_NUMPAD0 + 6;
        case SDLK_KP_7: return VK_NUMPAD0 + 7;
        case SDLK_KP_8: return VK_NUMPAD0 + 8;
        case SDLK_KP_9: return VK_NUMPAD0 + 9;
        case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
        case SDLK_KP_PLUS: return VK_ADD;
        case SDLK_KP_MINUS: return VK_SUBTRACT;
        case SDLK_KP_PERIOD: return VK_DECIMAL;
        case SDLK_KP_DIVIDE: return VK_DIVIDE;
        default: break;
    }
    return ScancodeToVk(key.scancode);
}

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() {
    auto d = std::make_unique<SdlDisplay>();
    if (!d->Ok()) return nullptr;
    return d;
}

SdlDisplay::SdlDisplay() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Before SDL's X11 driver starts: it keeps the handler it finds and puts it back when it
    // closes its connections, which is when a late BadWindow reply arrives. Which driver SDL
    // picks is only known once it has started; the handler costs nothing to the others.
    InstallX11ErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Tobbel: SDL could not start its video: %s\n", SDL_GetError());
        return;
    }
    // Without a screen SDL falls back to drivers that show nothing: that is no display at all,
    // unless someone asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    x11 = driver != nullptr && SDL_strcmp(driver, "x11") == 0;
    // Text input only while an edit control has the focus: SDL starts with it on, and it runs
    // every key through the input method.
    SDL_StopTextInput();
    // Without Xlib to ask, the character of a key comes from SDL's text event for it, which
    // it sends right after the key-down while its text events are on.
    if (!x11) SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    // The framebuffer is drawn in software and presented in small rectangles: on X11 the plain
    // window surface does that best. Through an OpenGL texture it costs several times the CPU
    // where OpenGL itself is software (no graphics card, remote displays). The environment can
    // still ask for the accelerated path. Wayland has no plain window surface in SDL 2: there
    // the texture is the only way to a buffer. SDL reads the hint at the first window surface.
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (x11) WatchX11Destruction();
    ok = true;
}

SdlDisplay::~SdlDisplay() {
    if (!ok) return;
    for (auto& [id, w] : windows) SDL_DestroyWindow(w);
    for (auto& [shape, c] : cursors) SDL_FreeCursor(c);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlDisplay::Get(std::uint32_t id) const {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second;
}

std::uint32_t SdlDisplay::CreateWindow(const DisplayWindowSpec& shape) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    const DisplayScale scale = shape.scale;
    if (!shape.decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (shape.popup) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    if (shape.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* w = SDL_CreateWindow(Utf16ToUtf8(shape.title).c_str(), shape.x, shape.y,
                                     std::max(1, scale.Apply(std::max(1, shape.width))),
                                     std::max(1, scale.Apply(std::max(1, shape.height))), flags);
    if (w == nullptr) return 0;
    std::uint32_t id = SDL_GetWindowID(w);
    windows[id] = w;
    Content& c = contents[id];
    c.width = std::max(1, shape.width);
    c.height = std::max(1, shape.height);
    c.dialogOf = shape.dialogOf;
    if (x11) TrackX11Window(w);
    return id;
}

void SdlDisplay::DestroyWindow(std::uint32_t id) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    if (x11) ForgetX11Window(w);
    focusReturning.erase(id);
    SDL_DestroyWindow(w);
    windows.erase(id);
    contents.erase(id);
}

void SdlDisplay::ShowWindow(std::uint32_t id, bool show, bool activate) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    Content& c = contents[id];
    if (!show) {
        c.showPending = false;
        SDL_HideWindow(w);
        return;
    }
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) == 0 && !c.showPending) {
        c.showPending = true;
        c.activatePending = activate;
        return;
    }
    if (c.showPending) {
        c.activatePending = c.activatePending || activate;
        return;
    }
    MapWindow(id, activate);
}

void SdlDisplay::MapPendingWindows() {
    for (auto& [id, c] : contents) {
        if (c.showPending) MapWindow(id, c.activatePending);
    }
}

SDL_Rect SdlDisplay::BoundsOf(SDL_Window* w, const Content& c) const {
    if (c.boundsPending) return c.pending;
    SDL_Rect r{};
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.w, &r.h);
    return r;
}

void SdlDisplay::ApplyPendingBounds(SDL_Window* w, Content& c) {
    const bool placed = c.boundsPending;
    c.boundsPending = false;
    if (placed) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(w, &x, &y);
        if (x != c.pending.x || y != c.pending.y) SDL_SetWindowPosition(w, c.pending.x, c.pending.y);
    }
    // The minimum before the size: SDL resizes the window to it at once (to the size asked,
    // at scale 1), and the size is only given when it is still another.
    if (c.minimumPending) {
        c.minimumPending = false;
        if ((SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE) != 0) SDL_SetWindowMinimumSize(w, c.width, c.height);
    }
    if (placed) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(w, &width, &height);
        if (width != c.pending.w || height != c.pending.h) SDL_SetWindowSize(w, c.pending.w, c.pending.h);
    }
}

void SdlDisplay::MapWindow(std::uint32_t id, bool activate) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    contents[id].showPending = false;
    ApplyPendingBounds(w, contents[id]);
    contents[id].neverMapped = false;
#ifdef SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, activate ? "0" : "1");
#endif
    SDL_ShowWindow(w);
    // On Wayland a window cannot place itself: a dialog names the window it belongs to, so that
    // the compositor keeps it over that one (a tiling one floats it there instead of giving it
    // half the screen). Its shell surface exists once shown, before its first buffer.
    SDL_Window* owner = Get(contents[id].dialogOf);
    if (!x11 && owner != nullptr && owner != w) SDL_SetWindowModalFor(w, owner);
    // On Wayland a compositor gives a new window the keyboard itself. Raising asks it for an
    // activation token, which SDL spends when it comes back, even on a window closed meanwhile
    // (a message box that goes at once); sway 1.7 dies of that.
    if (activate && x11) SDL_RaiseWindow(w);
}

void SdlDisplay::SetTitle(std::uint32_t id, const std::u16string& title) {
    if (SDL_Window* w = Get(id)) SDL_SetWindowTitle(w, Utf16ToUtf8(title).c_str());
}

void SdlDisplay::SetBounds(std::uint32_t id, int x, int y, int width, int height) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    Content& c = contents[id];
    const DisplayScale scale = Placement(id).scale;
    const bool resized = c.width != std::max(1, width) || c.height != std::max(1, height);
    c.width = std::max(1, width);
    c.height = std::max(1, height);
    if (resized) c.repaint = true;
    if (c.neverMapped && !IsFullscreen(id)) {
        SDL_Rect next = BoundsOf(w, c);
        next.x = x;
        next.y = y;
        if (resized) {
            next.w = scale.Apply(c.width);
            next.h = scale.Apply(c.height);
        }
        c.pending = next;
        c.boundsPending = true;
        c.minimumPending = c.minimumPending || resized;
        return;
    }
    if (resized && (SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE) != 0) SDL_SetWindowMinimumSize(w, c.width, c.height);
    if (IsFullscreen(id)) return;
    int cx = 0;
    int cy = 0;
    SDL_GetWindowPosition(w, &cx, &cy);
    if (cx != x || cy != y) SDL_SetWindowPosition(w, x, y);
    if (resized) SDL_SetWindowSize(w, scale.Apply(c.width), scale.Apply(c.height));
}

void SdlDisplay::SetScale(std::uint32_t id, DisplayScale scale) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    Content& c = contents[id];
    const int width = std::max(1, scale.Apply(c.width));
    const int height = std::max(1, scale.Apply(c.height));
    if (IsFullscreen(id)) {
        c.restore.w = width;
        c.restore.h = height;
        return;
    }
    const SDL_Rect now = BoundsOf(w, c);
    if (now.w == width && now.h == height) return;
    if (c.neverMapped) {
        c.pending = SDL_Rect{now.x, now.y, width, height};
        c.boundsPending = true;
    } else {
        SDL_SetWindowSize(w, width, height);
    }
    c.repaint = true;
}

void SdlDisplay::SetResizable(std::uint32_t id, bool resizable) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    Content& c = contents[id];
    SDL_SetWindowResizable(w, resizable ? SDL_TRUE : SDL_FALSE);
    if (resizable && c.neverMapped) {
        c.minimumPending = true;
    } else if (resizable) {
        SDL_SetWindowMinimumSize(w, c.width, c.height);
    }
}

void SdlDisplay::SetScaleMode(std::uint32_t id, ScaleMode mode) {
    if (Get(id) == nullptr) return;
    Content& c = contents[id];
    if (c.mode != mode) c.repaint = true;
    c.mode = mode;
}

void SdlDisplay::SetFullscreen(std::uint32_t id, bool fullscreen) {
    SDL_Window* w = Get(id);
    if (w == nullptr || IsFullscreen(id) == fullscreen) return;
    Content& c = contents[id];
    ApplyPendingBounds(w, c);
    if (fullscreen) {
        SDL_GetWindowPosition(w, &c.restore.x, &c.restore.y);
        SDL_GetWindowSize(w, &c.restore.w, &c.restore.h);
        SDL_Rect screen{};
        if (!X11WindowManagerRuns(w) && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &screen) == 0) {
            c.ownFullscreen = true;
            SDL_SetWindowPosition(w, screen.x, screen.y);
            SDL_SetWindowSize(w, screen.w, screen.h);
        } else {
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        if (c.ownFullscreen) {
            c.ownFullscreen = false;
        } else {
            SDL_SetWindowFullscreen(w, 0);
        }
        SDL_SetWindowSize(w, c.restore.w, c.restore.h);
        SDL_SetWindowPosition(w, c.restore.x, c.restore.y);
    }
    c.repaint = true;
}

bool SdlDisplay::IsFullscreen(std::uint32_t id) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return false;
    const auto c = contents.find(id);
    if (c != contents.end() && c->second.ownFullscreen) return true;
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

ContentPlacement SdlDisplay::PlacementIn(SDL_Window* w, const Content& c, int windowWidth, int windowHeight) const {
    const Uint32 flags = SDL_GetWindowFlags(w);
    const bool fits = (flags & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN)) != 0;
    if (!fits) return CoverWindow(c.width, c.height, windowWidth, windowHeight);
    return FitContent(c.width, c.height, windowWidth, windowHeight, c.mode);
}

ContentPlacement SdlDisplay::Placement(std::uint32_t id) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return {};
    const Content& c = contents[id];
    const SDL_Rect bounds = BoundsOf(w, c);
    return PlacementIn(w, c, bounds.w, bounds.h);
}

int SdlDisplay::WindowedScale(std::uint32_t id) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return 1;
    const Content& c = contents[id];
    if (IsFullscreen(id)) return WholeScaleFitting(c.width, c.height, c.restore.w, c.restore.h);
    const SDL_Rect bounds = BoundsOf(w, c);
    return WholeScaleFitting(c.width, c.height, bounds.w, bounds.h);
}

POINT SdlDisplay::WindowPosition(std::uint32_t id) {
    POINT p{};
    if (SDL_Window* w = Get(id)) {
        const SDL_Rect bounds = BoundsOf(w, contents[id]);
        p.x = bounds.x;
        p.y = bounds.y;
    }
    return p;
}

void SdlDisplay::SetTopmost(std::uint32_t id, bool topmost) {
    if (SDL_Window* w = Get(id)) SDL_SetWindowAlwaysOnTop(w, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlDisplay::SetIcon(std::uint32_t id, int width, int height, const std::uint32_t* argb) {
    SDL_Window* w = Get(id);
    if (w == nullptr || argb == nullptr || width <= 0 || height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return;
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
}

void SdlDisplay::Raise(std::uint32_t id) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    if (contents[id].showPending) {
        contents[id].activatePending = true;
        return;
    }
    ApplyPendingBounds(w, contents[id]);
    SDL_RaiseWindow(w);
    // Without a window manager nobody hands the keyboard back when a window closes: take it.
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0) SDL_SetWindowInputFocus(w);
}

Decorations SdlDisplay::WindowDecorations(std::uint32_t id, bool decorated) {
    if (!decorated) return {};
    SDL_Window* w = Get(id);
    if (w == nullptr) return DefaultDecorations();
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) return lastDecorations;
    Decorations d{left, top, right, bottom};
    if (top > 0 || left > 0) lastDecorations = d;
    return d;
}

Decorations SdlDisplay::DefaultDecorations() { return lastDecorations; }

namespace {

// Up to this many bytes of changed places a present are copied into X requests.
constexpr std::size_t kDirectPresentBytes = 256 * 1024;

// One window-surface pixel of a 0x00BBGGRR frame pixel.
inline Uint32 SurfacePixel(std::uint32_t p, Uint32 format, const SDL_PixelFormat* f) {
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        return 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    if (format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888) return 0xFF000000u | p;
    return SDL_MapRGB(f, p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
}

void StorePixel(Uint8* d, int bpp, Uint32 v) {
    if (bpp == 4)
        *reinterpret_cast<Uint32*>(d) = v;
    else if (bpp == 2)
        *reinterpret_cast<Uint16*>(d) = static_cast<Uint16>(v);
    else if (bpp == 3) {
        d[0] = static_cast<Uint8>(v & 0xFF);
        d[1] = static_cast<Uint8>((v >> 8) & 0xFF);
        d[2] = static_cast<Uint8>((v >> 16) & 0xFF);
    } else {
        *d = static_cast<Uint8>(v);
    }
}

// Window-surface pixels of n frame pixels, each repeated K times, for the 32-bit layouts with
// red in bits 16-23 (Swap) or 0-7: plain loops the compiler vectorises.
template <int K, bool Swap>
void ConvertRow(const std::uint32_t* __restrict src, Uint32* __restrict dst, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = src[i];
        const Uint32 v = Swap ? 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF) : 0xFF000000u | p;
        for (int j = 0; j < K; ++j) dst[i * K + j] = v;
    }
}

using RowConverter = void (*)(const std::uint32_t*, Uint32*, int);

// The fast row conversion for a surface format and scale; null when there is none.
RowConverter FastRowConverter(Uint32 format, int scale) {
    const bool swap = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (!swap && format != SDL_PIXELFORMAT_BGR888 && format != SDL_PIXELFORMAT_ABGR8888) return nullptr;
    switch (scale) {
        case 1: return swap ? &ConvertRow<1, true> : &ConvertRow<1, false>;
        case 2: return swap ? &ConvertRow<2, true> : &ConvertRow<2, false>;
        case 3: return swap ? &ConvertRow<3, true> : &ConvertRow<3, false>;
        default: return nullptr;
    }
}

// Converts one area of the frame into the window surface at the placement's scale (nearest
// neighbour: each frame row is converted once, then copied down for the scale's other rows);
// false when nothing of it is inside.
bool ConvertArea(const ContentFrame& frame, const RECT& area, const ContentPlacement& place, SDL_Surface* s,
                 SDL_Rect* done) {
    const int k = place.scale.num;
    int left = std::max<int>(0, area.left);
    int top = std::max<int>(0, area.top);
    int right = std::min({static_cast<int>(area.right), frame.Width(), (s->w - place.left) / k});
    int bottom = std::min({static_cast<int>(area.bottom), frame.Height(), (s->h - place.top) / k});
    if (left >= right || top >= bottom) return false;
    const Uint32 format = s->format->format;
    const int bpp = s->format->BytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * static_cast<std::size_t>(k * bpp);
    const RowConverter fast = bpp == 4 ? FastRowConverter(format, k) : nullptr;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* src = frame.Row(y);
        const int destY = place.top + y * k;
        Uint8* row = reinterpret_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(destY) * s->pitch +
                     static_cast<std::ptrdiff_t>(place.left + left * k) * bpp;
        if (fast != nullptr) {
            fast(src + left, reinterpret_cast<Uint32*>(row), right - left);
        } else if (bpp == 4 && k == 1) {
            auto* dst = reinterpret_cast<Uint32*>(row);
            for (int x = left; x < right; ++x) *dst++ = SurfacePixel(src[x], format, s->format);
        } else if (bpp == 4) {
            auto* dst = reinterpret_cast<Uint32*>(row);
            for (int x = left; x < right; ++x) {
                const Uint32 v = SurfacePixel(src[x], format, s->format);
                for (int i = 0; i < k; ++i) *dst++ = v;
            }
        } else {
            Uint8* d = row;
            for (int x = left; x < right; ++x) {
                const Uint32 v = SurfacePixel(src[x], format, s->format);
                for (int i = 0; i < k; ++i, d += bpp) StorePixel(d, bpp, v);
            }
        }
        for (int i = 1; i < k; ++i) std::memcpy(row + static_cast<std::ptrdiff_t>(i) * s->pitch, row, rowBytes);
    }
    *done = SDL_Rect{place.left + left * k, place.top + top * k, (right - left) * k, (bottom - top) * k};
    return true;
}

// The same for a scale that is not whole: the filtered picture of the area and the pixels the
// filter carries it into, converted from the scaler's rows.
bool ConvertFilteredArea(const ContentFrame& frame, const RECT& area, const ContentPlacement& place,
                         ContentScaler& scaler, SDL_Surface* s, SDL_Rect* done) {
    const RECT clipped{area.left, area.top, std::min({static_cast<int>(area.right), frame.Width(), place.contentWidth}),
                       std::min({static_cast<int>(area.bottom), frame.Height(), place.contentHeight})};
    RECT shown{};
    if (!scaler.WindowArea(clipped, &shown)) return false;
    shown.right = std::min<int>(shown.right, s->w);
    shown.bottom = std::min<int>(shown.bottom, s->h);
    if (shown.left >= shown.right || shown.top >= shown.bottom) return false;
    const Uint32 format = s->format->format;
    const int bpp = s->format->BytesPerPixel;
    const int n = shown.right - shown.left;
    const RowConverter fast = bpp == 4 ? FastRowConverter(format, 1) : nullptr;
    scaler.Render(frame, shown, [&](int y, const std::uint32_t* pixels) {
        Uint8* row = reinterpret_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                     static_cast<std::ptrdiff_t>(shown.left) * bpp;
        if (fast != nullptr) {
            fast(pixels, reinterpret_cast<Uint32*>(row), n);
            return;
        }
        for (int x = 0; x < n; ++x, row += bpp) StorePixel(row, bpp, SurfacePixel(pixels[x], format, s->format));
    });
    *done = SDL_Rect{shown.left, shown.top, n, shown.bottom - shown.top};
    return true;
}

// Black everywhere on the surface but the frame's place (the bars): the frame covers the rest.
void FillAround(SDL_Surface* s, const SDL_Rect& frame, Uint32 black) {
    if (frame.w <= 0 || frame.h <= 0) {
        SDL_FillRect(s, nullptr, black);
        return;
    }
    const int right = frame.x + frame.w;
    const int bottom = frame.y + frame.h;
    const SDL_Rect bars[] = {{0, 0, s->w, frame.y},
                             {0, bottom, s->w, s->h - bottom},
                             {0, frame.y, frame.x, frame.h},
                             {right, frame.y, s->w - right, frame.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, black);
    }
}

// A surface SDL has just made is shared memory not yet touched: a page fault for every 4 KB
// the frame then writes. The kernel takes them in one call instead; where it cannot, the
// writes take them as before.
void TakeSurfacePages(SDL_Surface* s) {
#ifdef __linux__
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    if (s->pixels == nullptr || s->h <= 0) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(s->pixels) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(s->pixels) + static_cast<std::size_t>(s->pitch) * s->h;
    (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)s;
#endif
}

}  // namespace

void SdlDisplay::Present(std::uint32_t id, const ContentFrame& frame, const RECT& area) {
    PresentAreas(id, frame, std::vector<RECT>{area});
}

void SdlDisplay::PresentAreas(std::uint32_t id, const ContentFrame& frame, const std::vector<RECT>& areas) {
    SDL_Window* w = Get(id);
    if (w == nullptr) return;
    if (contents[id].showPending) MapWindow(id, contents[id].activatePending);
    ApplyPendingBounds(w, contents[id]);
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (s == nullptr) {
        // A window with no pixels shows nothing at all: say why, once.
        if (!surfaceFailureTold) {
            std::fprintf(stderr, "Tobbel: SDL gives the window no surface to draw in (%s driver): %s\n",
                         SDL_GetCurrentVideoDriver(), SDL_GetError());
            surfaceFailureTold = true;
        }
        return;
    }
    Content& c = contents[id];
    const ContentPlacement place = PlacementIn(w, c, s->w, s->h);
    const bool wholeScale = place.IsWhole();
    if (!wholeScale) c.scaler.Prepare(place);
    const auto convert = [&](const RECT& area, SDL_Rect* done) {
        return wholeScale ? ConvertArea(frame, area, place, s, done)
                          : ConvertFilteredArea(frame, area, place, c.scaler, s, done);
    };
    // A new surface size (resized, fullscreen) or an exposed window: bars and the whole frame.
    const bool whole = c.repaint || s->w != c.surfaceWidth || s->h != c.surfaceHeight;
    if (whole) {
        c.repaint = false;
        c.surfaceWidth = s->w;
        c.surfaceHeight = s->h;
        TakeSurfacePages(s);
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    SDL_Rect r;
    if (whole) {
        if (!convert(RECT{0, 0, frame.Width(), frame.Height()}, &r)) r = SDL_Rect{0, 0, 0, 0};
    } else {
        for (const RECT& area : areas) {
            if (convert(area, &r)) rects.push_back(r);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole) {
        FillAround(s, r, SDL_MapRGB(s->format, 0, 0, 0));
        SDL_UpdateWindowSurface(w);
        return;
    }
    if (rects.empty()) return;
    // Small places go to X without waiting for the server; large ones (a new level, a menu)
    // through SDL's shared-memory image, which waits.
    std::size_t bytes = 0;
    for (const SDL_Rect& q : rects) bytes += static_cast<std::size_t>(q.w) * static_cast<std::size_t>(q.h);
    bytes *= static_cast<std::size_t>(s->format->BytesPerPixel);
    const int n = static_cast<int>(rects.size());
    if (!x11 || bytes > kDirectPresentBytes || !PutX11Rects(w, s, rects.data(), n))
        SDL_UpdateWindowSurfaceRects(w, rects.data(), n);
}

bool SdlDisplay::Translate(const SDL_Event& e, DisplayEvent* out) {
    using K = DisplayEvent::Kind;
    *out = DisplayEvent{};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool known = pressCharKnown;
            pressCharKnown = false;  // the character belongs to this key only
            int side = 0;
            int vk = KeyToVk(e.key.keysym, &side);
            if (vk == 0) return false;
            out->kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            out->window = e.key.windowID;
            out->vk = vk;
            out->side = side;
            out->repeat = e.key.repeat != 0;
            if (e.type == SDL_KEYDOWN) {
                out->ch = known ? pressChar : KeyChar(e.key.keysym);
                if (!known && e.key.keysym.sym >= SDLK_KP_1 && e.key.keysym.sym <= SDLK_KP_0 &&
                    (e.key.keysym.mod & KMOD_NUM) != 0) {
                    out->ch = e.key.keysym.sym == SDLK_KP_0
                                  ? u'0'
                                  : static_cast<char16_t>('1' + (e.key.keysym.sym - SDLK_KP_1));
                }
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Off X11 SDL's text events stay on for the keys' characters; text for the window
            // system only comes while an edit asks for it.
            if (!x11 && !textInput) return false;
            out->kind = K::Text;
            out->window = e.text.windowID;
            out->text = FromUtf8(e.text.text);
            return !out->text.empty();
        case SDL_MOUSEMOTION:
            out->kind = K::MouseMove;
            out->window = e.motion.windowID;
            MapMouse(out, e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                e.button.button != SDL_BUTTON_MIDDLE) {
                return false;
            }
            out->kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            out->window = e.button.windowID;
            MapMouse(out, e.button.x, e.button.y);
            out->button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
            return true;
        case SDL_MOUSEWHEEL: {
            out->kind = K::MouseWheel;
            out->window = e.wheel.windowID;
            out->wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            MapMouse(out, x, y);
            return out->wheel != 0;
        }
        case SDL_WINDOWEVENT:
            out->window = e.window.windowID;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out->kind = K::FocusGained; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out->kind = K::FocusLost; return true;
                case SDL_WINDOWEVENT_CLOSE: out->kind = K::CloseRequest; return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: {
                    auto c = contents.find(out->window);
                    if (c != contents.end()) c->second.repaint = true;
                    out->kind = K::Exposed;
                    return true;
                }
                case SDL_WINDOWEVENT_MOVED:
                    out->kind = K::Moved;
                    out->x = e.window.data1;
                    out->y = e.window.data2;
                    return true;
                default: return false;
            }
        default: return false;
    }
}

// Window pixels to content coordinates.
void SdlDisplay::MapMouse(DisplayEvent* event, int x, int y) {
    auto c = contents.find(event->window);
    if (c == contents.end()) {
        event->x = x;
        event->y = y;
        return;
    }
    POINT at{};
    event->outside = !Placement(event->window).ToContent(x, y, &at);
    event->x = at.x;
    event->y = at.y;
}

// A window another program destroyed is a window closed: its close request comes first.
bool SdlDisplay::LostWindowClose(DisplayEvent* event) {
    if (x11) {
        for (SDL_Window* w : TakeLostX11Windows()) lostWindows.push_back(SDL_GetWindowID(w));
    }
    while (!lostWindows.empty()) {
        const std::uint32_t id = lostWindows.front();
        lostWindows.erase(lostWindows.begin());
        if (Get(id) == nullptr) continue;
        *event = DisplayEvent{};
        event->kind = DisplayEvent::Kind::CloseRequest;
        event->window = id;
        event->gone = true;
        return true;
    }
    return false;
}

// Takes the next event SDL holds, without asking the X server again.
bool SdlDisplay::NextQueued(SDL_Event* e) {
    return SDL_PeepEvents(e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Off X11: the text SDL sent for the key just pressed, one character, is that key's character
// (with Shift, AltGr and dead keys as the layout has them). Without text (Ctrl held, a key
// that gives none) the key keeps the one of its symbol.
void SdlDisplay::TakeKeyText(DisplayEvent* event) {
    SDL_Event next;
    if (textInput || SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return;
    if (next.type != SDL_TEXTINPUT || next.text.windowID != event->window) return;  // only right behind it
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    const std::u16string text = FromUtf8(next.text.text);
    if (text.size() == 1) event->ch = text[0];
}

// A Wayland compositor that changes the keyboard (another keymap: a second keyboard, a virtual
// one) takes the focus away and gives it back at once. The window never left the player: the
// loss and its return, both already queued, are passed over.
bool SdlDisplay::FocusBlip(const DisplayEvent& event) {
    using K = DisplayEvent::Kind;
    if (x11) return false;
    if (event.kind == K::FocusGained) return focusReturning.erase(event.window) != 0;
    if (event.kind != K::FocusLost) return false;
    SDL_Event queued[64];
    const int n = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        const SDL_WindowEvent& w = queued[i].window;
        if (w.windowID != event.window) continue;
        if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) return false;  // it goes again: the last loss counts
        if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focusReturning.insert(event.window);
            return true;
        }
    }
    return false;
}

// SDL is asked for events when the X connection has something (always off X11), while an
// input method may be answering over its own bus (text input on), and every few seconds for
// what SDL does on its own clock, such as keeping the screen saver off.
bool SdlDisplay::PumpDue(Uint64 now) const {
    constexpr Uint64 idlePumpMs = 5000;
    return textInput || now - lastSdlPump >= idlePumpMs || !x11 || WaitX11Readable(0, -1) != 0;
}

bool SdlDisplay::WaitEvent(DisplayEvent* event, int timeoutMs) {
    // A look without waiting leaves a new window to its first present, which maps it: its
    // picture goes out before SDL reads what mapping it brings (focus, keymap, pointer).
    if (timeoutMs != 0) MapPendingWindows();
    if (LostWindowClose(event)) return true;
    SDL_Event e;
    bool got = false;
    // A termination signal writes into this pipe: the wait wakes for it as for the X server.
    const int wakeFd = TerminationWakeFd();
    if (timeoutMs < 0) {
        sdl::AudioSettle();
        const int ready = wakeFd >= 0 ? WaitX11Readable(-1, wakeFd) : -1;
        if (ready < 0) {
            got = SDL_WaitEvent(&e) != 0;
        } else if (ready == 1) {
            SDL_PumpEvents();
            got = NextQueued(&e);
        }
        lastPump = lastSdlPump = SDL_GetTicks64();
    } else {
        // The queue asks for events after every message it hands out: reading the X connection
        // each time is a failed read per call. Once a millisecond is enough, and only when it has
        // something; waiting reads it.
        const Uint64 now = SDL_GetTicks64();
        if (now != lastPump && PumpDue(now)) {
            lastPump = lastSdlPump = now;
            SDL_PumpEvents();
        }
        got = NextQueued(&e);
        if (!got && timeoutMs > 0) {
            sdl::AudioSettle();
            // SDL's own timed wait reads the connection several times before and after its poll;
            // a timer's wake-up needs none of that when nothing came.
            const int ready = x11 ? WaitX11Readable(timeoutMs, wakeFd) : -1;
            if (ready < 0) {
                got = SDL_WaitEventTimeout(&e, timeoutMs) != 0;
            } else if (ready > 0) {
                SDL_PumpEvents();
                lastSdlPump = SDL_GetTicks64();
                got = NextQueued(&e);
            }
            lastPump = SDL_GetTicks64();
        }
    }
    while (got) {
        if (x11) {
            NoteX11Event(e);
            char16_t ch = 0;
            if (X11KeyPressChar(e, &ch)) {
                pressCharKnown = true;
                pressChar = ch;
            }
        }
        if (Translate(e, event) && !FocusBlip(*event)) {
            if (!x11 && event->kind == DisplayEvent::Kind::KeyDown) TakeKeyText(event);
            return true;
        }
        got = NextQueued(&e);  // skip what the window system does not use, without waiting again
    }
    return LostWindowClose(event);
}

void SdlDisplay::SetCursor(CursorShape shape) {
    if (shape == CursorShape::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    switch (shape) {
        case CursorShape::Arrow: id = SDL_SYSTEM_CURSOR_ARROW; break;
        case CursorShape::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
        case CursorShape::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
        case CursorShape::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
        case CursorShape::Cross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case CursorShape::No: id = SDL_SYSTEM_CURSOR_NO; break;
        case CursorShape::Hidden: break;
    }
    SDL_Cursor*& c = cursors[shape];
    if (c == nullptr) c = SDL_CreateSystemCursor(id);
    if (c != nullptr) SDL_SetCursor(c);
}

void SdlDisplay::SetTextInput(std::uint32_t id, bool on, const RECT& caret) {
    if (!on || Get(id) == nullptr) {
        if (textInput) SDL_StopTextInput();
        if (textInput && !x11) SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
        textInput = false;
        textInputRect = SDL_Rect{-1, -1, 0, 0};
        return;
    }
    SDL_Rect r{caret.left, caret.top, std::max<int>(1, caret.right - caret.left),
               std::max<int>(1, caret.bottom - caret.top)};
    if (r.x != textInputRect.x || r.y != textInputRect.y || r.w != textInputRect.w || r.h != textInputRect.h) {
        SDL_SetTextInputRect(&r);
        textInputRect = r;
    }
    if (!textInput) SDL_StartTextInput();
    textInput = true;
}

std::u16string SdlDisplay::ClipboardText() {
    if (SDL_HasClipboardText() != SDL_TRUE) return {};
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::u16string out = FromUtf8(text);
    SDL_free(text);
    return out;
}

void SdlDisplay::SetClipboardText(const std::u16string& text) { SDL_SetClipboardText(Utf16ToUtf8(text).c_str()); }

#if SDL_VERSION_ATLEAST(2, 26, 0)
std::u16string SdlDisplay::PrimarySelectionText() {
    if (SDL_HasPrimarySelectionText() != SDL_TRUE) return {};
    char* text = SDL_GetPrimarySelectionText();
    if (text == nullptr) return {};
    std::u16string out = FromUtf8(text);
    SDL_free(text);
    return out;
}

void SdlDisplay::SetPrimarySelectionText(const std::u16string& text) {
    SDL_SetPrimarySelectionText(Utf16ToUtf8(text).c_str());
}
#else
// An SDL older than 2.26 knows no primary selection.
std::u16string SdlDisplay::PrimarySelectionText() { return {}; }
void SdlDisplay::SetPrimarySelectionText(const std::u16string&) {}
#endif

SIZE SdlDisplay::ScreenSize() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return SIZE{1024, 768};
    return SIZE{mode.w, mode.h};
}

int SdlDisplay::DesktopDpi() {
    float horizontal = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0 || !(horizontal > 0)) return 0;
    return static_cast<int>(horizontal + 0.5f);
}

}  // namespace Host::detail
