// A top-level window with its own registered window class.
#pragma once

#include <string>
#include <vector>

#include "toolkit/GUIElement.h"

namespace VeskUtility {

class Form;

using HotKeyHandler = void (*)(Form* form, int modifiers, int key);

struct HotKeyBinding {
    int modifiers = 0;  // as for RegisterHotKey
    int key = 0;        // virtual-key code
    HotKeyHandler handler = nullptr;
};

class Form : public GUIElement {
public:
    // Selects the dialog constructor: a tool window with dialog keyboard handling.
    struct Dialog {};

    explicit Form(Host::HINSTANCE instance);
    Form(Host::HINSTANCE instance, Dialog);
    // Closes and destroys a window that still exists.
    ~Form() override;

    void Create() override;
    virtual void ReservedHook();
    // Called by the message loop before a form of the disposal list is torn down.
    virtual void BeforeDispose();

    void SetIcon(int resourceId);
    // Makes the client area 800 x 640 whatever the frame, caption and menu bar take.
    void FitClientArea();
    void RegisterHotKeys();
    void UnregisterHotKeys();

    Form* modalForm = nullptr;
    bool topmost = true;
    bool minimizeBox = true;
    bool maximizeBox = true;
    bool toolWindow = false;
    std::vector<HotKeyBinding> hotKeys;
    Host::HICON icon = nullptr;
    int iconId = 0;

private:
    std::u16string className;           // the name windowClass points to
    Host::HBRUSH classBrush = nullptr;  // solid background of the window class, if any
};

}  // namespace VeskUtility
