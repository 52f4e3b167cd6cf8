/*
 * Pumps messages until GetMessageW returns 0 for WM_QUIT or -1 on failure, then destroys the
 * handed-over elements in list order.
 */
#include "toolkit/MessageLoop.h"

#include <memory>

#include "platform/window/Window.h"
#include "toolkit/Form.h"
#include "toolkit/Registry.h"

namespace VeskUtility {

void RunMessageLoop(Form* form) {
    Host::MSG message{};
    for (;;) {
        int got = Host::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) break;
        if (form != nullptr && IsRegistered(form) && form->toolWindow &&
            Host::IsDialogMessageW(form->handle, &message)) {
            // IsDialogMessageW has already dispatched this message; going on would deliver it
            // twice.
            continue;
        }
        Host::TranslateMessage(&message);
        Host::DispatchMessageW(&message);
    }

    // Teardown may hand further elements over; they are taken in turn.
    for (std::size_t i = 0; i < disposalList.size(); ++i) {
        // Moved out first: teardown may grow the list and relocate its slots.
        std::unique_ptr<GUIElement> element = std::move(disposalList[i]);
        if (element == nullptr) continue;
        if (auto* disposed = dynamic_cast<Form*>(element.get())) disposed->BeforeDispose();
        element.reset();
    }
    disposalList.clear();
}

}  // namespace VeskUtility
