// The testing API's one way to the virtual devices: the chooser's own (platform/backend/
// Devices.h), as their own types, whichever devices are in use.
#pragma once

#include "platform/backend/virtual/VirtualAudio.h"
#include "platform/backend/virtual/VirtualDisplay.h"
#include "platform/backend/virtual/VirtualJoysticks.h"

namespace Host::Testing {

struct VirtualDeviceSet {
    // The display open, when it is the virtual one; else null (it opens with InitDisplay).
    detail::VirtualDisplay* display;
    // Made on first use and kept, also while the SDL ones play and read.
    detail::VirtualAudio& audio;
    detail::VirtualJoysticks& joysticks;
};

VirtualDeviceSet VirtualDevices();

}  // namespace Host::Testing
