// Process-wide state of the window elements and the lookups the window procedure uses.
#pragma once

#include <memory>
#include <vector>

#include "platform/HostTypes.h"

namespace VeskUtility {

class GUIElement;
class SubMenu;

// Every live element, in order of construction.
extern std::vector<GUIElement*> elementRegistry;
// Elements handed over for teardown after the message loop has ended.
extern std::vector<std::unique_ptr<GUIElement>> disposalList;
// Last identifier handed out; identifiers are never reused.
extern int idCounter;
// The first form window ever created.
extern Host::HWND mainWindow;

// The element whose handle is the argument; while a form's window is being created (the
// last registered element has no handle yet) that element; otherwise null.
GUIElement* FindByHandle(Host::HWND window);
GUIElement* FindById(int id);
SubMenu* FindMenuItem(int id);
bool IsRegistered(const GUIElement* element);

// Back to the state at program start: tears down the disposal list and clears the
// counters, the main window, the active form and mouse tracking. Live elements stay
// registered. For tests.
void ResetElementState();

}  // namespace VeskUtility
