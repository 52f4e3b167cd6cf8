// Internal state of the host window system, shared by the files of window/ and the message-box
// window. Nothing outside platform/ includes it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Devices.h"
#include "platform/window/Window.h"

namespace Host::detail {

constexpr int kMenuBarHeight = 20;
// Marks the key-up of an Alt that was pressed and released with no other key in between.
constexpr LPARAM kAltAloneFlag = LPARAM{1} << 25;

struct WindowClass {
    std::u16string name;
    std::u16string folded;  // lower case, for lookups
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // child windows
    HWND owner = nullptr;        // top-level windows
    std::vector<HWND> children;  // creation order
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    std::map<std::u16string, void*> props;
    std::u16string text;
    HFONT font = nullptr;
    HICON iconSmall = nullptr;
    HICON iconBig = nullptr;
    HMENU menu = nullptr;
    HWND lastFocus = nullptr;  // top-level: the window within it that had the focus last

    // Child: position in the parent's client area. Top-level: screen position of the content
    // (menu bar, then client area).
    int x = 0;
    int y = 0;
    int clientWidth = 0;
    int clientHeight = 0;

    bool destroying = false;
    bool createdFully = false;

    // Invalid area of the client, in client coordinates.
    bool invalid = false;
    bool eraseNeeded = false;
    RECT invalidRect{};
    // While BeginPaint has WM_ERASEBKGND sent: the area being painted, all the erase may cover.
    bool erasing = false;
    RECT eraseArea{};

    // Top-level only.
    std::unique_ptr<Surface> framebuffer;
    std::uint32_t displayId = 0;
    bool displayShown = false;
    Surface bar;                        // the menu bar as last drawn (no rows without a menu)
    std::unique_ptr<Surface> composed;  // while pull-downs are open: bar and client under them
    int presentedWidth = 0;             // content size at the last present
    int presentedHeight = 0;
    bool presentAll = true;      // compose and present everything next time
    bool barDirty = true;        // the menu bar needs drawing
    std::vector<RECT> overlays;  // pull-down rectangles drawn last time (presented coordinates)

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    int MenuHeight() const { return menu != nullptr && !IsChild() ? kMenuBarHeight : 0; }
};

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

struct HotKey {
    HWND window = nullptr;
    int id = 0;
    UINT modifiers = 0;
    UINT vk = 0;
};

struct Tracking {
    HWND window = nullptr;
    bool hover = false;
    bool leave = false;
    DWORD hoverTime = 400;
    std::uint64_t hoverDue = 0;
    POINT hoverOrigin{};
};

struct MenuItem {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT_PTR id = 0;
    HMENU popup = nullptr;
    std::u16string text;
};

struct MenuData {
    bool bar = false;
    HWND window = nullptr;  // the window it is the bar of
    std::vector<MenuItem> items;
};

MenuData* FindMenu(HMENU menu);

struct WindowSystem {
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // z-order, front first
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::uintptr_t nextHandle = 0x10000;
    ATOM nextAtom = 0xC000;
    bool controlsRegistered = false;

    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    bool quitPosted = false;  // for tests: PostQuitMessage ran

    std::vector<Timer> timers;
    UINT_PTR nextThreadTimer = 0x7F00;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND pendingFocus = nullptr;  // the child a running activation gives the focus to
    HWND capture = nullptr;
    std::vector<HWND> modalStack;  // task-modal windows (message boxes), innermost last
    // Windows whose display window another program destroyed while a form or a message box
    // held them: each is closed as soon as it takes input again.
    std::vector<HWND> goneWindows;

    // Key state: as of the last message retrieved (sync) and as input arrives (async).
    BYTE syncKeys[256] = {};
    BYTE asyncKeys[256] = {};
    bool altAlone = false;
    // The character each key gave at its last press, for TranslateMessage (0: none known).
    char16_t keyChars[256] = {};
    // The edit window text input is on for (null: off) and its display window.
    HWND textInputOwner = nullptr;
    std::uint32_t textInputDisplay = 0;

    std::vector<HotKey> hotKeys;
    Tracking tracking;

    // Pointer: display window and content coordinates of the last mouse event.
    std::uint32_t pointerDisplay = 0;
    POINT pointer{};
    HWND pointerWindow = nullptr;
    // Double clicks.
    HWND lastDownWindow = nullptr;
    int lastDownButton = -1;
    std::uint64_t lastDownTime = 0;
    POINT lastDownPoint{};

    HCURSOR cursor = nullptr;
    bool cursorHidden = false;  // SetCursor(nullptr) took the pointer off the display

    std::uint64_t dispatched = 0;
    std::uint64_t lastPresent = 0;
    int cascade = 0;     // top-level windows placed at CW_USEDEFAULT so far
    int idleRounds = 0;  // idle hook runs in a row that changed nothing

    // Scaled presentation (Scaling.cpp): the main window, the scale it last showed, and what
    // the next main window opens with (scale 0: none asked for).
    HWND scaledMain = nullptr;
    DisplayScale mainScale;
    bool mainFullscreen = false;
    bool followOnMove = false;  // the main window's place changed with its fullscreen state
    int startScale = 0;
    bool startFullscreen = false;
    bool startWholeOnly = false;  // whole scales only, not the largest that fits
    int swallowKeyUp = 0;         // a display key's key-up goes nowhere either
    int lastWindowedScale = 0;    // of the main window, kept when it goes
    bool lastFullscreen = false;
};

WindowSystem& System();

// Handles.
Window* Find(HWND handle);     // null (no last error) when not a live window
Window* Checked(HWND handle);  // as Find, setting ERROR_INVALID_WINDOW_HANDLE
Window* TopLevelOf(Window* window);
HWND TopLevelHandle(HWND handle);
bool IsWithin(HWND window, HWND ancestor);  // window is ancestor or one of its descendants
bool IsEffectivelyEnabled(Window* window);  // it and its parents
bool IsEffectivelyVisible(Window* window);
// Whether input may reach the window now (enabled, not behind a task-modal box).
bool AcceptsInput(Window* window);
// Where the focus goes when a top-level window is activated: the pending focus of a running
// activation, else the window within it that had the focus last, else the window itself.
HWND FocusOnActivation(HWND topLevel);

// Geometry.
Decorations DecorationsOf(Window* window);
bool IsDecorated(DWORD style, DWORD exStyle);
RECT WindowRectOf(Window* window);  // screen coordinates
POINT ClientOriginOnScreen(Window* window);
POINT ClientOriginInTopLevel(Window* window);  // offset of its client area in the framebuffer
void ResizeClient(Window* window, int width, int height);
void SyncDisplayBounds(Window* window);

// Painting and presentation.
void InvalidateClient(Window* window, const RECT* rect, bool erase, bool children);
void PresentAll();
HWND FindPaintWindowIn(HWND handle, HWND filter);
HWND FindPaintWindow(HWND filter);
void PresentWindow(Window* window);
// What the display was last given for a top-level window: its content as composed.
ContentFrame PresentedFrame(const Window* top);
void RegisterSurfaceResolver();

// Queue.
void Post(const MSG& msg);
void RemoveMessagesFor(HWND window);
void ProcessDisplayEvent(const DisplayEvent& event);
// Pulls one event from the display (without waiting) and processes it; false when none.
bool PumpOneDisplayEvent();
// Posts the close of each gone window that takes input again.
void CloseFreedGoneWindows();
std::uint64_t NextDue();  // earliest timer, hover or display self-event; 0 when none
// Called by GetMessageW on the virtual display when nothing is queued (tests inject there).
std::function<void()>& IdleHook();
// Waits in the display until something may have arrived; false when nothing ever can.
bool WaitForMessages();

// Focus and activation.
// Whether a top-level window may become active now; leaving: the one giving it up.
bool Activatable(Window* window, HWND leaving);
// A click on a window that cannot take it: the modal box, else another window, comes up.
void RaiseBlocking(Window* refused);
void Activate(HWND window, bool setFocus);
void ActivateAnother(HWND leaving);
void DropFocusWithin(HWND window);
// Turns text input off when its window is gone.
void ForgetTextInput();

// Menus.
void MenuWindowDestroyed(HWND window);
// ch: the character the key gives (0: none).
bool MenuHandleKey(int vk, char16_t ch, bool down);
bool MenuHandleMouse(Window* top, const DisplayEvent& event);
bool MenuIsActive();
HWND MenuOwner();
void MenuCloseAll();
void MenuOpenBar(HWND window, int index, bool openPullDown, bool keyboard);
int MenuBarIndexForMnemonic(HWND window, char16_t ch);
// Draws the bar into the top rows of the presented frame.
void MenuDrawBar(Window* top, Surface* frame);
// Pull-down rectangles (presented coordinates) of the menus open on that window.
std::vector<RECT> MenuOverlayRects(Window* top);
void MenuDrawOverlays(Window* top, Surface* frame, const RECT& area);
void MenuReset();
void MenuResetAll();
UINT MenuHighlightFlag(HMENU menu, int position);

// Cursor shapes.
CursorShape CursorShapeOf(HCURSOR cursor);

// Standard application icon pixels (for LoadIconW).
HICON CreateApplicationIcon(bool error);

// Scaled presentation (Scaling.cpp). The scaled main window shows its content scaled
// in a display window the user may resize or make fullscreen; every other top-level window
// follows its scale and is placed about it.
Window* ScaledMain();
// The scale a top-level window's display window shows it at.
DisplayScale DisplayScaleOf(Window* window);
// Screen position of a top-level window's display window, and the way back.
POINT DisplayPositionOf(Window* window);
POINT GamePositionOf(Window* window, POINT displayPosition);
// Makes window the scaled main window when one was asked for and none exists (before its
// display window is made); the display window is then set up by SetUpMainDisplay.
void AdoptMainWindow(Window* window);
void SetUpMainDisplay(Window* window);
// After the main window was resized, exposed, made fullscreen or moved: the others follow its
// scale, and its place when that came with fullscreen.
void FollowMainScale(bool moved = false);
// The main window goes: its scale and fullscreen state are kept.
void NoteMainClosing(Window* window);
// F11 and Alt+Enter: true when the key was the display's.
bool HandleDisplayKey(int vk, bool down, bool repeat);

void ResetInput();
void ResetWindows();

}  // namespace Host::detail
