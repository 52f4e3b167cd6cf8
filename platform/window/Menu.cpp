// Menu handles and their items.
#include <algorithm>
#include <map>

#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// Holds the menus in one static table and gives out opaque handles, which FindMenu turns back into
// data on each call. Functions that read or change an item check the handle with CheckedMenu and
// mostly reach the item through Locate. Edits to items end in MarkChanged so that bars get
// redrawn. SetMenu and DestroyMenu maintain a two-way link, the window's menu and the menu's
// window, and both close an open menu before they change that link.
struct MenuTable {
    std::map<HMENU, MenuData> menus;
    // Handles are plain numbers, not addresses: the first menu gets 0x20000, the second 0x20010.
    // The counter only grows, even across MenuResetAll, so a stale handle never comes to mean a
    // newer menu.
    std::uintptr_t next = 0x20000;
};

MenuTable& M() {
    static MenuTable table;
    return table;
}

HMENU NewMenu(bool bar) {
    MenuTable& t = M();
    HMENU h = reinterpret_cast<HMENU>(t.next);
    t.next += 0x10;
    MenuData d;
    d.bar = bar;
    t.menus.emplace(h, std::move(d));
    return h;
}

// FindMenu plus the error code, for calls that must report a bad handle. The pointer stays good
// while other menus come and go, because std::map does not move its entries.
MenuData* CheckedMenu(HMENU menu) {
    MenuData* d = FindMenu(menu);
    if (d == nullptr) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return d;
}

// The item by command (searched depth first through pull-downs) or by position.
MenuItem* Locate(HMENU menu, UINT item, UINT flags, int depth = 0) {
    // The depth limit ends the search when menus contain each other in a loop; AppendMenuW refuses
    // only a menu put directly into itself.
    MenuData* d = FindMenu(menu);
    if (d == nullptr || depth > 16) return nullptr;
    // A position counts in this menu alone, and separators and pull-downs count too, so nothing
    // nested is searched.
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= d->items.size()) return nullptr;
        return &d->items[item];
    }
    // This menu's own commands are tried before its pull-downs, so with a duplicate identifier the
    // outer item wins. Pull-downs and separators are skipped here and can be reached by position
    // only.
    for (MenuItem& i : d->items) {
        if ((i.flags & MF_POPUP) == 0 && (i.flags & MF_SEPARATOR) == 0 && i.id == item) return &i;
    }
    for (MenuItem& i : d->items) {
        if ((i.flags & MF_POPUP) != 0) {
            if (MenuItem* found = Locate(i.popup, item, flags, depth + 1)) return found;
        }
    }
    return nullptr;
}

// Position of an item inside its own menu, for the highlight.
bool PositionOf(HMENU menu, const MenuItem* item, HMENU* owner, int* position, int depth = 0) {
    MenuData* d = FindMenu(menu);
    if (d == nullptr || depth > 16) return false;
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        // Compares addresses, not identifiers, so a duplicate identifier elsewhere cannot match.
        // The pointer must come from Locate with no append in between, since growing the vector
        // moves its items.
        if (&d->items[i] == item) {
            *owner = menu;
            *position = static_cast<int>(i);
            return true;
        }
        if ((d->items[i].flags & MF_POPUP) != 0 && PositionOf(d->items[i].popup, item, owner, position, depth + 1)) {
            return true;
        }
    }
    return false;
}

// A pull-down has no link back to the bar it hangs under, so each window that has a menu is
// marked.
void MarkChanged() {
    for (auto& [h, w] : System().windows) {
        if (w->menu != nullptr) w->barDirty = true;
    }
}

}  // namespace

MenuData* FindMenu(HMENU menu) {
    if (menu == nullptr) return nullptr;
    auto& menus = M().menus;
    auto it = menus.find(menu);
    return it == menus.end() ? nullptr : &it->second;
}

// The session is dropped before the menus it refers to. MenuReset sends no message, so no window
// procedure runs in the middle of this.
void MenuResetAll() {
    MenuReset();
    M().menus.clear();
}

}  // namespace detail

using namespace detail;

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }

bool AppendMenuW(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const WCHAR* text) {
    MenuData* d = CheckedMenu(menu);
    if (d == nullptr) return false;
    MenuItem item;
    // Only these flags are stored; a position flag or a highlight flag passed in is dropped.
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if ((flags & MF_POPUP) != 0) {
        HMENU popup = reinterpret_cast<HMENU>(idOrPopup);
        if (popup == menu || FindMenu(popup) == nullptr) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        item.popup = popup;
    } else {
        item.id = idOrPopup;
    }
    if ((flags & MF_SEPARATOR) == 0) {
        while (text != nullptr && *text != 0) item.text.push_back(*text++);
    }
    d = FindMenu(menu);
    d->items.push_back(std::move(item));
    MarkChanged();
    return true;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    if (CheckedMenu(menu) == nullptr) return 0xFFFFFFFF;
    MenuItem* i = Locate(menu, item, flags);
    if (i == nullptr) return 0xFFFFFFFF;
    // Read before the change, because the caller gets the old state back.
    DWORD previous = i->flags & MF_CHECKED;
    if ((flags & MF_CHECKED) != 0)
        i->flags |= MF_CHECKED;
    else
        i->flags &= ~MF_CHECKED;
    MarkChanged();
    return previous;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    if (CheckedMenu(menu) == nullptr) return -1;
    MenuItem* i = Locate(menu, item, flags);
    if (i == nullptr) return -1;
    int previous = static_cast<int>(i->flags & (MF_GRAYED | MF_DISABLED));
    // Both bits are cleared first, so MF_ENABLED, which is 0, enables the item simply by adding
    // nothing back.
    i->flags &= ~(MF_GRAYED | MF_DISABLED);
    i->flags |= flags & (MF_GRAYED | MF_DISABLED);
    MarkChanged();
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    if (CheckedMenu(menu) == nullptr) return 0xFFFFFFFF;
    MenuItem* i = Locate(menu, item, flags);
    if (i == nullptr) return 0xFFFFFFFF;
    UINT state = i->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    HMENU owner = nullptr;
    int position = -1;
    // Locate may have found the item in a nested pull-down, while the highlight is kept by menu
    // and position, so the owning menu has to be looked up first.
    if (PositionOf(menu, i, &owner, &position)) state |= MenuHighlightFlag(owner, position);
    if ((i->flags & MF_POPUP) != 0) {
        MenuData* sub = FindMenu(i->popup);
        // Capped at 255 to fit the eight bits above the low byte. A plain pull-down with 3 items
        // gives 0x0300 | 0x0010 = 0x0310.
        UINT count = sub != nullptr ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 255)) : 0;
        state |= count << 8;
    }
    return state;
}

int GetMenuItemCount(HMENU menu) {
    MenuData* d = CheckedMenu(menu);
    return d == nullptr ? -1 : static_cast<int>(d->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuData* d = CheckedMenu(menu);
    if (d == nullptr || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return 0xFFFFFFFF;
    const MenuItem& i = d->items[static_cast<std::size_t>(position)];
    if ((i.flags & MF_POPUP) != 0) return 0xFFFFFFFF;
    return static_cast<UINT>(i.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuData* d = CheckedMenu(menu);
    if (d == nullptr || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return nullptr;
    return d->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuStringW(HMENU menu, UINT item, WCHAR* buffer, int maxCount, UINT flags) {
    if (CheckedMenu(menu) == nullptr) return 0;
    MenuItem* i = Locate(menu, item, flags);
    if (i == nullptr) return 0;
    // Without a usable buffer the full length comes back, not counting the terminator, so a caller
    // can size its buffer first.
    if (buffer == nullptr || maxCount <= 0) return static_cast<int>(i->text.size());
    // One place is kept for the terminator: with maxCount 5, "Open file" is cut to "Open" and 4 is
    // returned.
    int n = std::min<int>(static_cast<int>(i->text.size()), maxCount - 1);
    std::copy_n(i->text.begin(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Uses FindMenu, not CheckedMenu, so asking about a bad handle leaves the last error alone.
bool IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

bool DestroyMenu(HMENU menu) {
    MenuData* d = CheckedMenu(menu);
    if (d == nullptr) return false;
    // Collected now because the item list disappears with the erase below.
    std::vector<HMENU> popups;
    for (const MenuItem& i : d->items) {
        if (i.popup != nullptr) popups.push_back(i.popup);
    }
    // Closes whichever menu is open, even an unrelated one, so that no open level keeps showing a
    // destroyed menu.
    if (MenuOwner() != nullptr) MenuCloseAll();
    if (d->window != nullptr) {
        if (Window* w = Find(d->window)) {
            if (w->menu == menu) {
                w->menu = nullptr;
                SyncDisplayBounds(w);
                w->presentAll = true;
            }
        }
    }
    // Erased before the recursion, so menus that contain each other do not recurse forever. The
    // FindMenu test below also skips a pull-down that was listed twice and is already gone.
    M().menus.erase(menu);
    for (HMENU p : popups) {
        if (FindMenu(p) != nullptr) DestroyMenu(p);
    }
    return true;
}

bool SetMenu(HWND window, HMENU menu) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    if (w->IsChild()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (menu != nullptr && CheckedMenu(menu) == nullptr) return false;
    // Closed while the old bar is still attached, because the session refers to entries of that
    // bar by index.
    if (MenuOwner() == window) MenuCloseAll();
    if (w->menu != nullptr) {
        // The old bar is released but not destroyed; its handle can be attached again.
        if (MenuData* old = FindMenu(w->menu)) old->window = nullptr;
    }
    w->menu = menu;
    if (MenuData* d = FindMenu(menu)) {
        // A bar belongs to one window at a time.
        if (d->window != nullptr && d->window != window) {
            if (Window* other = Find(d->window)) {
                other->menu = nullptr;
                SyncDisplayBounds(other);
                other->presentAll = true;
            }
        }
        d->window = window;
    }
    // Set for a detach as well, since the frame changes height either way.
    w->barDirty = true;
    w->presentAll = true;
    SyncDisplayBounds(w);
    return true;
}

HMENU GetMenu(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr || w->IsChild()) return nullptr;
    return w->menu;
}

bool DrawMenuBar(HWND window) {
    Window* w = Checked(window);
    if (w == nullptr) return false;
    // Only marks the bar; nothing is painted during this call.
    w->barDirty = true;
    return true;
}

}  // namespace Host
