// Base of every window element: holds the description of its window before the window
// exists, creates it on demand and forwards later changes to it. Window messages arrive
// through WindowProcedure, which calls the virtual operations below; each of them raises
// an optional event handler stored as a plain function pointer.
#pragma once

#include <string>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/window/Window.h"

namespace VeskUtility {

class GUIElement;
class FontSpec;
class Timer;

using CreatedHandler = void (*)(GUIElement* element, Host::HWND window);
using MouseButtonHandler = int (*)(GUIElement* element, Host::HWND window, int x, int y);
using KeyHandler = int (*)(GUIElement* element, int key);
using CharHandler = bool (*)(GUIElement* element, int character);  // false swallows it
using EventHandler = int (*)(GUIElement* element);
using ClosingHandler = bool (*)(GUIElement* element);  // false keeps the window open
using LostFocusHandler = void (*)(GUIElement* element);
using MouseMoveHandler = int (*)(GUIElement* element, int x, int y);

class GUIElement {
public:
    // Registers the element at the end of elementRegistry.
    explicit GUIElement(Host::HINSTANCE instance);
    // Leaves elementRegistry.
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    // Virtual operations, in their fixed order (0 to 36).
    virtual void SetSize(int newWidth, int newHeight);
    virtual void SetBackColour(Host::COLORREF colour);
    virtual void SetEnabled(bool enable);
    virtual void SetText(const std::u16string& newText);
    virtual void SetText(const std::string& newText);
    virtual int LButtonUp(int mouseX, int mouseY);
    virtual int LButtonDown(int mouseX, int mouseY);
    virtual int LButtonDoubleClick(int mouseX, int mouseY);
    virtual int RButtonUp(int mouseX, int mouseY);
    virtual int RButtonDown(int mouseX, int mouseY);
    virtual int RButtonDoubleClick(int mouseX, int mouseY);
    virtual int KeyUp(int key);
    virtual int KeyDown(int key);
    virtual bool KeyPress(int character);
    virtual int MouseMove(int mouseX, int mouseY);
    virtual int MouseHover();
    virtual int MouseLeave();
    virtual void SetFocus();
    virtual int Moved();
    virtual int Resized();
    virtual int Paint();
    virtual Host::HBRUSH ControlColour(Host::HDC dc);
    virtual bool Closing();
    virtual int Destroyed();
    virtual int GotFocus();
    virtual void LostFocus();
    virtual int Activated();
    virtual int Deactivated();
    virtual void Attach(Host::HWND window);
    virtual void Refresh();
    virtual bool IsWaitCursor();
    virtual bool IsHandCursor();
    virtual void SetWaitCursor(bool on);
    virtual void SetHandCursor(bool on);
    virtual void Shown();
    virtual void ListNotify(int code, std::vector<std::vector<std::u16string>> lists);
    // The window's menu starts being driven (entering) or lets go; chosen: an item was chosen.
    virtual void MenuLoop(bool entering, bool chosen);
    virtual void Create() = 0;
    // The element as a timer, or null: what a WM_TIMER's identifier names, without a cast.
    virtual Timer* AsTimer() { return nullptr; }

    void SetLocation(int newX, int newY);
    // Window position (parent client coordinates for a child); also stored in x, y.
    Host::POINT GetPosition();
    int GetClientWidth();
    // Text read back from the window when there is one.
    std::u16string GetText();
    std::string GetTextNarrow();
    void CreateTooltip();
    void UpdateTooltip();
    // The element's window; none for menu elements, whose handle is a menu.
    Host::HWND WindowHandle() const { return holdsMenu ? nullptr : handle; }

    bool waitCursor = false;
    bool handCursor = false;
    bool hiddenCursor = false;  // no pointer over the element's window; wins over the others
    Host::HWND tooltipWindow = nullptr;
    // The element's window; for menu elements their menu handle, stored as a window handle.
    Host::HWND handle = nullptr;
    Host::HINSTANCE instance = nullptr;
    Host::WNDCLASSW windowClass{};
    FontSpec* font = nullptr;
    int width = 100;
    int height = 50;
    int x = 100;
    int y = 100;
    bool created = false;
    Host::COLORREF backColour = 0xFFFFFFFF;
    std::u16string text;
    std::u16string textAtFocus;
    bool backPainted = false;
    bool enabled = true;
    int id = 0;
    std::string kind;
    std::string tooltip;
    GUIElement* parent = nullptr;
    Host::WNDPROC previousProc = nullptr;

    CreatedHandler onCreated = nullptr;
    MouseButtonHandler onLButtonUp = nullptr;
    MouseButtonHandler onLButtonDown = nullptr;
    MouseButtonHandler onLButtonDoubleClick = nullptr;
    MouseButtonHandler onRButtonUp = nullptr;
    MouseButtonHandler onRButtonDown = nullptr;
    MouseButtonHandler onRButtonDoubleClick = nullptr;
    KeyHandler onKeyUp = nullptr;
    KeyHandler onKeyDown = nullptr;
    CharHandler onChar = nullptr;
    EventHandler onMoved = nullptr;
    EventHandler onResized = nullptr;
    EventHandler onPaint = nullptr;
    ClosingHandler onClosing = nullptr;
    EventHandler onDestroyed = nullptr;
    EventHandler onGotFocus = nullptr;
    LostFocusHandler onLostFocus = nullptr;
    EventHandler onActivated = nullptr;
    EventHandler onDeactivated = nullptr;
    EventHandler onTextChanged = nullptr;
    MouseMoveHandler onMouseMove = nullptr;
    EventHandler onMouseHover = nullptr;
    EventHandler onMouseLeave = nullptr;

    bool createdFired = false;
    // Set by the menu elements: handle is a menu handle, never a window.
    bool holdsMenu = false;
};

}  // namespace VeskUtility
