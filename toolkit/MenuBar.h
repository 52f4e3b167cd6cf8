// The menu bar of a form; its pull-downs are Menu elements.
#pragma once

#include <vector>

#include "platform/window/Menu.h"
#include "toolkit/Child.h"

namespace VeskUtility {

class Menu;

class MenuBar : public Child {
public:
    explicit MenuBar(GUIElement* parentForm);
    ~MenuBar() override;

    // Builds every menu and item in list order and attaches the bar to the form's window.
    // Call once, after the whole tree is built.
    void Create() override;

    std::vector<Menu*> menus;  // creation order only, not owned
    Host::HMENU menuHandle = nullptr;
};

}  // namespace VeskUtility
