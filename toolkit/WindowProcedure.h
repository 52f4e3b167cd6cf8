// The toolkit's one window procedure, class procedure of every form and replacement
// procedure of every control the toolkit creates.
#pragma once

#include "platform/HostTypes.h"

namespace VeskUtility {

class Form;

// The form whose hot keys are registered (the foreground form); null at start.
extern Form* activeForm;
// A hover and leave tracking request is in force.
extern bool mouseTracking;

Host::LRESULT WindowProcedure(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam);

}  // namespace VeskUtility
