// The small form that asks for the player's name at game over: a prompt, a one-line text box
// of at most ten capitals and an "OK" button. It disables its parent form while it is open;
// a non-empty name confirmed with "OK" or Enter is left in PlayerName and closes the form.
#pragma once

#include <memory>
#include <string>

#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"

namespace VeskUtility {

class FormNamePlayer : public Form {
public:
    // The window and its controls exist when the constructor returns; parent is disabled.
    FormNamePlayer(Form* parent, Host::HINSTANCE instance, const std::string& title);
    // Closes a window that is still open, then releases the controls.
    ~FormNamePlayer() override;

    // Hooks, called by the form's event handlers.
    virtual void OnCreated();  // builds the prompt, the text box and "OK"
    virtual bool OnClosing();  // gives the parent its input back
    virtual void OnResized();
    virtual bool OnChar(int code);  // Enter confirms; false swallows the character
    virtual void OnKeyDown(int vk);
    virtual void OnKeyUp(int vk);
    virtual void OnCommand(GUIElement* button);  // "OK" confirms a non-empty name

    void SetPrompt(const std::string& newPrompt);

    // Installed on the form and on its text box: hands the character to the form's OnChar.
    static bool RouteChar(GUIElement* element, int code);

    Form* parentForm = nullptr;  // not owned
    std::unique_ptr<TextBox> nameBox;
    std::unique_ptr<Label> promptLabel;
    std::unique_ptr<Button> okButton;
    std::string prompt;
};

}  // namespace VeskUtility
