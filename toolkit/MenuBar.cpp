/*
 * Builds the menu tree from the top down: menuHandle must exist before the loop, because
 * Menu::Create returns without doing anything while the bar's handle is null.
 */
#include "toolkit/MenuBar.h"

#include "toolkit/Menu.h"
#include "toolkit/Registry.h"

namespace VeskUtility {

MenuBar::MenuBar(GUIElement* parentForm) {
    parent = parentForm;
    kind = "menubar";
    holdsMenu = true;
}

MenuBar::~MenuBar() {
    // The menus live on, without a parent.
    for (Menu* menu : menus) {
        if (IsRegistered(menu) && menu->parent == this) menu->parent = nullptr;
    }
}

void MenuBar::Create() {
    if (parent == nullptr || parent->handle == nullptr) return;
    menuHandle = Host::CreateMenu();
    for (Menu* menu : menus) {
        if (IsRegistered(menu)) menu->Create();
    }
    Host::SetMenu(parent->handle, menuHandle);
    created = true;
    handle = reinterpret_cast<Host::HWND>(menuHandle);
}

}  // namespace VeskUtility
