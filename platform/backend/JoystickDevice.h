// The joystick seam behind the multimedia joystick calls. Two backends: "sdl" (SDL joysticks and
// game controllers with hot-plug) and "virtual" (joysticks the tests plug, move and unplug).
#pragma once

#include <string>

#include "platform/HostTypes.h"

namespace Host::detail {

constexpr UINT kJoystickSlots = 16;

struct JoystickReading {
    UINT x = 0;  // axisMin .. axisMax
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
    UINT axisMin = 0;
    UINT axisMax = 65535;
};

class JoystickDevice {
public:
    virtual ~JoystickDevice() = default;
    virtual const char* Name() const = 0;
    // How many slots the calls may ask about; 0 when joysticks cannot run at all.
    virtual UINT Slots() = 0;
    // Refreshes the devices (hot-plug) and reads the one in slot; false when the slot is empty.
    virtual bool Read(UINT slot, JoystickReading* out) = 0;
};

}  // namespace Host::detail
