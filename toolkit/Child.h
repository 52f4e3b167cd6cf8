// Base of every element that lives inside its parent element's window or menu.
#pragma once

#include "toolkit/GUIElement.h"

namespace VeskUtility {

class Child : public GUIElement {
public:
    explicit Child(Host::HINSTANCE instance = nullptr) : GUIElement(instance) {}

protected:
    // Takes the next identifier, creates the control window inside the parent's window with
    // the element's text and geometry, routes it through WindowProcedure and marks the
    // element created (also when the window could not be made).
    void CreateControlWindow(const char16_t* className, Host::DWORD style, Host::DWORD exStyle);
    // The control steps after the class's own: tooltip, then font.
    void FinishControl();
};

}  // namespace VeskUtility
