/*
 * Translates the edit field's flags into window styles, both for a new control and for an existing
 * one. Create and ApplyStyle share ComputeStyle, so a flag changed after creation takes effect
 * when ApplyStyle is called; SetMaxLength sends its change itself.
 */
#include "toolkit/TextBox.h"

#include "assets/TextUtil.h"

namespace VeskUtility {

TextBox::TextBox(GUIElement* parentForm, const std::string& initialText) {
    parent = parentForm;
    text = ToWide(initialText);
    width = 80;
    height = 30;
    kind = "textbox";
}

Host::DWORD TextBox::ComputeStyle() const {
    Host::DWORD style = Host::WS_CHILD | Host::WS_VISIBLE | Host::WS_TABSTOP;
    if (!enabled) style |= Host::WS_DISABLED;
    if (horizontalScroll) style |= Host::WS_HSCROLL;
    if (verticalScroll) style |= Host::WS_VSCROLL;
    if (numbersOnly) style |= Host::ES_NUMBER;
    if (border) style |= Host::WS_BORDER;
    if (multiline) {
        style |= Host::ES_MULTILINE | Host::ES_AUTOVSCROLL | Host::ES_WANTRETURN;
        // Without word wrap long lines scroll sideways; with it ES_AUTOHSCROLL must be absent, or
        // the control would not wrap.
        if (!wordWrap) style |= Host::ES_AUTOHSCROLL;
    } else {
        style |= Host::ES_AUTOHSCROLL;
    }
    if (readOnly) style |= Host::ES_READONLY;
    if (uppercase) {
        style |= Host::ES_UPPERCASE;
    } else if (lowercase) {
        style |= Host::ES_LOWERCASE;
    }
    if (alignRight) {
        style |= Host::ES_RIGHT;
    } else if (alignCenter) {
        style |= Host::ES_CENTER;
    }
    return style;
}

void TextBox::Create() {
    if (created) return;
    CreateControlWindow(u"edit", ComputeStyle(), border ? Host::WS_EX_CLIENTEDGE : 0);
    if (maxLength != -1) {
        Host::SendMessageW(handle, Host::EM_LIMITTEXT, static_cast<Host::WPARAM>(maxLength), 0);
    }
    FinishControl();
}

void TextBox::ApplyStyle() {
    if (!created) return;
    // The return value is the previous style; WS_CHILD keeps that nonzero, so zero means failure.
    if (Host::SetWindowLongW(handle, Host::GWL_STYLE, static_cast<Host::LONG_PTR>(ComputeStyle())) == 0) {
        Host::GetLastError();
        return;
    }
    // An existing edit control ignores a changed ES_READONLY style bit; the message is what
    // switches it.
    Host::SendMessageW(handle, Host::EM_SETREADONLY, readOnly ? 1 : 0, 0);
    Host::SendMessageW(handle, Host::EM_SETPASSWORDCHAR, password ? 42 : 0, 0);
    // Makes Windows recalculate the frame, which it caches, without moving or resizing the
    // control.
    Host::SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                       Host::SWP_FRAMECHANGED | Host::SWP_NOZORDER | Host::SWP_NOMOVE | Host::SWP_NOSIZE);
}

void TextBox::SetMaxLength(int length) {
    maxLength = length;
    if (created) Host::SendMessageW(handle, Host::EM_LIMITTEXT, static_cast<Host::WPARAM>(length), 0);
}

}  // namespace VeskUtility
