// Joysticks without hardware: slots the tests plug, move and unplug (the Testing calls of
// platform/services/Joystick.h).
#pragma once

#include <array>
#include <optional>

#include "platform/backend/JoystickDevice.h"

namespace Host::detail {

class VirtualJoysticks : public JoystickDevice {
public:
    const char* Name() const override { return "virtual"; }
    UINT Slots() override;
    bool Read(UINT slot, JoystickReading* out) override;

    // How many slots it offers (at most kJoystickSlots).
    void SetSlots(UINT slots);
    // A joystick in slot index, centred, with the axis range min..max.
    void Plug(UINT index, UINT axisMin, UINT axisMax);
    // Each ignored for an empty slot.
    void Move(UINT index, UINT x, UINT y);
    void MoveZ(UINT index, UINT z);
    void Press(UINT index, UINT buttons);
    void Unplug(UINT index);
    // No joystick, all sixteen slots.
    void Reset();

private:
    struct Stick {
        UINT axisMin = 0;
        UINT axisMax = 0;
        UINT x = 0;
        UINT y = 0;
        UINT z = 0;
        UINT buttons = 0;
    };
    UINT slots = kJoystickSlots;
    std::array<std::optional<Stick>, kJoystickSlots> devices;

    // The stick plugged into slot index, or null.
    Stick* Plugged(UINT index);
};

}  // namespace Host::detail
