// The application's message loop.
#pragma once

namespace VeskUtility {

class Form;

// Runs until the main window is destroyed, then tears down the disposal list. Dialog
// keyboard handling runs for form when it is a tool window; form may be null.
void RunMessageLoop(Form* form);

}  // namespace VeskUtility
