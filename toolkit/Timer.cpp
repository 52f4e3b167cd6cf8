#include "toolkit/Timer.h"

#include "toolkit/Registry.h"
#include "toolkit/WindowProcedure.h"

namespace VeskUtility {

namespace {

// The parent's window, or none when the parent is gone.
Host::HWND ParentWindow(const GUIElement* parent) { return IsRegistered(parent) ? parent->handle : nullptr; }

}  // namespace

Timer::Timer(GUIElement* parentForm) {
    width = 50;
    height = 22;
    parent = parentForm;
    text = u"timer";
    kind = "timer";
}

Timer::~Timer() { Stop(); }

void Timer::Create() {
    if (created) return;
    Host::DWORD style = Host::WS_CHILD;
    if (!enabled) style |= Host::WS_DISABLED;
    CreateControlWindow(u"static", style, 0);
}

void Timer::Start() {
    if (running) return;
    Create();
    // Without a parent window there is nothing to tick; the timer still counts as running.
    Host::HWND window = ParentWindow(parent);
    if (window != nullptr) {
        Host::SetTimer(window, static_cast<Host::UINT_PTR>(id), static_cast<Host::UINT>(interval), nullptr);
    }
    running = true;
}

void Timer::Stop() {
    if (!running) return;
    Host::HWND window = ParentWindow(parent);
    if (window != nullptr) Host::KillTimer(window, static_cast<Host::UINT_PTR>(id));
    running = false;
}

}  // namespace VeskUtility
