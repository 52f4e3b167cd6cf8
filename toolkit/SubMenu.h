// An item of a pull-down menu; an item with items of its own opens a nested pull-down.
#pragma once

#include <string>
#include <vector>

#include "platform/window/Menu.h"
#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"

namespace VeskUtility {

class SubMenu : public Child, public CommandElement {
public:
    // parentMenu is a Menu or a SubMenu. Takes the next identifier, appends itself to the
    // parent's items and is created at once when the parent already is.
    SubMenu(GUIElement* parentMenu, const std::string& caption);
    ~SubMenu() override;

    void SetEnabled(bool enable) override;
    void Create() override;

    // The menu that holds this item: the parent menu or the parent item's pull-down.
    Host::HMENU Container() const;
    void SetCheckable(bool on);
    void SetChecked(bool on);
    void ApplyCheck();
    // The check state as the menu shows it; also stored in checked.
    bool IsChecked();

    std::vector<SubMenu*> items;  // creation order only, not owned
    Host::HMENU popupHandle = nullptr;
    bool checkable = false;
    bool checked = false;
};

}  // namespace VeskUtility
