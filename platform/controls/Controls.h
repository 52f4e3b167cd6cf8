// Internals of the standard controls ("static", "Button", "edit", "tooltips_class32"): their
// further messages, their registration and the look they share. The edit control's text model
// is in EditModel.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/window/Window.h"

namespace Host {

// Further messages and notifications of the standard controls.
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD STN_DBLCLK = 1;
constexpr WORD STN_ENABLE = 2;
constexpr WORD STN_DISABLE = 3;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;

// Scroll bar requests (low half of wParam of WM_HSCROLL / WM_VSCROLL).
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// Tooltip messages beyond the ones the toolkit sends.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
inline WCHAR* const LPSTR_TEXTCALLBACKW = reinterpret_cast<WCHAR*>(static_cast<std::intptr_t>(-1));

namespace Testing {
// The clipboard the edit controls cut, copy and paste through; one for the whole process, as
// the system's is. Testing::Reset empties it.
std::u16string ClipboardText();
void SetClipboardText(std::u16string text);
// The primary selection (the middle button's paste), kept the same way.
std::u16string PrimarySelectionText();
void SetPrimarySelectionText(std::u16string text);
}  // namespace Testing

}  // namespace Host

namespace Host::detail {

// Registers "static", "Button", "edit" and "tooltips_class32"; given to the window system for
// its start (ControlsStart), and called again by InitCommonControlsEx.
void RegisterStandardControls();
// Makes the message box a window of the host's own (MessageBoxWindow.cpp).
void InstallMessageBoxWindow();

// Window classes, registered by RegisterStandardControls.
// Registers one standard class: its procedure, class style and cursor, and the extra slot of
// its state (ControlState.h).
bool RegisterControlClass(const char16_t* name, WNDPROC procedure, UINT style, LPCWSTR cursor);

bool RegisterStaticControl();
bool RegisterButtonControl();
bool RegisterEditControl();
bool RegisterTooltipControl();

// Shared drawing and messaging of the controls.
HFONT DefaultControlFont();
// WM_CTLCOLOR* to the parent with the DC; the parent's brush, or null.
HBRUSH AskControlColour(HWND control, UINT message, HDC hdc);
// WM_COMMAND with the code to the parent; false when the control is gone afterwards.
bool NotifyParent(HWND control, WORD code);
void FillSolid(HDC hdc, const RECT& rect, COLORREF colour);
// One-pixel frame: top and left in one colour, bottom and right in the other.
void DrawFrame(HDC hdc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Text without "&" prefixes ("&&" stays one "&").
std::u16string StripPrefixes(std::u16string_view text);
// The text of a window as its default procedure keeps it.
std::u16string DefaultWindowText(HWND window);

// Colours of the controls' plain desktop look.
constexpr COLORREF kControlFace = 0xF0F0F0;
constexpr COLORREF kControlText = 0x000000;
constexpr COLORREF kControlBorder = 0x7A7A7A;
constexpr COLORREF kControlPressed = 0xD8D8D8;
constexpr COLORREF kControlGrayText = 0x6D6D6D;
constexpr COLORREF kEditField = 0xFFFFFF;
constexpr COLORREF kSelectionBack = 0xD77800;  // blue
constexpr COLORREF kSelectionText = 0xFFFFFF;
constexpr COLORREF kTooltipBack = 0xE1FFFF;  // pale yellow
constexpr COLORREF kTooltipText = 0x000000;

}  // namespace Host::detail
