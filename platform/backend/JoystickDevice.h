// Between the joystick calls and the SDL joystick backend.
#pragma once

#include <string>

#include "platform/HostTypes.h"

namespace Host::detail {

constexpr UINT kJoystickSlots = 16;

struct JoystickReading {
    UINT x = 0;  // 0 .. 65535
    UINT y = 0;
    UINT z = 0;
    UINT buttons = 0;
    std::u16string name;
    WORD vendor = 0;
    WORD product = 0;
    UINT numButtons = 0;
    UINT numAxes = 0;
    bool hasZ = false;
    bool hasPov = false;
};

// Starts SDL's joystick and game controller support on first use; false when it cannot run.
bool SdlJoysticksAvailable();
// Refreshes the devices (hot-plug) and reads the one in slot; false when the slot is empty.
bool SdlReadJoystick(UINT slot, JoystickReading* out);

}  // namespace Host::detail
