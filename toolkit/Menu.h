// A pull-down menu in a menu bar.
#pragma once

#include <string>
#include <vector>

#include "platform/window/Menu.h"
#include "toolkit/Child.h"

namespace VeskUtility {

class MenuBar;
class SubMenu;

class Menu : public Child {
public:
    // Appends itself to the bar; created at once when the bar already is.
    Menu(const std::string& caption, MenuBar* bar);
    ~Menu() override;

    void Create() override;

    std::vector<SubMenu*> items;  // creation order only, not owned
    Host::HMENU menuHandle = nullptr;
};

}  // namespace VeskUtility
