// Our host: the virtual display, and a manual clock that moves only when the probe waits for a
// timer, so timers fire in the same order however busy the machine is.
#include "Probe.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"

namespace Witness {

bool StartTarget() {
    Host::Testing::UseVirtualDisplay();
    Host::SYSTEMTIME start{};
    start.wYear = 2024;
    start.wMonth = 3;
    start.wDay = 1;
    start.wHour = 12;
    Host::Testing::UseManualClock(start);
    return Host::InitDisplay();
}

const char* TargetName() { return "our host"; }

}  // namespace Witness
