#include "toolkit/Registry.h"

#include <algorithm>

#include "toolkit/GUIElement.h"
#include "toolkit/SubMenu.h"
#include "toolkit/WindowProcedure.h"

namespace VeskUtility {

std::vector<GUIElement*> elementRegistry;
std::vector<std::unique_ptr<GUIElement>> disposalList;
int idCounter = 0;
Host::HWND mainWindow = nullptr;

GUIElement* FindByHandle(Host::HWND window) {
    if (window == nullptr) return nullptr;
    // Menu handles are no windows, whatever their value.
    for (GUIElement* element : elementRegistry) {
        if (!element->holdsMenu && element->handle == window) return element;
    }
    // A form whose window is being created gets its first messages before its handle. A
    // menu item never gets a window, so it is never that element.
    if (!elementRegistry.empty()) {
        GUIElement* last = elementRegistry.back();
        if (last->handle == nullptr && !last->holdsMenu) return last;
    }
    return nullptr;
}

GUIElement* FindById(int id) {
    for (GUIElement* element : elementRegistry) {
        if (element->id == id) return element;
    }
    return nullptr;
}

SubMenu* FindMenuItem(int id) {
    for (GUIElement* element : elementRegistry) {
        auto* item = dynamic_cast<SubMenu*>(element);
        if (item != nullptr && item->id == id) return item;
    }
    return nullptr;
}

bool IsRegistered(const GUIElement* element) {
    if (element == nullptr) return false;
    return std::find(elementRegistry.begin(), elementRegistry.end(), element) != elementRegistry.end();
}

void ResetElementState() {
    // Teardown may hand further elements over; take them too.
    while (!disposalList.empty()) {
        std::vector<std::unique_ptr<GUIElement>> pending = std::move(disposalList);
        disposalList.clear();
        pending.clear();
    }
    idCounter = 0;
    mainWindow = nullptr;
    activeForm = nullptr;
    mouseTracking = false;
}

}  // namespace VeskUtility
