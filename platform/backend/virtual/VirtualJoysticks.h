// Joysticks without hardware: slots the tests plug, move and unplug (the Testing calls of
// platform/services/Joystick.h).
#pragma once

#include "platform/backend/JoystickDevice.h"

namespace Host::detail {

class VirtualJoysticks : public JoystickDevice {
public:
    const char* Name() const override { return "virtual"; }
    UINT Slots() override;
    bool Read(UINT slot, JoystickReading* out) override;
};

// Unplugs every virtual joystick and gives back all sixteen slots.
void ResetVirtualJoysticks();

}  // namespace Host::detail
