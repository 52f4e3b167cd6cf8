/*
 * Creates the static control from the caption, size and flags stored beforehand; border and
 * alignment are read when Create runs, so set them first.
 */
#include "toolkit/Label.h"

#include "assets/TextUtil.h"

namespace VeskUtility {

Label::Label(GUIElement* parentForm, const std::string& caption) {
    parent = parentForm;
    text = ToWide(caption);
    width = 80;
    height = 30;
    kind = "label";
}

void Label::Create() {
    if (created) return;
    Host::DWORD style = Host::WS_CHILD | Host::WS_VISIBLE | Host::SS_NOTIFY;
    if (!enabled) style |= Host::WS_DISABLED;
    if (border) style |= Host::WS_BORDER;
    // alignRight wins when both are set.
    if (alignRight) {
        style |= Host::SS_RIGHT;
    } else if (alignCenter) {
        style |= Host::SS_CENTER;
    }
    CreateControlWindow(u"static", style, border ? Host::WS_EX_CLIENTEDGE : 0);
    FinishControl();
}

}  // namespace VeskUtility
