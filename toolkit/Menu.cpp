#include "toolkit/Menu.h"

#include <algorithm>

#include "assets/TextUtil.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Registry.h"
#include "toolkit/SubMenu.h"

namespace VeskUtility {

Menu::Menu(const std::string& caption, MenuBar* bar) {
    text = ToWide(caption);
    parent = bar;
    kind = "menu";
    holdsMenu = true;
    if (bar != nullptr) {
        bar->menus.push_back(this);
        if (bar->created) Create();
    }
}

Menu::~Menu() {
    // Leave the bar's list (when the bar is still there) and free the items of their parent.
    auto* bar = dynamic_cast<MenuBar*>(parent);
    if (bar != nullptr && IsRegistered(bar)) {
        bar->menus.erase(std::remove(bar->menus.begin(), bar->menus.end(), this), bar->menus.end());
    }
    for (SubMenu* item : items) {
        if (IsRegistered(item) && item->parent == this) item->parent = nullptr;
    }
}

void Menu::Create() {
    if (created) return;
    auto* bar = dynamic_cast<MenuBar*>(parent);
    if (bar == nullptr || bar->menuHandle == nullptr) return;
    menuHandle = Host::CreateMenu();
    // Set first so that the items find their container.
    handle = reinterpret_cast<Host::HWND>(menuHandle);
    for (SubMenu* item : items) {
        if (IsRegistered(item)) item->Create();
    }
    Host::AppendMenuW(bar->menuHandle, Host::MF_POPUP, reinterpret_cast<std::uintptr_t>(menuHandle), text.c_str());
    created = true;
}

}  // namespace VeskUtility
