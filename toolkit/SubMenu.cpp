/*
 * Keeps a menu entry as an object that can exist before its platform menu does. Construction
 * numbers the entry and hangs it on its parent; Create appends it to the menu that Container finds
 * and recurses into nested entries. The setters store their flag first and reach for the platform
 * only once created is set, so Create has to apply the stored state itself.
 */
#include "toolkit/SubMenu.h"

#include <algorithm>

#include "assets/TextUtil.h"
#include "toolkit/Menu.h"
#include "toolkit/Registry.h"

namespace VeskUtility {

namespace {

// A null parent, or one that is neither a Menu nor a SubMenu, fails both casts and leaves the item
// in no list.
void AppendTo(GUIElement* parentMenu, SubMenu* item) {
    if (auto* menu = dynamic_cast<Menu*>(parentMenu)) {
        menu->items.push_back(item);
        if (menu->created) item->Create();
    } else if (auto* owner = dynamic_cast<SubMenu*>(parentMenu)) {
        owner->items.push_back(item);
        if (owner->created) item->Create();
    }
}

void RemoveFrom(std::vector<SubMenu*>& items, SubMenu* item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

SubMenu::SubMenu(GUIElement* parentMenu, const std::string& caption) {
    parent = parentMenu;
    text = ToWide(caption);
    kind = "submenu";
    holdsMenu = true;
    idCounter = idCounter + 1;
    id = idCounter;
    AppendTo(parentMenu, this);
}

SubMenu::~SubMenu() {
    // The registry is asked before the cast, because a parent destroyed earlier leaves a pointer
    // that must not be dereferenced.
    if (IsRegistered(parent)) {
        if (auto* menu = dynamic_cast<Menu*>(parent)) {
            RemoveFrom(menu->items, this);
        } else if (auto* owner = dynamic_cast<SubMenu*>(parent)) {
            RemoveFrom(owner->items, this);
        }
    }
    for (SubMenu* item : items) {
        // With parent null, the item's later destructor and Container calls stop at IsRegistered.
        if (IsRegistered(item) && item->parent == this) item->parent = nullptr;
    }
}

Host::HMENU SubMenu::Container() const {
    if (!IsRegistered(parent)) return nullptr;
    if (auto* menu = dynamic_cast<const Menu*>(parent)) return menu->menuHandle;
    if (auto* owner = dynamic_cast<const SubMenu*>(parent)) return owner->popupHandle;
    return nullptr;
}

void SubMenu::SetCheckable(bool on) {
    checkable = on;
    if (created) ApplyCheck();
}

void SubMenu::SetChecked(bool on) {
    checked = on;
    if (created) ApplyCheck();
}

void SubMenu::ApplyCheck() {
    Host::HMENU container = Container();
    if (container == nullptr) return;
    // A checked item that is not checkable shows no mark but keeps checked, so the mark returns
    // with SetCheckable(true).
    Host::CheckMenuItem(container, static_cast<Host::UINT>(id),
                        Host::MF_BYCOMMAND | (checked && checkable ? Host::MF_CHECKED : Host::MF_UNCHECKED));
}

bool SubMenu::IsChecked() {
    Host::HMENU container = Container();
    if (!created || container == nullptr) return checked;
    checked = Host::GetMenuState(container, static_cast<Host::UINT>(id), Host::MF_BYCOMMAND) == Host::MF_CHECKED;
    return checked;
}

void SubMenu::SetEnabled(bool enable) {
    enabled = enable;
    if (!created) return;
    Host::HMENU container = Container();
    if (container == nullptr) return;
    Host::EnableMenuItem(container, static_cast<Host::UINT>(id),
                         Host::MF_BYCOMMAND | (enable ? Host::MF_ENABLED : Host::MF_GRAYED));
}

void SubMenu::Create() {
    if (created) return;
    Host::HMENU container = Container();
    if (container == nullptr) return;
    if (items.empty()) {
        Host::AppendMenuW(container, Host::MF_STRING, static_cast<std::uintptr_t>(id),
                          text.empty() ? nullptr : text.c_str());
        if (checkable) {
            Host::CheckMenuItem(container, static_cast<Host::UINT>(id),
                                Host::MF_BYCOMMAND | (checked ? Host::MF_CHECKED : Host::MF_UNCHECKED));
        }
    } else {
        popupHandle = Host::CreatePopupMenu();
        // Set first so that the nested items find their container.
        handle = reinterpret_cast<Host::HWND>(popupHandle);
        for (SubMenu* item : items) {
            if (IsRegistered(item)) item->Create();
        }
        Host::AppendMenuW(container, Host::MF_POPUP, reinterpret_cast<std::uintptr_t>(popupHandle), text.c_str());
    }
    created = true;
    // A plain item ends up with a null handle; FindByHandle skips elements with holdsMenu, so it
    // is not mistaken for a window being created.
    handle = reinterpret_cast<Host::HWND>(popupHandle);
    // Has to follow created = true, since SetEnabled otherwise just stores the flag and returns.
    if (!enabled) SetEnabled(false);
}

}  // namespace VeskUtility
