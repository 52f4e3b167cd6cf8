// The testing API of the window system on the virtual display.
#include <cstdio>
#include <optional>

#include "platform/backend/virtual/VirtualDevices.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/services/Joystick.h"
#include "platform/services/MessageBox.h"
#include "platform/services/Shell.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "platform/window/WindowState.h"

namespace Host::Testing {

using namespace detail;

namespace {

// What the pixel readers return when the window or the point does not exist.
constexpr COLORREF kInvalid = 0xFFFFFFFF;

// Opens the display on first use. The result can be null, and the helpers below then do nothing or
// return an empty answer.
VirtualDisplay* V() {
    if (!InitDisplay()) return nullptr;
    return VirtualDevices().display;
}

// The virtual display takes a modifier as its general key plus a side: 1 for left, 2 for right, 0
// for keys without sides. VK_RCONTROL becomes VK_CONTROL with side 2.
void SplitKey(int vk, int* generic, int* side) {
    *side = 0;
    *generic = vk;
    switch (vk) {
        case VK_LSHIFT:
            *generic = VK_SHIFT;
            *side = 1;
            break;
        case VK_RSHIFT:
            *generic = VK_SHIFT;
            *side = 2;
            break;
        case VK_LCONTROL:
            *generic = VK_CONTROL;
            *side = 1;
            break;
        case VK_RCONTROL:
            *generic = VK_CONTROL;
            *side = 2;
            break;
        case VK_LMENU:
            *generic = VK_MENU;
            *side = 1;
            break;
        case VK_RMENU:
            *generic = VK_MENU;
            *side = 2;
            break;
        // A modifier named without a side counts as the left one.
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU: *side = 1; break;
        default: break;
    }
}

// Content coordinates (menu bar at row 0) of a client point of window, and its display id.
bool ContentPoint(HWND window, int x, int y, std::uint32_t* display, POINT* at) {
    Window* w = Find(window);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr || top->displayId == 0) return false;
    // The origin is counted from below the menu bar, while the display counts from the top of it,
    // so the bar height is added. In a child at 30,40 under a bar 20 high, point 5,5 becomes
    // 35,65.
    POINT o = ClientOriginInTopLevel(w);
    *display = top->displayId;
    *at = POINT{o.x + x, o.y + y + top->MenuHeight()};
    return true;
}

// Hands the event to the display under its own window id, not the window handle. Tests then pump
// messages to let the program react.
void InjectMouse(DisplayEvent::Kind kind, std::uint32_t display, POINT at, int button) {
    VirtualDisplay* v = V();
    if (v == nullptr) return;
    DisplayEvent e;
    e.kind = kind;
    e.window = display;
    e.x = at.x;
    e.y = at.y;
    e.button = button;
    v->Inject(e);
}

}  // namespace

void UseVirtualDisplay() {
    WantVirtualDisplay();
    // A real display that is already open has to go before a virtual one can take its place. The
    // windows are reset first because they hold ids belonging to that display.
    if (CurrentDisplay() != nullptr && !DisplayIsVirtual()) {
        ResetWindows();
        CloseDisplay();
    }
}

// Returns the state shared between tests to its start: windows, input, sound, joysticks, message
// boxes, shell records and the blit log.
void Reset() {
    ResetWindows();
    IdleHook() = nullptr;
    if (CurrentDisplay() != nullptr) RegisterSurfaceResolver();
    // Reads the device directly instead of calling V, so a reset does not open a display that no
    // test has asked for.
    if (VirtualDisplay* v = VirtualDevices().display) {
        v->ClearInput();
        v->SetKeyRepeat(VirtualDisplay::kRepeatDelay, VirtualDisplay::kRepeatInterval);
    }
    ResetSound();
    ResetJoysticks();
    RecordMessageBoxes(false);
    ClearMessageBoxes();
    SetMessageBoxWhileOpen({});
    RecordShellOpens(false);
    ClearShellOpens();
    SetAccountHome(std::nullopt);
    ResetBlitLog();
}

void KeyDown(int vk) {
    if (VirtualDisplay* v = V()) {
        int generic = 0;
        int side = 0;
        SplitKey(vk, &generic, &side);
        v->KeyDown(generic, side);
    }
}

void KeyUp(int vk) {
    if (VirtualDisplay* v = V()) {
        int generic = 0;
        int side = 0;
        SplitKey(vk, &generic, &side);
        v->KeyUp(generic, side);
    }
}

void PressKey(int vk) {
    KeyDown(vk);
    KeyUp(vk);
}

// Like PressKey, but the test decides which character the key press gives, independent of any
// keyboard layout.
void PressKeyGiving(int vk, char16_t produces) {
    VirtualDisplay* v = V();
    if (v == nullptr) return;
    int generic = 0;
    int side = 0;
    SplitKey(vk, &generic, &side);
    v->KeyDown(generic, side, produces);
    v->KeyUp(generic, side);
}

// The caret is written only when the answer is true.
bool TextInputOn(HWND topLevel, RECT* caret) {
    VirtualDisplay* v = V();
    Window* w = Find(topLevel);
    if (v == nullptr || w == nullptr || w->displayId == 0 || v->TextInputWindow() != w->displayId) return false;
    if (caret != nullptr) *caret = v->TextInputCaret();
    return true;
}

// Sends the text as one event without key presses. Empty text sends nothing.
void TypeText(const std::u16string& text) {
    VirtualDisplay* v = V();
    if (v == nullptr || text.empty()) return;
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::Text;
    e.text = text;
    v->Inject(e);
}

void SetKeyRepeat(int delayMs, int intervalMs) {
    if (VirtualDisplay* v = V()) v->SetKeyRepeat(delayMs, intervalMs);
}

void MouseMove(HWND window, int x, int y) {
    std::uint32_t display = 0;
    POINT at{};
    if (ContentPoint(window, x, y, &display, &at)) InjectMouse(DisplayEvent::Kind::MouseMove, display, at, 0);
}

void MouseDown(HWND window, int x, int y, int button) {
    std::uint32_t display = 0;
    POINT at{};
    if (!ContentPoint(window, x, y, &display, &at)) return;
    // The pointer is moved first, so the program sees it at the point before the button goes down.
    InjectMouse(DisplayEvent::Kind::MouseMove, display, at, 0);
    InjectMouse(DisplayEvent::Kind::MouseDown, display, at, button);
}

// Moves before releasing, so pressing at one point and releasing at another makes a drag.
void MouseUp(HWND window, int x, int y, int button) {
    std::uint32_t display = 0;
    POINT at{};
    if (!ContentPoint(window, x, y, &display, &at)) return;
    InjectMouse(DisplayEvent::Kind::MouseMove, display, at, 0);
    InjectMouse(DisplayEvent::Kind::MouseUp, display, at, button);
}

void Click(HWND window, int x, int y, int button) {
    MouseDown(window, x, y, button);
    MouseUp(window, x, y, button);
}

// Takes presented coordinates, where row 0 is the top of the menu bar. This reaches the bar and
// open pull-downs, which the client coordinates of Click do not address directly.
void ClickPresented(HWND topLevel, int x, int y) {
    Window* top = Find(topLevel);
    if (top == nullptr || top->IsChild() || top->displayId == 0) return;
    POINT at{x, y};
    InjectMouse(DisplayEvent::Kind::MouseMove, top->displayId, at, 0);
    InjectMouse(DisplayEvent::Kind::MouseDown, top->displayId, at, 0);
    InjectMouse(DisplayEvent::Kind::MouseUp, top->displayId, at, 0);
}

namespace {

// The shared check for a top-level window that is on the virtual display. The id is written only
// after that check has passed. The result points into the display's own data, so callers read it
// at once and do not keep it.
const VirtualDisplay::WindowInfo* DisplayInfo(HWND topLevel, std::uint32_t* id = nullptr) {
    Window* top = Find(topLevel);
    VirtualDisplay* v = V();
    if (top == nullptr || top->IsChild() || top->displayId == 0 || v == nullptr) return nullptr;
    if (id != nullptr) *id = top->displayId;
    return v->Info(top->displayId);
}

}  // namespace

void ResizeDisplayWindow(HWND topLevel, int width, int height) {
    std::uint32_t id = 0;
    if (DisplayInfo(topLevel, &id) != nullptr) V()->ResizeByUser(id, width, height);
}

HWND DisplayDialogOf(HWND topLevel) {
    const VirtualDisplay::WindowInfo* info = DisplayInfo(topLevel);
    if (info == nullptr || info->dialogOf == 0) return nullptr;
    // The display knows its windows by id only, so the id is turned back into a handle by
    // searching the top-level windows.
    for (HWND t : System().topLevels) {
        const Window* w = Find(t);
        if (w != nullptr && w->displayId == info->dialogOf) return t;
    }
    return nullptr;
}

SIZE DisplayWindowSize(HWND topLevel) {
    const VirtualDisplay::WindowInfo* info = DisplayInfo(topLevel);
    return info == nullptr ? SIZE{0, 0} : SIZE{info->windowWidth, info->windowHeight};
}

COLORREF DisplayPixel(HWND topLevel, int x, int y) {
    // Pumping comes before the lookup because it brings the picture up to date and may also resize
    // or close the window.
    PumpUntilIdle();
    const VirtualDisplay::WindowInfo* info = DisplayInfo(topLevel);
    if (info == nullptr || x < 0 || y < 0 || x >= info->windowWidth || y >= info->windowHeight) return kInvalid;
    // The picture is stored row by row. In a window 100 wide, pixel 5,2 is entry 205.
    return info->picture[static_cast<std::size_t>(y) * static_cast<std::size_t>(info->windowWidth) +
                         static_cast<std::size_t>(x)];
}

std::vector<COLORREF> DisplayPixels(HWND topLevel) {
    PumpUntilIdle();
    const VirtualDisplay::WindowInfo* info = DisplayInfo(topLevel);
    if (info == nullptr) return {};
    return std::vector<COLORREF>(info->picture.begin(), info->picture.end());
}

Placement DisplayPlacement(HWND topLevel) {
    std::uint32_t id = 0;
    if (DisplayInfo(topLevel, &id) == nullptr) return Placement{1, 0, 0, 0, 0, DisplayScale{}};
    const ContentPlacement p = V()->Placement(id);
    // The first field is the whole scale, or 0 if the scale is a fraction; the last field always
    // has the exact one.
    return Placement{p.IsWhole() ? p.scale.num : 0, p.left, p.top, p.width, p.height, p.scale};
}

// Takes a pixel of the display window, margins and scaling included, and leaves it to the display
// to find the content under it. ClickPresented takes content coordinates instead.
void ClickDisplayPixel(HWND topLevel, int x, int y, int button) {
    std::uint32_t id = 0;
    if (DisplayInfo(topLevel, &id) == nullptr) return;
    DisplayEvent e;
    e.window = id;
    e.button = button;
    for (auto kind : {DisplayEvent::Kind::MouseMove, DisplayEvent::Kind::MouseDown, DisplayEvent::Kind::MouseUp}) {
        e.kind = kind;
        V()->InjectAtPixel(e, x, y);
    }
}

POINT DisplayWindowPosition(HWND topLevel) {
    const VirtualDisplay::WindowInfo* info = DisplayInfo(topLevel);
    return info == nullptr ? POINT{0, 0} : POINT{info->x, info->y};
}

void SetScreenSize(int width, int height) {
    if (VirtualDisplay* v = V()) v->SetScreenSize(SIZE{width, height});
}

void SetDesktopDpi(int dpi) {
    if (VirtualDisplay* v = V()) v->SetDesktopDpi(dpi);
}

void RequestClose(HWND topLevel, bool gone) {
    Window* top = Find(topLevel);
    VirtualDisplay* v = V();
    if (top == nullptr || top->IsChild() || top->displayId == 0 || v == nullptr) return;
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::CloseRequest;
    e.window = top->displayId;
    e.gone = gone;
    v->Inject(e);
}

void DisplayFocus(HWND topLevel, bool gained) {
    Window* top = Find(topLevel);
    VirtualDisplay* v = V();
    if (top == nullptr || top->IsChild() || top->displayId == 0 || v == nullptr) return;
    v->Focus(top->displayId, gained);
}

// The first entry is looked up in the menu bar, each later one in the open menu. Messages are
// pumped after each click because a pull-down must have opened before its items have rectangles.
// An empty path clicks nothing and returns false.
bool ClickMenu(HWND topLevel, std::initializer_list<std::u16string> path) {
    PumpUntilIdle();
    bool first = true;
    for (const std::u16string& entry : path) {
        RECT r{};
        bool found = first ? MenuBarItemRect(topLevel, entry, &r) : OpenMenuItemRect(topLevel, entry, &r);
        if (!found) {
            // A missing entry must not leave menus open for the next test step. Escape is pressed
            // up to four times, stopping as soon as the menu is closed.
            for (int i = 0; i < 4 && MenuIsOpen(topLevel); ++i) {
                PressKey(VK_ESCAPE);
                PumpUntilIdle();
            }
            return false;
        }
        // Clicks the middle of the item: with edges at 10 and 50 that is 30.
        ClickPresented(topLevel, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpUntilIdle();
        first = false;
    }
    return !first;
}

// Handles messages until none is waiting, then presents. It never waits for one to arrive, and it
// does not move the clock.
void PumpUntilIdle() {
    if (!InitDisplay()) return;
    for (int count = 0;; ++count) {
        // Two handlers that keep posting to each other would hang the test; this ends the loop
        // with a note on stderr.
        if (count >= 100000) {
            std::fputs("PumpUntilIdle: messages keep coming; stopped after 100000\n", stderr);
            break;
        }
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) break;
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));  // left for the program's own loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // Reached after a quit message and after the limit too, so what is read next shows the latest
    // drawing.
    PresentAll();
}

void AdvanceTime(std::uint64_t ms) {
    // Messages already waiting are handled at the old time, before the clock moves, so timers they
    // start count from there.
    PumpUntilIdle();
    std::uint64_t remaining = ms;
    while (remaining > 0) {
        std::uint64_t now = MonotonicMs();
        std::uint64_t due = NextDue();
        // The clock stops at each due time instead of jumping to the end. With 100 to go at time
        // 1000 and something due at 1030, the first step is 30 and leaves 70. If nothing is due,
        // the rest is taken in one step.
        std::uint64_t step = remaining;
        if (due > now)
            step = std::min(remaining, due - now);
        else if (due != 0)
            step = 1;  // something due could not run yet
        AdvanceClock(step);
        // A step is at least 1 and never more than what remains, so the loop ends exactly at the
        // requested time.
        remaining -= step;
        PumpUntilIdle();
    }
}

bool QuitPosted() { return System().quitPosted; }
int QuitCode() { return System().quitCode; }

void SetIdleHook(std::function<void()> hook) { IdleHook() = std::move(hook); }

// Reads the framebuffer as drawn so far, without pumping or presenting. The menu bar and
// pull-downs are not in it.
COLORREF WindowPixel(HWND window, int x, int y) {
    Window* w = Find(window);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr || top->framebuffer == nullptr) return kInvalid;
    if (x < 0 || y < 0 || x >= w->clientWidth || y >= w->clientHeight) return kInvalid;
    POINT o = ClientOriginInTopLevel(w);
    const Surface& fb = *top->framebuffer;
    int fx = o.x + x;
    int fy = o.y + y;
    // A point inside a child's client area can still lie outside the framebuffer when the child
    // reaches past its top-level window.
    if (fx < 0 || fy < 0 || fx >= fb.width || fy >= fb.height) return kInvalid;
    return fb.pixels[static_cast<std::size_t>(fy) * static_cast<std::size_t>(fb.width) + static_cast<std::size_t>(fx)];
}

// Points outside the framebuffer are filled with kInvalid, so the list always has width times
// height entries and can be indexed by row.
std::vector<COLORREF> WindowPixels(HWND window) {
    std::vector<COLORREF> out;
    Window* w = Find(window);
    if (w == nullptr) return out;
    out.reserve(static_cast<std::size_t>(w->clientWidth) * static_cast<std::size_t>(w->clientHeight));
    for (int y = 0; y < w->clientHeight; ++y) {
        for (int x = 0; x < w->clientWidth; ++x) out.push_back(WindowPixel(window, x, y));
    }
    return out;
}

COLORREF PresentedPixel(HWND topLevel, int x, int y) {
    Window* w = Find(topLevel);
    if (w == nullptr || w->IsChild()) return kInvalid;
    // Presenting first brings the bar and the composed copy up to date, so this reads what the
    // display is given, open pull-downs included.
    PresentWindow(w);
    const ContentFrame f = PresentedFrame(w);
    if (x < 0 || y < 0 || x >= f.Width() || y >= f.Height()) return kInvalid;
    return f.Row(y)[x];
}

SIZE PresentedSize(HWND topLevel) {
    Window* w = Find(topLevel);
    if (w == nullptr || w->IsChild()) return SIZE{0, 0};
    return SIZE{w->clientWidth, w->MenuHeight() + w->clientHeight};
}

std::vector<RECT> LastPresentedAreas(HWND topLevel) {
    Window* w = Find(topLevel);
    VirtualDisplay* v = V();
    if (w == nullptr || w->IsChild() || v == nullptr) return {};
    // If nothing has changed, this sends nothing, and the list is the one the display kept from an
    // earlier presentation.
    PresentWindow(w);
    const VirtualDisplay::WindowInfo* info = v->Info(w->displayId);
    return info != nullptr ? info->lastAreas : std::vector<RECT>{};
}

std::vector<RECT> LastPresentedDisplayAreas(HWND topLevel) {
    Window* w = Find(topLevel);
    VirtualDisplay* v = V();
    if (w == nullptr || w->IsChild() || v == nullptr) return {};
    PresentWindow(w);
    const VirtualDisplay::WindowInfo* info = v->Info(w->displayId);
    return info != nullptr ? info->lastWindowAreas : std::vector<RECT>{};
}

// Simulates lost window content. The pixels are zeroed and everything is invalidated with its
// children, so a place the program fails to repaint stays 0 and can be found. A child's handle
// damages its whole top-level window.
void DamageWindow(HWND topLevel) {
    Window* top = TopLevelOf(Find(topLevel));
    if (top == nullptr || top->framebuffer == nullptr) return;
    Surface& fb = *top->framebuffer;
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0u);
    fb.MarkAllDirty();
    top->presentAll = true;
    InvalidateClient(top, nullptr, true, true);
}

int WindowsAlive() { return static_cast<int>(System().windows.size()); }
int TimersAlive() { return static_cast<int>(System().timers.size()); }
std::uint64_t MessagesDispatched() { return System().dispatched; }

bool PointerHidden() {
    // Looks at the existing device only, so asking never opens a display. Without one the answer
    // is false.
    VirtualDisplay* v = VirtualDevices().display;
    return v != nullptr && v->Cursor() == CursorShape::Hidden;
}

}  // namespace Host::Testing
