// Static text inside a form.
#pragma once

#include <string>

#include "toolkit/Child.h"

namespace VeskUtility {

class Label : public Child {
public:
    Label(GUIElement* parentForm, const std::string& caption);

    void Create() override;

    bool border = false;
    bool alignRight = false;
    bool alignCenter = false;
};

}  // namespace VeskUtility
