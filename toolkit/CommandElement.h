// Second base of the elements that issue commands (buttons and menu items).
#pragma once

namespace VeskUtility {

class GUIElement;

using CommandHandler = void (*)(GUIElement* element);

class CommandElement {
public:
    CommandHandler onCommand = nullptr;

protected:
    CommandElement() = default;
    ~CommandElement() = default;
};

}  // namespace VeskUtility
