/*
 * Does the window work shared by the controls: CreateControlWindow makes the window and puts
 * WindowProcedure in place of its class procedure, and FinishControl, called after it, adds the
 * tooltip and font.
 */
#include "toolkit/Child.h"

#include "toolkit/FontSpec.h"
#include "toolkit/Registry.h"
#include "toolkit/WindowProcedure.h"

namespace VeskUtility {

void Child::CreateControlWindow(const char16_t* className, Host::DWORD style, Host::DWORD exStyle) {
    idCounter = idCounter + 1;
    id = idCounter;
    // parent is dereferenced only if it is registered; otherwise the window is requested without a
    // parent.
    Host::HWND parentWindow = IsRegistered(parent) ? parent->WindowHandle() : nullptr;
    Host::HWND window =
        Host::CreateWindowExW(exStyle, className, text.c_str(), style, x, y, width, height, parentWindow,
                              reinterpret_cast<Host::HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (window == nullptr) {
        Host::GetLastError();  // nothing is reported
    } else {
        handle = window;
        // SetWindowLongPtrW returns the procedure it replaces, which is kept in previousProc.
        previousProc = reinterpret_cast<Host::WNDPROC>(
            Host::SetWindowLongPtrW(window, Host::GWLP_WNDPROC, reinterpret_cast<Host::LONG_PTR>(&WindowProcedure)));
    }
    created = true;
}

void Child::FinishControl() {
    CreateTooltip();
    if (font != nullptr && handle != nullptr) {
        Host::SendMessageW(handle, Host::WM_SETFONT, reinterpret_cast<Host::WPARAM>(font->GetFont()), 1);
    }
}

}  // namespace VeskUtility
