#include "platform/services/Joystick.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/backend/JoystickDevice.h"
#include "platform/window/Testing.h"

namespace Host {

namespace {

struct VirtualJoystick {
    UINT axisMin = 0;
    UINT axisMax = JOY_AXIS_MAX;
    UINT x = 0;
    UINT y = 0;
    UINT z = 0;
    UINT buttons = 0;
};

enum class Source { FollowDisplay, Virtual, Sdl };

struct VirtualJoysticks {
    Source source = Source::FollowDisplay;
    UINT slots = detail::kJoystickSlots;
    std::array<std::optional<VirtualJoystick>, detail::kJoystickSlots> devices;
};

VirtualJoysticks& Virtual() {
    static VirtualJoysticks state;
    return state;
}

// The virtual display brings virtual joysticks unless a test chose otherwise.
bool UsingVirtual() {
    switch (Virtual().source) {
        case Source::Virtual:
            return true;
        case Source::Sdl:
            return false;
        case Source::FollowDisplay:
            break;
    }
    return Testing::UsingVirtualDisplay();
}

UINT SlotCount() {
    if (UsingVirtual()) return std::min<UINT>(Virtual().slots, detail::kJoystickSlots);
    return detail::SdlJoysticksAvailable() ? detail::kJoystickSlots : 0;
}

// Reads slot id from whichever backend is in use; the result tells what joyGetPos reports.
MMRESULT Read(UINT id, detail::JoystickReading* out, UINT* axisMin, UINT* axisMax) {
    const UINT slots = SlotCount();
    if (slots == 0) return MMSYSERR_NODRIVER;
    if (id >= slots) return JOYERR_PARMS;
    *axisMin = 0;
    *axisMax = JOY_AXIS_MAX;
    if (UsingVirtual()) {
        const auto& device = Virtual().devices[id];
        if (!device) return JOYERR_UNPLUGGED;
        out->x = device->x;
        out->y = device->y;
        out->z = device->z;
        out->buttons = device->buttons;
        out->name = u"Joystick virtuale";
        out->numAxes = 3;
        out->numButtons = 4;
        out->hasZ = true;
        *axisMin = device->axisMin;
        *axisMax = device->axisMax;
        return JOYERR_NOERROR;
    }
    return detail::SdlReadJoystick(id, out) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

std::optional<VirtualJoystick>* VirtualSlot(UINT index) {
    if (index >= detail::kJoystickSlots) return nullptr;
    return &Virtual().devices[index];
}

}  // namespace

UINT joyGetNumDevs() { return SlotCount(); }

MMRESULT joyGetPos(UINT id, JOYINFO* info) {
    if (info == nullptr) return MMSYSERR_INVALPARAM;
    detail::JoystickReading reading;
    UINT lo = 0;
    UINT hi = 0;
    const MMRESULT result = Read(id, &reading, &lo, &hi);
    if (result != JOYERR_NOERROR) return result;
    info->wXpos = reading.x;
    info->wYpos = reading.y;
    info->wZpos = reading.z;
    info->wButtons = reading.buttons;
    return JOYERR_NOERROR;
}

MMRESULT joyGetDevCapsW(UINT id, JOYCAPSW* caps, UINT size) {
    if (caps == nullptr || size != sizeof(JOYCAPSW)) return MMSYSERR_INVALPARAM;
    detail::JoystickReading reading;
    UINT lo = 0;
    UINT hi = 0;
    const MMRESULT result = Read(id, &reading, &lo, &hi);
    if (result != JOYERR_NOERROR) return result;
    *caps = JOYCAPSW{};
    caps->wMid = reading.vendor;
    caps->wPid = reading.product;
    const std::size_t nameLength = std::min<std::size_t>(reading.name.size(), MAXPNAMELEN - 1);
    std::copy_n(reading.name.begin(), nameLength, caps->szPname);
    caps->wXmin = caps->wYmin = caps->wZmin = lo;
    caps->wXmax = caps->wYmax = caps->wZmax = hi;
    caps->wRmin = caps->wUmin = caps->wVmin = lo;
    caps->wRmax = caps->wUmax = caps->wVmax = hi;
    caps->wNumButtons = std::min<UINT>(reading.numButtons, 32);
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    caps->wCaps = (reading.hasZ ? JOYCAPS_HASZ : 0) | (reading.hasPov ? JOYCAPS_HASPOV : 0);
    caps->wMaxAxes = 6;
    caps->wNumAxes = std::min<UINT>(reading.numAxes, 6);
    caps->wMaxButtons = 32;
    return JOYERR_NOERROR;
}

namespace Testing {

void UseVirtualJoysticks(bool on) {
    Virtual() = VirtualJoysticks{};
    Virtual().source = on ? Source::Virtual : Source::Sdl;
}

void ResetJoysticks() { Virtual() = VirtualJoysticks{}; }

void SetJoystickSlots(UINT slots) { Virtual().slots = std::min<UINT>(slots, detail::kJoystickSlots); }

void PlugJoystick(UINT index, UINT axisMin, UINT axisMax) {
    auto* slot = VirtualSlot(index);
    if (slot == nullptr) return;
    VirtualJoystick device;
    device.axisMin = axisMin;
    device.axisMax = axisMax;
    const UINT centre = static_cast<UINT>((static_cast<std::uint64_t>(axisMin) + axisMax) / 2);
    device.x = device.y = device.z = centre;
    *slot = device;
}

void MoveJoystick(UINT index, UINT x, UINT y) {
    auto* slot = VirtualSlot(index);
    if (slot == nullptr || !*slot) return;
    (*slot)->x = x;
    (*slot)->y = y;
}

void MoveJoystick(UINT index, UINT x, UINT y, UINT z) {
    MoveJoystick(index, x, y);
    auto* slot = VirtualSlot(index);
    if (slot == nullptr || !*slot) return;
    (*slot)->z = z;
}

void PressJoystickButtons(UINT index, UINT buttons) {
    auto* slot = VirtualSlot(index);
    if (slot == nullptr || !*slot) return;
    (*slot)->buttons = buttons;
}

void UnplugJoystick(UINT index) {
    auto* slot = VirtualSlot(index);
    if (slot != nullptr) slot->reset();
}

}  // namespace Testing

}  // namespace Host
