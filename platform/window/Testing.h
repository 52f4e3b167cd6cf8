// Testing API of the window system on the virtual display: inject keys, text and mouse input
// the way a user would, pump messages, advance the manual clock, read pixels and damage windows.
//
// Injected input is only queued: call PumpUntilIdle (or AdvanceTime) to have it delivered.
// Pair UseVirtualDisplay with Host::Testing::UseManualClock (platform/services/Clock.h) so that timers
// move only with AdvanceTime.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/DisplayScale.h"
#include "platform/HostTypes.h"

namespace Host::Testing {

// Selects the virtual display for the next InitDisplay (call before any window exists or after
// Reset). Decorations are fixed: caption 24, borders 4, menu bar 20; screen 1920 x 1080.
void UseVirtualDisplay();

// Back to the host's state at start: windows (destroyed without messages), classes, timers,
// menus, focus, capture, cursors, hot keys, key state, the queue, the quit flag, text input,
// the idle hook and its idle rounds, where the next CW_USEDEFAULT window opens, the virtual
// display's clipboard, pending input and key repeat (500 and 33), sound (ResetSound),
// joysticks (ResetJoysticks), message boxes and shell opens (not recorded, none kept, no
// callback), the account home and the blit log. The display, its screen size and dpi, and the
// clock stay.
void Reset();

// Keys by virtual-key code, on a US keyboard: letters, digits, space, the numeric pad and the
// punctuation keys give their characters (Shift held: upper case, "!@#..." and "?:" etc.). A
// key that gives a character types it as text while an edit control has text input, except
// while the left Alt or Ctrl is held; otherwise the character comes with the key-down
// (TranslateMessage, menu mnemonics). A key held down auto-repeats its key-down (and character)
// as time advances: after KeyRepeatDelay ms, then every KeyRepeatInterval ms; only the last key
// pressed repeats.
void KeyDown(int vk);
void KeyUp(int vk);
void PressKey(int vk);  // down and up
// A key of another layout: vk gives the character produces (0: none) whatever Shift does.
void PressKeyGiving(int vk, char16_t produces);
// Whether text input is on for the top-level window, and the caret it is placed at (content
// coordinates: the menu bar's top is row 0).
bool TextInputOn(HWND topLevel, RECT* caret = nullptr);
// Text input: one WM_CHAR per UTF-16 unit, no key messages.
void TypeText(const std::u16string& text);
// 0 turns auto-repeat off. Defaults 500 and 33.
void SetKeyRepeat(int delayMs, int intervalMs);

// Mouse input in the client coordinates of window (a child window's own client area works
// too); the pointer moves there first. Button 0 left, 1 right, 2 middle.
void MouseMove(HWND window, int x, int y);
void MouseDown(HWND window, int x, int y, int button = 0);
void MouseUp(HWND window, int x, int y, int button = 0);
void Click(HWND window, int x, int y, int button = 0);
// Clicks at (x, y) of the presented frame (row 0 is the top of the menu bar).
void ClickPresented(HWND topLevel, int x, int y);

// The window manager gives the keyboard to another program (lost) or back to the window
// (gained), as after Alt+Tab or a click. Keys held on the virtual keyboard are dropped.
void DisplayFocus(HWND topLevel, bool gained);
// The display window of a top-level window, in its own pixels (scaled presentation, see
// Host::ScaleNextMainWindow): the user drags its edges (a resizable one stops at 1x); its size;
// the pixel it shows (CLR_INVALID outside); the scale and the corner of the content in it; a
// click (move, down, up) at one of its pixels, mapped to the content as the display maps it.
void ResizeDisplayWindow(HWND topLevel, int width, int height);
SIZE DisplayWindowSize(HWND topLevel);
// The top-level window whose display window the display was told this one is a dialog of
// (where a compositor keeps it); null when none.
HWND DisplayDialogOf(HWND topLevel);
COLORREF DisplayPixel(HWND topLevel, int x, int y);
std::vector<COLORREF> DisplayPixels(HWND topLevel);  // row by row
struct Placement {
    int scale;  // whole scales: each content pixel a scale x scale square; 0 between them
    int left;
    int top;
    int width;  // the picture, in display-window pixels
    int height;
    DisplayScale exact;
};
Placement DisplayPlacement(HWND topLevel);
void ClickDisplayPixel(HWND topLevel, int x, int y, int button = 0);
POINT DisplayWindowPosition(HWND topLevel);
// Screen size of the virtual display (1920 x 1080 unless changed; Reset keeps it).
void SetScreenSize(int width, int height);
// The dots per inch the virtual desktop asks for (0: it does not say; Reset keeps it).
void SetDesktopDpi(int dpi);

// The user clicks the close box of a top-level window (the display's close request); with
// gone, another program destroyed its display window (xdotool windowclose).
void RequestClose(HWND topLevel, bool gone = false);

// Chooses a menu item with the mouse, as a user would: clicks the bar entry whose text (with
// its "&") is path[0], then each nested item in turn. Pumps as it goes. Returns false when an
// entry is missing (the menu is then closed with Escape).
bool ClickMenu(HWND topLevel, std::initializer_list<std::u16string> path);
// Whether a pull-down (or the bar in keyboard mode) is open on that window.
bool MenuIsOpen(HWND topLevel);
// Rectangle of a bar entry / of an item in the open pull-downs, in presented coordinates.
bool MenuBarItemRect(HWND topLevel, const std::u16string& text, RECT* rect);
bool OpenMenuItemRect(HWND topLevel, const std::u16string& text, RECT* rect);

// Dispatches everything queued and due now, paints included, without blocking and without
// moving the clock; stops before a WM_QUIT (left in the queue) and presents at the end.
void PumpUntilIdle();
// Moves the manual clock forward by ms in steps no larger than the next due timer (or key
// repeat, or hover), pumping after each: a 20 ms timer over 100 ms fires exactly 5 times.
void AdvanceTime(std::uint64_t ms);
// Whether PostQuitMessage ran (until Reset), and its exit code.
bool QuitPosted();
int QuitCode();

// Called when GetMessageW on the virtual display has nothing to deliver, instead of waiting
// (tests inject input or advance time in it). Without a hook, a GetMessageW that waits for a
// timer advances the manual clock to it, and one that could never receive anything returns 0
// as if WM_QUIT had arrived, so a test never hangs. An empty function clears the hook.
void SetIdleHook(std::function<void()> hook);

// Pixels of the client framebuffer of a window (a child reads its part of its top-level's
// framebuffer); CLR_INVALID (0xFFFFFFFF) outside or for a stale handle.
COLORREF WindowPixel(HWND window, int x, int y);
// Row by row, client width x client height; empty for a stale handle.
std::vector<COLORREF> WindowPixels(HWND window);
// The presented frame of a top-level window: the menu bar at the top, then the client area,
// with open pull-downs drawn over it. Presents first.
COLORREF PresentedPixel(HWND topLevel, int x, int y);
SIZE PresentedSize(HWND topLevel);
// The areas of the presented frame the last present sent to the virtual display (after
// presenting what is pending); empty for a stale handle.
std::vector<RECT> LastPresentedAreas(HWND topLevel);
// The display-window pixels that present wrote (the scaled places of those areas).
std::vector<RECT> LastPresentedDisplayAreas(HWND topLevel);
// The content is lost: the framebuffer is cleared to black and the window is invalidated
// (WM_PAINT follows), as when a covered window is uncovered.
void DamageWindow(HWND topLevel);

// Whether the virtual display hides the pointer (SetCursor with no cursor).
bool PointerHidden();

int WindowsAlive();
int TimersAlive();
// Number of messages dispatched to window procedures (sent and posted) since Reset.
std::uint64_t MessagesDispatched();

}  // namespace Host::Testing
