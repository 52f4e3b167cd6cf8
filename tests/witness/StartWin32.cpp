// Win32: its own display and clock.
#include "Probe.h"

namespace Witness {

bool StartTarget() { return Host::InitDisplay(); }

const char* TargetName() { return "Win32"; }

}  // namespace Witness
