/*
 * Keeps a fixed table of sticks in memory, which the test calls change and the device reads. Both
 * sides go through the one table in State(), so a change shows at the next Read. A stick has to be
 * plugged before it can be moved or pressed: on an empty slot those calls do nothing.
 */
#include "platform/backend/virtual/VirtualJoysticks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/services/Joystick.h"

namespace Host {

namespace detail {

namespace {

struct Stick {
    UINT axisMin = 0;
    UINT axisMax = JOY_AXIS_MAX;
    UINT x = 0;
    UINT y = 0;
    UINT z = 0;
    UINT buttons = 0;
};

struct Sticks {
    UINT slots = kJoystickSlots;
    std::array<std::optional<Stick>, kJoystickSlots> devices;
};

Sticks& State() {
    static Sticks state;
    return state;
}

// Null means an index outside the table, an empty optional a free slot. PlugJoystick needs the two
// apart, since it fills free slots.
std::optional<Stick>* Slot(UINT index) {
    if (index >= kJoystickSlots) return nullptr;
    return &State().devices[index];
}

// The stick plugged into slot index, or null.
Stick* Plugged(UINT index) {
    auto* slot = Slot(index);
    return slot != nullptr && *slot ? &**slot : nullptr;
}

}  // namespace

UINT VirtualJoysticks::Slots() { return std::min<UINT>(State().slots, kJoystickSlots); }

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

void ResetVirtualJoysticks() { State() = Sticks{}; }

}  // namespace detail

namespace Testing {

// Changes only the count that Slots reports; sticks already plugged stay in the table.
void SetJoystickSlots(UINT slots) { detail::State().slots = std::min<UINT>(slots, detail::kJoystickSlots); }

void PlugJoystick(UINT index, UINT axisMin, UINT axisMax) {
    auto* slot = detail::Slot(index);
    if (slot == nullptr) return;
    detail::Stick stick;
    stick.axisMin = axisMin;
    stick.axisMax = axisMax;
    // Added in 64 bits, as two large UINT limits could wrap: 0 and 65535 give 32767.
    const UINT centre = static_cast<UINT>((static_cast<std::uint64_t>(axisMin) + axisMax) / 2);
    stick.x = stick.y = stick.z = centre;
    *slot = stick;
}

void MoveJoystick(UINT index, UINT x, UINT y) {
    detail::Stick* stick = detail::Plugged(index);
    if (stick == nullptr) return;
    // Stored as given, not clamped to the stick's axis range.
    stick->x = x;
    stick->y = y;
}

void MoveJoystick(UINT index, UINT x, UINT y, UINT z) {
    MoveJoystick(index, x, y);
    if (detail::Stick* stick = detail::Plugged(index)) stick->z = z;
}

void PressJoystickButtons(UINT index, UINT buttons) {
    // Replaces the whole button mask, so 0 releases every button.
    if (detail::Stick* stick = detail::Plugged(index)) stick->buttons = buttons;
}

void UnplugJoystick(UINT index) {
    auto* slot = detail::Slot(index);
    if (slot != nullptr) slot->reset();
}

}  // namespace Testing

}  // namespace Host
