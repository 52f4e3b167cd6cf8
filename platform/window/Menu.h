// Menus of the host window system: a menu bar drawn by the host above a window's client area,
// pull-downs drawn over it, check marks, greyed items and nested pull-downs. Choosing an item
// posts WM_COMMAND (wParam: code 0 in the high half, the item's identifier in the low half;
// lParam 0) to the window that owns the bar.
#pragma once

#include <cstdint>

#include "platform/HostTypes.h"

namespace Host {

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// MF_STRING: idOrPopup is the command identifier; MF_POPUP: it is the pull-down's HMENU.
// "&" marks the mnemonic letter ("&&" is a plain "&"). MF_GRAYED / MF_CHECKED may be added.
bool AppendMenuW(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const WCHAR* text);
// Item by command identifier (searched in nested pull-downs too) or MF_BYPOSITION.
// Returns the previous check state (MF_CHECKED or MF_UNCHECKED), or -1 (0xFFFFFFFF) when the
// item does not exist.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// MF_GRAYED / MF_DISABLED / MF_ENABLED; returns the previous state, -1 when not found.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP with the item count in the
// high byte, MF_SEPARATOR; MF_HILITE only while it is highlighted in an open menu), or
// 0xFFFFFFFF when it does not exist.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, WCHAR* buffer, int maxCount, UINT flags);
bool IsMenu(HMENU menu);
// Destroys the menu and its pull-downs; a menu attached to a window goes when the window does.
bool DestroyMenu(HMENU menu);

// Attaches a menu bar (null detaches it). The client area keeps its size; the window grows by
// the bar.
bool SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
bool DrawMenuBar(HWND window);

}  // namespace Host
