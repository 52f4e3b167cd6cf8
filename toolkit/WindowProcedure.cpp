/*
 * Routes window messages to the element that owns the window and then passes them on to the
 * control's previous procedure or the system default. A case that breaks ends in
 * DefaultProcessing; a case that returns answers the message itself and suppresses the default.
 * Menu commands, timers and owner-drawn buttons are looked up by identifier instead, because their
 * messages arrive at another window. activeForm and mouseTracking carry state from one message to
 * the next.
 */
#include "toolkit/WindowProcedure.h"

#include "platform/window/Window.h"
#include "toolkit/Button.h"
#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"
#include "toolkit/Form.h"
#include "toolkit/Registry.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"

namespace VeskUtility {

Form* activeForm = nullptr;
bool mouseTracking = false;

namespace {

Host::HCURSOR waitCursorHandle = nullptr;
Host::HCURSOR handCursorHandle = nullptr;

// Runs on each message but loads a cursor just while its handle is null, so a failed load is tried
// again with the next message.
void LoadCursors() {
    if (waitCursorHandle == nullptr) waitCursorHandle = Host::LoadCursorW(nullptr, Host::IDC_WAIT);
    if (handCursorHandle == nullptr) handCursorHandle = Host::LoadCursorW(nullptr, Host::IDC_HAND);
}

Host::LRESULT DefaultProcessing(Host::WNDPROC previousProc, Host::HWND window, Host::UINT message, Host::WPARAM wParam,
                                Host::LPARAM lParam) {
    // A control whose procedure was replaced needs its old one for its built-in behaviour; a
    // window without one gets the system default.
    if (previousProc != nullptr) {
        return Host::CallWindowProcW(previousProc, window, message, wParam, lParam);
    }
    return Host::DefWindowProcW(window, message, wParam, lParam);
}

void Activation(Form* form) {
    // The foreground window decides between gaining and losing activation; the message's own
    // parameters are not consulted.
    if (Host::GetForegroundWindow() == form->handle) {
        // The previous form gives up its hot keys before the new one registers, so a combination
        // used by both is free by then. When activeForm is this same form, it is deactivated and
        // activated again.
        if (activeForm != nullptr) {
            activeForm->UnregisterHotKeys();
            activeForm->Deactivated();
        }
        form->RegisterHotKeys();
        form->Activated();
        activeForm = form;
        Form* modal = form->modalForm;
        if (modal != nullptr && IsRegistered(modal) && modal->created && form->handle != nullptr) {
            Host::SetWindowPos(modal->handle, form->handle, 0, 0, 0, 0, Host::SWP_NOSIZE | Host::SWP_NOMOVE);
        }
    } else {
        form->UnregisterHotKeys();
        form->Deactivated();
    }
}

void TabTraversal(GUIElement* element, Host::HWND window) {
    // The search for the next tab stop runs among the children of container: the parent's window
    // for a control, the window itself for a form.
    Host::HWND container = window;
    if (dynamic_cast<Child*>(element) != nullptr && IsRegistered(element->parent)) {
        container = element->parent->WindowHandle();
    }
    // The top bit of the 16-bit key state means that the key is down. A held key may read as -127,
    // which is 0xFF81 and passes the mask; a bare toggle bit, 0x0001, does not.
    bool previous = (static_cast<unsigned short>(Host::GetKeyState(Host::VK_SHIFT)) & 0x8000u) != 0;
    Host::HWND next = Host::GetNextDlgTabItem(container, window, previous ? 1 : 0);
    if (next == nullptr || !Host::IsWindow(next)) return;
    GUIElement* target = FindByHandle(next);
    if (target != nullptr) target->SetFocus();
}

// A null lParam marks a menu or accelerator, otherwise it is the window of the notifying control.
// For menus the low word of wParam is the item's identifier: 0x00000007 selects item 7, while
// 0x00010007 has code 1 and is dropped as an accelerator.
void Command(Host::WPARAM wParam, Host::LPARAM lParam) {
    int code = Host::HIWORD(wParam);
    int identifier = Host::LOWORD(wParam);
    auto source = reinterpret_cast<Host::HWND>(lParam);
    if (source == nullptr) {
        if (code != 0) return;  // accelerators: nothing
        SubMenu* item = FindMenuItem(identifier);
        if (item == nullptr) return;
        if (item->checkable) {
            // The state is read back from the menu, flipped and written again before the handler
            // runs, so onCommand already sees the new value in checked.
            bool wasChecked = item->IsChecked();
            item->checked = !wasChecked;
            if (item->created) item->ApplyCheck();
        }
        if (item->onCommand != nullptr) item->onCommand(item);
        return;
    }
    GUIElement* element = FindByHandle(source);
    auto* command = dynamic_cast<CommandElement*>(element);
    // The notification code is not examined here, so each kind of WM_COMMAND notification from the
    // control runs the handler.
    if (command != nullptr && command->onCommand != nullptr) command->onCommand(element);
}

void HotKey(GUIElement* element, Host::WPARAM wParam) {
    Host::HWND foreground = Host::GetForegroundWindow();
    auto* form = dynamic_cast<Form*>(element);
    if (form == nullptr) return;
    // Hot key identifiers count from 1: wParam 1 selects hotKeys[0], and 0 or size + 1 is
    // rejected.
    if (wParam < 1 || wParam > form->hotKeys.size()) return;
    // Copied, so that a handler which changes the form's list does not affect the binding in use.
    HotKeyBinding binding = form->hotKeys[wParam - 1];
    if (foreground == form->handle) {
        if (binding.handler != nullptr) binding.handler(form, binding.modifiers, binding.key);
        return;
    }
    // The key was registered by one form while another is in front; the front form's own binding
    // for the same combination runs instead, if it has one.
    auto* other = dynamic_cast<Form*>(FindByHandle(foreground));
    if (other == nullptr) return;
    for (const HotKeyBinding& candidate : other->hotKeys) {
        if (candidate.modifiers == binding.modifiers && candidate.key == binding.key) {
            if (candidate.handler != nullptr) candidate.handler(other, candidate.modifiers, candidate.key);
            // Leaving at once also keeps the loop off a list that the handler may have changed.
            return;
        }
    }
}

}  // namespace

Host::LRESULT WindowProcedure(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    GUIElement* element = FindByHandle(window);
    LoadCursors();
    // Kept now: a handler may tear the element down.
    Host::WNDPROC previousProc = element != nullptr ? element->previousProc : nullptr;

    // The coordinates are signed 16-bit halves: lParam 0x000AFFFB gives x = -5 and y = 10. They
    // mean something just for the mouse cases below.
    int mouseX = Host::GET_X_LPARAM(lParam);
    int mouseY = Host::GET_Y_LPARAM(lParam);

    switch (message) {
        case Host::WM_CREATE:
            // The creating call has not returned yet, so the form is normally found through
            // FindByHandle's fallback to the last registered element without a handle.
            if (auto* form = dynamic_cast<Form*>(element)) form->Attach(window);
            break;
        case Host::WM_DESTROY:
            if (element != nullptr) {
                if (auto* form = dynamic_cast<Form*>(element)) form->UnregisterHotKeys();
                element->Destroyed();
            }
            // Compares window handles and leaves element alone, which Destroyed may have torn
            // down.
            if (window == mainWindow) Host::PostQuitMessage(0);
            break;
        case Host::WM_MOVE:
            if (element != nullptr) element->Moved();
            break;
        case Host::WM_SIZE:
            if (element != nullptr) element->Resized();
            break;
        case Host::WM_ACTIVATE:
            if (auto* form = dynamic_cast<Form*>(element)) Activation(form);
            break;
        case Host::WM_SETFOCUS:
            if (element != nullptr) element->GotFocus();
            break;
        case Host::WM_KILLFOCUS:
            if (element != nullptr) element->LostFocus();
            break;
        case Host::WM_PAINT:
            if (element != nullptr) element->Paint();
            break;
        case Host::WM_CLOSE:
            // The default handling of WM_CLOSE destroys the window, so returning early is what
            // keeps it open.
            if (element != nullptr && !element->Closing()) return 1;
            break;
        case Host::WM_SHOWWINDOW:
            if (element != nullptr) {
                element->Shown();
                element->Resized();
            }
            break;
        case Host::WM_SETCURSOR:
            // Outside the client area the default picks the cursor, such as the resize arrows on a
            // border. Inside, hidden wins over hand and hand over wait; returning 1 stops the
            // default from setting the cursor again.
            if (element != nullptr && Host::LOWORD(static_cast<std::uintptr_t>(lParam)) == Host::HTCLIENT) {
                if (element->hiddenCursor) {
                    Host::SetCursor(nullptr);
                    return 1;
                }
                if (element->IsHandCursor()) {
                    Host::SetCursor(handCursorHandle);
                    return 1;
                }
                if (element->IsWaitCursor()) {
                    Host::SetCursor(waitCursorHandle);
                    return 1;
                }
            }
            break;
        case Host::WM_DRAWITEM: {
            // This message goes to the button's parent, so the button is found by the identifier
            // in wParam.
            auto* button = dynamic_cast<Button*>(FindById(static_cast<int>(wParam)));
            const auto* record = reinterpret_cast<const Host::DRAWITEMSTRUCT*>(lParam);
            if (button != nullptr && record != nullptr && record->CtlType == Host::ODT_BUTTON) {
                button->DrawItem(*record);
                return 1;
            }
            break;
        }
        case Host::WM_KEYDOWN:
            if (element != nullptr) {
                if (wParam == static_cast<Host::WPARAM>(Host::VK_TAB)) TabTraversal(element, window);
                element->KeyDown(static_cast<int>(wParam));
            }
            break;
        case Host::WM_KEYUP:
            if (element != nullptr) element->KeyUp(static_cast<int>(wParam));
            break;
        case Host::WM_CHAR:
            // A KeyPress that returns false swallows the character before the control's own
            // procedure can insert it.
            if (element != nullptr && !element->KeyPress(static_cast<int>(wParam))) return 1;
            break;
        case Host::WM_COMMAND: Command(wParam, lParam); break;
        case Host::WM_ENTERMENULOOP:
            if (element != nullptr) element->MenuLoop(true, false);
            break;
        case Host::WM_EXITMENULOOP:
            if (element != nullptr) {
                // A chosen item's command is already waiting in the queue.
                Host::MSG pending{};
                // PM_NOREMOVE leaves the command in the queue, so it still arrives at Command
                // afterwards.
                const bool chosen =
                    Host::PeekMessageW(&pending, window, Host::WM_COMMAND, Host::WM_COMMAND, Host::PM_NOREMOVE);
                element->MenuLoop(false, chosen);
            }
            break;
        case Host::WM_TIMER: {
            // The window here is the timer's parent; wParam carries the identifier that
            // Timer::Start passed to SetTimer.
            GUIElement* named = FindById(static_cast<int>(wParam));
            Timer* timer = named != nullptr ? named->AsTimer() : nullptr;
            if (timer != nullptr && timer->onTick != nullptr) timer->onTick(timer);
            break;
        }
        case Host::WM_CTLCOLOREDIT:
        case Host::WM_CTLCOLORBTN:
        case Host::WM_CTLCOLORSTATIC:
            if (element != nullptr) {
                Host::HBRUSH brush = element->ControlColour(reinterpret_cast<Host::HDC>(wParam));
                if (brush != nullptr) return reinterpret_cast<Host::LRESULT>(brush);
            }
            break;
        case Host::WM_MOUSEMOVE:
            if (element != nullptr) {
                element->MouseMove(mouseX, mouseY);
                // One request serves until the pointer leaves. A hover keeps the flag set, so no
                // new request follows it, while a failed request leaves the flag false and is
                // repeated on the next move.
                if (!mouseTracking) {
                    Host::TRACKMOUSEEVENT track{};
                    track.cbSize = sizeof(Host::TRACKMOUSEEVENT);
                    track.dwFlags = Host::TME_HOVER | Host::TME_LEAVE;
                    track.hwndTrack = element->handle;
                    track.dwHoverTime = Host::HOVER_DEFAULT;
                    mouseTracking = Host::TrackMouseEvent(&track);
                }
            }
            break;
        case Host::WM_LBUTTONDOWN:
            if (element != nullptr) element->LButtonDown(mouseX, mouseY);
            break;
        case Host::WM_LBUTTONUP:
            if (element != nullptr) element->LButtonUp(mouseX, mouseY);
            break;
        case Host::WM_LBUTTONDBLCLK:
            if (element != nullptr) element->LButtonDoubleClick(mouseX, mouseY);
            break;
        case Host::WM_RBUTTONDOWN:
            if (element != nullptr) element->RButtonDown(mouseX, mouseY);
            break;
        case Host::WM_RBUTTONUP:
            if (element != nullptr) element->RButtonUp(mouseX, mouseY);
            break;
        case Host::WM_RBUTTONDBLCLK:
            if (element != nullptr) element->RButtonDoubleClick(mouseX, mouseY);
            break;
        case Host::WM_MOUSEHOVER:
            if (element != nullptr) element->MouseHover();
            break;
        case Host::WM_MOUSELEAVE:
            mouseTracking = false;
            if (element != nullptr) element->MouseLeave();
            break;
        case Host::WM_HOTKEY: HotKey(element, wParam); break;
        default: break;
    }
    // Uses the procedure saved at the top, because element may no longer exist.
    return DefaultProcessing(previousProc, window, message, wParam, lParam);
}

}  // namespace VeskUtility
