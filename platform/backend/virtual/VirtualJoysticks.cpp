/*
 * Keeps a fixed array of optional sticks that test calls fill and change and that Read turns into
 * joystick readings. The Testing functions all work on the one object in VirtualDevices(), and
 * Read copies out whatever they last stored there. A stick has to be plugged in before it can be
 * moved or pressed; on an empty slot those calls do nothing.
 */
#include "platform/backend/virtual/VirtualJoysticks.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend/Devices.h"
#include "platform/backend/virtual/VirtualDevices.h"
#include "platform/services/Joystick.h"

namespace Host {

namespace detail {

UINT VirtualJoysticks::Slots() { return std::min<UINT>(slots, kJoystickSlots); }

// Leaves out untouched when the slot is empty or out of range.
bool VirtualJoysticks::Read(UINT slot, JoystickReading* out) {
    const Stick* stick = Plugged(slot);
    if (stick == nullptr) return false;
    out->x = stick->x;
    out->y = stick->y;
    out->z = stick->z;
    out->buttons = stick->buttons;
    out->name = u"Joystick virtuale";
    out->numAxes = 3;
    out->numButtons = 4;
    out->hasZ = true;
    out->axisMin = stick->axisMin;
    out->axisMax = stick->axisMax;
    return true;
}

// Changes only the count that Slots reports; sticks already plugged in stay where they are.
void VirtualJoysticks::SetSlots(UINT count) { slots = std::min<UINT>(count, kJoystickSlots); }

void VirtualJoysticks::Plug(UINT index, UINT axisMin, UINT axisMax) {
    if (index >= kJoystickSlots) return;
    Stick stick;
    stick.axisMin = axisMin;
    stick.axisMax = axisMax;
    // The sum is taken in 64 bits so that two large limits cannot wrap; a range of 0..65535
    // centres at 32767.
    const UINT centre = static_cast<UINT>((static_cast<std::uint64_t>(axisMin) + axisMax) / 2);
    stick.x = stick.y = stick.z = centre;
    // Replaces a stick already in the slot, so its position and buttons start afresh.
    devices[index] = stick;
}

void VirtualJoysticks::Move(UINT index, UINT x, UINT y) {
    if (Stick* stick = Plugged(index)) {
        stick->x = x;
        stick->y = y;
    }
}

void VirtualJoysticks::MoveZ(UINT index, UINT z) {
    if (Stick* stick = Plugged(index)) stick->z = z;
}

// The mask replaces the previous one whole, so 0 releases every button.
void VirtualJoysticks::Press(UINT index, UINT buttons) {
    if (Stick* stick = Plugged(index)) stick->buttons = buttons;
}

void VirtualJoysticks::Unplug(UINT index) {
    if (index < kJoystickSlots) devices[index].reset();
}

void VirtualJoysticks::Reset() {
    slots = kJoystickSlots;
    devices.fill(std::nullopt);
}

// The pointer leads into devices and is good only until the slot is unplugged or reset.
VirtualJoysticks::Stick* VirtualJoysticks::Plugged(UINT index) {
    return index < kJoystickSlots && devices[index] ? &*devices[index] : nullptr;
}

}  // namespace detail

namespace Testing {

void UseVirtualJoysticks(bool on) {
    VirtualDevices().joysticks.Reset();
    detail::ChooseJoysticks(on ? detail::DeviceChoice::Virtual : detail::DeviceChoice::Sdl);
}

void ResetJoysticks() {
    VirtualDevices().joysticks.Reset();
    detail::ChooseJoysticks(detail::DeviceChoice::FollowDisplay);
}

void SetJoystickSlots(UINT slots) { VirtualDevices().joysticks.SetSlots(slots); }

void PlugJoystick(UINT index, UINT axisMin, UINT axisMax) { VirtualDevices().joysticks.Plug(index, axisMin, axisMax); }

void MoveJoystick(UINT index, UINT x, UINT y) { VirtualDevices().joysticks.Move(index, x, y); }

void MoveJoystick(UINT index, UINT x, UINT y, UINT z) {
    VirtualDevices().joysticks.Move(index, x, y);
    VirtualDevices().joysticks.MoveZ(index, z);
}

void PressJoystickButtons(UINT index, UINT buttons) { VirtualDevices().joysticks.Press(index, buttons); }

void UnplugJoystick(UINT index) { VirtualDevices().joysticks.Unplug(index); }

}  // namespace Testing

}  // namespace Host
