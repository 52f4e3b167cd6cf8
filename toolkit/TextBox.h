// An edit field.
#pragma once

#include <string>

#include "toolkit/Child.h"

namespace VeskUtility {

class TextBox : public Child {
public:
    TextBox(GUIElement* parentForm, const std::string& initialText);

    void Create() override;

    // The window style the flags below stand for.
    Host::DWORD ComputeStyle() const;
    // Applies the flags to an existing window (also the password character).
    void ApplyStyle();
    // -1: no limit.
    void SetMaxLength(int length);

    int maxLength = -1;
    bool multiline = false;
    bool horizontalScroll = false;
    bool verticalScroll = false;
    bool readOnly = false;
    bool numbersOnly = false;
    bool password = false;
    bool lowercase = false;
    bool uppercase = false;  // wins over lowercase
    bool alignRight = false;
    bool alignCenter = false;
    bool border = true;
    bool wordWrap = false;  // with multiline: lines wrap instead of scrolling
};

}  // namespace VeskUtility
