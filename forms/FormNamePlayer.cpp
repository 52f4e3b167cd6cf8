#include "forms/FormNamePlayer.h"

#include "forms/PlayerName.h"
#include "platform/window/Window.h"
#include "toolkit/Registry.h"

namespace VeskUtility {

namespace {

constexpr int kFormWidth = 250;
constexpr int kFormHeight = 150;
constexpr int kMaxNameLength = 10;
constexpr int kEnter = 13;

FormNamePlayer* AsNameForm(GUIElement* element) { return dynamic_cast<FormNamePlayer*>(element); }

void CreatedEvent(GUIElement* element, Host::HWND) {
    if (FormNamePlayer* form = AsNameForm(element)) form->OnCreated();
}

bool ClosingEvent(GUIElement* element) {
    FormNamePlayer* form = AsNameForm(element);
    return form == nullptr || form->OnClosing();
}

int ResizedEvent(GUIElement* element) {
    if (FormNamePlayer* form = AsNameForm(element)) form->OnResized();
    return 0;
}

int KeyDownEvent(GUIElement* element, int key) {
    if (FormNamePlayer* form = AsNameForm(element)) form->OnKeyDown(key);
    return 0;
}

int KeyUpEvent(GUIElement* element, int key) {
    if (FormNamePlayer* form = AsNameForm(element)) form->OnKeyUp(key);
    return 0;
}

// The button's parent form handles the press.
void ButtonCommand(GUIElement* button) {
    if (button == nullptr) return;
    if (FormNamePlayer* form = AsNameForm(button->parent)) form->OnCommand(button);
}

}  // namespace

FormNamePlayer::FormNamePlayer(Form* parent, Host::HINSTANCE instance, const std::string& title)
    : Form(instance, Form::Dialog{}) {
    prompt.clear();
    topmost = false;
    parentForm = parent;
    if (parentForm != nullptr) {
        parentForm->SetEnabled(false);
        parentForm->modalForm = this;
    }
    SetSize(kFormWidth, kFormHeight);
    SetText(title);
    minimizeBox = false;
    maximizeBox = false;
    onCreated = CreatedEvent;
    onClosing = ClosingEvent;
    onResized = ResizedEvent;
    onChar = RouteChar;
    onKeyDown = KeyDownEvent;
    onKeyUp = KeyUpEvent;
    Create();
}

FormNamePlayer::~FormNamePlayer() {
    // A parent that has gone already is not touched again.
    if (parentForm != nullptr && !IsRegistered(parentForm)) parentForm = nullptr;
    // The closing path runs while the whole form is still there.
    if (created && handle != nullptr && Host::IsWindow(handle)) {
        Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
        created = false;
        Host::DestroyWindow(handle);
    }
    if (parentForm != nullptr && parentForm->modalForm == this) parentForm->modalForm = nullptr;
    nameBox.reset();
    promptLabel.reset();
    okButton.reset();
    prompt.clear();
    onCreated = nullptr;
    onClosing = nullptr;
    onResized = nullptr;
    onChar = nullptr;
    onKeyDown = nullptr;
    onKeyUp = nullptr;
}

void FormNamePlayer::OnCreated() {
    // Runs inside Create, before the form counts as created: this is the stored width.
    const int w = GetClientWidth();

    promptLabel = std::make_unique<Label>(this, prompt);
    promptLabel->SetSize(w - 10, 25);
    promptLabel->SetLocation(5, 5);
    promptLabel->Create();

    nameBox = std::make_unique<TextBox>(this, "");
    nameBox->SetSize(w / 2 - 10, 25);
    nameBox->SetLocation(5, 35);
    nameBox->SetMaxLength(kMaxNameLength);
    nameBox->uppercase = true;
    nameBox->lowercase = false;
    nameBox->onChar = RouteChar;
    nameBox->Create();
    // The table keeps one byte per character: the box takes only the characters that byte
    // stands for, typed or pasted, and never makes a capital outside them.
    const Host::LONG_PTR style = Host::GetWindowLongW(nameBox->handle, Host::GWL_STYLE);
    Host::SetWindowLongW(nameBox->handle, Host::GWL_STYLE, style | Host::ES_OEMCONVERT);
    nameBox->SetFocus();

    okButton = std::make_unique<Button>(this, "OK");
    okButton->SetSize(80, 25);
    okButton->SetLocation(w / 2 + 5, 35);
    okButton->onCommand = ButtonCommand;
    okButton->Create();
}

bool FormNamePlayer::OnClosing() {
    UnregisterHotKeys();
    if (parentForm != nullptr) {
        parentForm->modalForm = nullptr;
        parentForm->SetEnabled(true);
    }
    return true;
}

void FormNamePlayer::OnResized() {}

bool FormNamePlayer::OnChar(int code) {
    if (code == kEnter) {
        OnCommand(okButton.get());
        return false;  // the text box never sees the carriage return
    }
    return true;
}

void FormNamePlayer::OnKeyDown(int) {}

void FormNamePlayer::OnKeyUp(int) {}

void FormNamePlayer::OnCommand(GUIElement* button) {
    if (button == nullptr || okButton == nullptr || button->id != okButton->id) return;
    if (nameBox == nullptr) return;
    const std::string name = nameBox->GetTextNarrow();
    if (name.empty()) return;
    PlayerName = name;
    Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
    created = false;
}

void FormNamePlayer::SetPrompt(const std::string& newPrompt) {
    prompt = newPrompt;
    if (created && promptLabel != nullptr) promptLabel->SetText(prompt);
}

bool FormNamePlayer::RouteChar(GUIElement* element, int code) {
    // A text box hands the character to its form; the form takes it itself.
    FormNamePlayer* target =
        dynamic_cast<TextBox*>(element) != nullptr ? AsNameForm(element->parent) : AsNameForm(element);
    if (target == nullptr) return true;
    return target->OnChar(code);
}

}  // namespace VeskUtility
