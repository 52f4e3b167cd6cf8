// The host window system: window classes, windows, the message queue, focus and activation,
// timers, painting, keyboard and mouse input, cursors, icons and hot keys.
//
// One thread. Handles are checked: a call on a destroyed window fails quietly (false / 0 /
// null, last error ERROR_INVALID_WINDOW_HANDLE) and never follows the handle.
//
// Geometry: a top-level window's rectangle is its client area plus the decorations the display
// reports (caption and borders) plus the host-drawn menu bar when it has a menu. Child windows
// have no non-client area: their client rectangle is their whole window rectangle, and a
// control draws its own border. Each top-level window keeps its client area in a retained
// framebuffer; child windows paint into it at their offset, clipped to their parents.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayScale.h"
#include "platform/HostTypes.h"
#include "platform/Keys.h"
#include "platform/window/Menu.h"

namespace Host {

using BOOL = int;
using ATOM = WORD;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using LPCWSTR = const WCHAR*;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// ---------------------------------------------------------------------------------------------
// Messages

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// Sent to the owner of a menu bar when the menu starts being driven (the bar is selected or a
// pull-down opens) and when it lets go; a chosen item's WM_COMMAND is posted before the exit.
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// WM_ACTIVATE (low half of wParam).
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;

// WM_SETICON / WM_GETICON wParam.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// WM_SYSCOMMAND wParam.
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;

// Mouse key flags in wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Hit-test codes (low half of lParam of WM_SETCURSOR).
constexpr int HTERROR = -2;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTMENU = 5;

// WM_GETDLGCODE results.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) |
                               ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}

// ---------------------------------------------------------------------------------------------
// Styles

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

// Standard control styles, notifications and messages (the controls are ordinary window
// classes the controls register through ControlsStart below).
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_OEMCONVERT = 0x0400;  // here: only what narrow (Latin-1) text can hold
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr WORD BN_CLICKED = 0;
constexpr WORD STN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;        // 0x432
constexpr UINT TTM_DELTOOLW = WM_USER + 51;        // 0x433
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;    // 0x434
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;  // 0x439
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;

// Owner drawing.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    std::uintptr_t itemData = 0;
};

// The sizes callers write into the records' size fields: those of the 32-bit Windows records,
// which the toolkit was written against.
constexpr UINT kToolInfoSize = 44;
constexpr DWORD kInitCommonControlsSize = 8;
constexpr DWORD kTrackMouseEventSize = 16;

// InitCommonControlsEx class set: all the common control classes of Windows 95.
constexpr DWORD ICC_WIN95_CLASSES = 0xFF;

// Tooltip tool record, as the toolkit fills it (cbSize kToolInfoSize).
struct TOOLINFOW {
    UINT cbSize = 0;
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    WCHAR* lpszText = nullptr;
    LPARAM lParam = 0;
    void* lpReserved = nullptr;
};

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = 0;
    DWORD dwICC = 0;
};
// Provided with the standard controls.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---------------------------------------------------------------------------------------------
// Records

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;  // a brush, or a system colour index plus one
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
};

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// lParam of WM_STYLECHANGED.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = 0;
    RECT rcPaint{};
    BOOL fRestore = 0;
    BOOL fIncUpdate = 0;
    BYTE rgbReserved[32] = {};
};

struct TRACKMOUSEEVENT {
    DWORD cbSize = 0;  // kTrackMouseEventSize or sizeof(TRACKMOUSEEVENT)
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;  // 400 ms

// Integer resource names (class names, icons, cursors).
inline LPCWSTR MAKEINTRESOURCEW(int id) {
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
inline int RESOURCE_ID(LPCWSTR name) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF); }

// ---------------------------------------------------------------------------------------------
// Last-error codes of the window system.

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_INVALID_CURSOR_HANDLE = 1402;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_INVALID_ICON_HANDLE = 1414;
constexpr DWORD ERROR_HOTKEY_NOT_REGISTERED = 1419;
constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;
constexpr DWORD ERROR_NO_DISPLAY = 1425;  // no display could be opened (host's own meaning)

// ---------------------------------------------------------------------------------------------
// Display selection

// Opens the display: the virtual one when the tests asked for it (Testing::UseVirtualDisplay)
// or TOBBEL_DISPLAY=virtual, else SDL. Returns false when no display can be opened; the caller
// then says so on stderr and exits non-zero. Calling it again once open returns true. The first
// CreateWindowExW calls it if nobody did. Installs the windowed message box when it succeeds.
bool InitDisplay();
// The name of the display in use ("sdl", "virtual"), empty before InitDisplay.
const char* DisplayName();

// Scaled presentation (host extension). The game's coordinates never change: a window's
// content (menu bar and client area) is only shown larger. The next top-level window without
// an owner that is shown becomes the scaled main window: its display window opens at scale
// (and fullscreen when asked), can be resized by the user down to 1x, and shows the content
// centred with black bars, as large as it fits with its shape kept: at a whole scale each
// pixel is a square; between whole scales the picture of the next whole scale is filtered
// down to the size. With wholeScalesOnly it is the largest whole scale that fits. Every other
// top-level window (dialogs, message boxes, tooltips) follows the main window's scale and is
// placed about it. F11 and Alt+Enter toggle the main window's fullscreen; they reach no window
// as keys.
void ScaleNextMainWindow(int scale, bool fullscreen, bool wholeScalesOnly = false);
// The scale the window is shown at (1 for a stale handle).
DisplayScale GetDisplayScale(HWND window);
// Resizes the main window's display window to its content times scale (remembered for when it
// leaves fullscreen). False for any other window or a scale below 1.
bool SetDisplayScale(HWND window, int scale);
bool SetFullscreen(HWND window, bool fullscreen);
bool IsFullscreen(HWND window);
// The main window's scale outside fullscreen and whether it is fullscreen, now or as it was
// when it was destroyed; scale 0 when there never was one.
struct MainPresentation {
    int windowedScale;
    bool fullscreen;
};
MainPresentation LastMainPresentation();

// The program's module instance (any non-null value works for resources).
HINSTANCE GetModuleHandleW(LPCWSTR moduleName);

// ---------------------------------------------------------------------------------------------
// Classes and windows

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Class names compare case-insensitively; an integer name (MAKEINTRESOURCEW of an atom) also
// works. Fails with ERROR_CLASS_ALREADY_EXISTS or ERROR_INVALID_PARAMETER.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
bool UnregisterClassW(LPCWSTR className, HINSTANCE instance);
int GetClassNameW(HWND window, WCHAR* buffer, int maxCount);

// WM_NCCREATE, then WM_CREATE (both inside this call; a -1 from WM_CREATE or 0 from
// WM_NCCREATE refuses creation), then for a visible window WM_SHOWWINDOW and, for a top-level
// window, its activation, then WM_SIZE and WM_MOVE. A child window's hMenu is its identifier.
// Failure: null with ERROR_CANNOT_FIND_WND_CLASS, ERROR_INVALID_WINDOW_HANDLE (parent),
// ERROR_TLW_WITH_WSCHILD, ERROR_NO_DISPLAY or ERROR_INVALID_PARAMETER (refused by the procedure).
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// WM_DESTROY to the window, then to its children (and owned windows before that), then
// WM_NCDESTROY; its timers, hot keys, menu and queued messages go with it.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
bool IsChild(HWND parent, HWND window);

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A null window posts a thread message (MSG.hwnd null).
bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Blocks in the display's event wait, never longer than the next timer's due time. Returns 0
// for WM_QUIT, -1 for an invalid filter window. Order: posted and input messages, then due
// timers, then WM_PAINT for invalid windows.
int GetMessageW(MSG* msg, HWND filter, UINT filterMin, UINT filterMax);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
bool PeekMessageW(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, UINT removeFlags);
// WM_CHAR for Enter 13, Backspace 8, Tab 9, Escape 27 and Ctrl+letter (1..26); WM_SYSCHAR for
// Alt+key. Printable characters arrive separately, as text input (WM_CHAR per UTF-16 unit).
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Tab and Shift+Tab between WS_TABSTOP children, Enter clicks the focused button (or sends
// WM_COMMAND IDOK), Escape sends WM_COMMAND IDCANCEL; any other message for the dialog or its
// children is translated and dispatched. Returns true when the message was handled.
bool IsDialogMessageW(HWND dialog, MSG* msg);

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;
constexpr int GWLP_WNDPROC = GWL_WNDPROC;
constexpr int GWLP_USERDATA = GWL_USERDATA;
constexpr int GWLP_ID = GWL_ID;
// Values are pointer-sized so that a window procedure fits. Offsets 0.. address the class's
// cbWndExtra bytes. Returns the previous value, 0 on failure (last error set; it is cleared
// first, so a previous value of 0 is told apart by GetLastError() == 0).
LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongW(HWND window, int index);
inline LONG_PTR SetWindowLongPtrW(HWND w, int i, LONG_PTR v) { return SetWindowLongW(w, i, v); }
inline LONG_PTR GetWindowLongPtrW(HWND w, int i) { return GetWindowLongW(w, i); }

bool SetPropW(HWND window, LPCWSTR name, void* data);
void* GetPropW(HWND window, LPCWSTR name);
void* RemovePropW(HWND window, LPCWSTR name);

// Through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH. GetWindowTextW copies at most maxCount-1
// units and a terminating 0, and returns the number copied.
bool SetWindowTextW(HWND window, LPCWSTR text);
int GetWindowTextW(HWND window, WCHAR* buffer, int maxCount);
int GetWindowTextLengthW(HWND window);

// ---------------------------------------------------------------------------------------------
// Geometry

// Screen coordinates; the client rectangle starts at (0, 0).
bool GetWindowRect(HWND window, RECT* rect);
bool GetClientRect(HWND window, RECT* rect);
bool ScreenToClient(HWND window, POINT* point);
bool ClientToScreen(HWND window, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Grows a client rectangle to the window rectangle for these styles (caption and borders as
// the display draws them, the menu bar when menu is set).
bool AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<std::intptr_t>(1));
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// x, y, width, height are the window rectangle (in the parent's client coordinates for a
// child). A changed size sends WM_SIZE (client size), a changed position WM_MOVE (client
// origin); SWP_FRAMECHANGED repaints the window.
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
bool MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Returns whether the window was visible before.
bool ShowWindow(HWND window, int command);
bool IsWindowVisible(HWND window);

// ---------------------------------------------------------------------------------------------
// Painting

// Sends WM_PAINT at once when the window is invalid.
bool UpdateWindow(HWND window);
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
// The region argument is not supported and must be null.
bool RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);
// A null rectangle is the whole client area; the invalid area is the union of the rectangles.
bool InvalidateRect(HWND window, const RECT* rect, BOOL erase);
bool ValidateRect(HWND window, const RECT* rect);
bool GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_ERASEBKGND first when the invalidation asked for erasing; validates the window.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
bool EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the client area (children clipped to their parents).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC hdc);

// ---------------------------------------------------------------------------------------------
// Input, focus and activation

// A disabled window (or one whose parent is disabled) receives no keyboard or mouse input;
// disabling the window that has the focus takes the focus away. Returns whether it was disabled.
bool EnableWindow(HWND window, BOOL enable);
bool IsWindowEnabled(HWND window);

// Focusing a child activates its top-level window first. WM_KILLFOCUS goes to the old focus
// (wParam the new one), WM_SETFOCUS to the new (wParam the old one). A null window removes
// the focus. A disabled or invisible-top-level window is refused (null returned).
HWND SetFocus(HWND window);
HWND GetFocus();
// Activation: WM_ACTIVATE WA_INACTIVE to the old active window (lParam the new one), then
// WM_ACTIVATE WA_ACTIVE to the new (lParam the old). GetForegroundWindow already answers the
// new window while both run. The default processing of WM_ACTIVATE gives the window the focus.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND window);

HWND GetParent(HWND window);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
// Children in creation order (the first created is the first, GW_CHILD).
HWND GetWindow(HWND window, UINT command);
HWND GetAncestor(HWND window, UINT flags);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// The next (or previous) visible, enabled WS_TABSTOP child of dialog after control, wrapping
// round; a control that is not a child (e.g. the dialog itself) starts at the first (last).
// Null when no child qualifies.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The deepest visible child (or the window itself) at a point of the window's client area.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND WindowFromPoint(POINT screenPoint);

// Virtual-key codes: platform/Keys.h.

// Keys arrive as WM_KEYDOWN / WM_KEYUP with these codes (lParam: repeat count 1, bit 29 while
// Alt is held, bit 30 set on an auto-repeat, bit 31 on key up). Alt itself arrives as
// WM_KEYDOWN / WM_KEYUP 18; a key pressed while Alt is held arrives as WM_SYSKEYDOWN. Alt
// released alone, or F10, opens the menu bar (default processing); Alt with a letter opens
// the pull-down of that mnemonic.
//
// State as of the last input message retrieved: high bit (0x8000) while held, low bit toggles
// at each press. Answers for VK_SHIFT, VK_CONTROL, VK_MENU and their left/right forms.
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);

HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();
bool GetCursorPos(POINT* point);
// Hover (after dwHoverTime ms at rest, HOVER_DEFAULT = 400) and leave notifications for one
// window; a leave is posted at once when the pointer is not over it. False for a wrong cbSize
// or window.
bool TrackMouseEvent(TRACKMOUSEEVENT* track);
UINT GetDoubleClickTime();

constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr UINT MOD_WIN = 0x0008;
constexpr UINT MOD_NOREPEAT = 0x4000;
// A matching key press posts WM_HOTKEY (wParam id, lParam MAKELPARAM(modifiers, vk)) to the
// window instead of the key message. One registration per key combination (else
// ERROR_HOTKEY_ALREADY_REGISTERED); UnregisterHotKey of an unknown pair fails with
// ERROR_HOTKEY_NOT_REGISTERED.
bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT vk);
bool UnregisterHotKey(HWND window, int id);

// ---------------------------------------------------------------------------------------------
// Timers

constexpr UINT USER_TIMER_MINIMUM = 10;
// Per window and identifier; SetTimer on an existing pair restarts it. WM_TIMER is generated
// when due (wParam id, lParam the timer procedure), at most one pending per timer: missed
// periods never pile up. A null window makes a thread timer with a new identifier. Returns the
// identifier, 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
bool KillTimer(HWND window, UINT_PTR id);

// ---------------------------------------------------------------------------------------------
// Cursors and icons

inline LPCWSTR const IDC_ARROW = MAKEINTRESOURCEW(32512);
inline LPCWSTR const IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline LPCWSTR const IDC_WAIT = MAKEINTRESOURCEW(32514);
inline LPCWSTR const IDC_CROSS = MAKEINTRESOURCEW(32515);
inline LPCWSTR const IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline LPCWSTR const IDC_NO = MAKEINTRESOURCEW(32648);
inline LPCWSTR const IDC_HAND = MAKEINTRESOURCEW(32649);
inline LPCWSTR const IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline LPCWSTR const IDI_ERROR = MAKEINTRESOURCEW(32513);

// Shared system cursors (the instance is ignored); null and ERROR_RESOURCE_NOT_FOUND for others.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Returns the cursor set before; null hides nothing, it keeps the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The embedded icon resource of that number, or the standard application icon for
// IDI_APPLICATION (and IDI_ERROR). Shared: the same handle for every call, and DestroyIcon
// leaves it alone. Failure: null with ERROR_RESOURCE_NOT_FOUND.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

// ---------------------------------------------------------------------------------------------
// System metrics

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
int GetSystemMetrics(int index);
// The desktop's dots per inch: 96 unless the desktop asks for another (192 when scaled by 2).
UINT GetDpiForSystem();

namespace detail {

// What the controls, above the window system, give it for its start: the registration of
// "static", "Button", "edit" and "tooltips_class32", called once before the first window is
// created, and the message box's window, installed when the display opens. The controls hand
// them over as the program starts; either may be null.
struct ControlsStart {
    void (*registerClasses)() = nullptr;
    void (*installMessageBox)() = nullptr;
};
void SetControlsStart(const ControlsStart& start);
const ControlsStart& GetControlsStart();

// Text input (typed and composed characters, the input method) for window, which has the
// focus, with the input method's window at caret (window's client coordinates); a null caret
// turns it off if window had it. Without text input, keys still give their characters.
void TextInputAt(HWND window, const RECT* caret);

}  // namespace detail

}  // namespace Host
