/*
 * Answers the joystick calls from whichever device detail::Joysticks() returns. Position and
 * capability queries check their own arguments first, then go through Read, which settles the
 * result code and counts the device access. The caller's record is written only after a successful
 * read, so a failed call leaves it as it was. Tests fetch the count through JoystickDeviceReads.
 */
#include "platform/services/Joystick.h"

#include <algorithm>
#include <string>

#include "platform/backend/Devices.h"

namespace Host {

namespace {

UINT SlotCount() { return std::min(detail::Joysticks().Slots(), detail::kJoystickSlots); }

unsigned long deviceReads = 0;

// Reads slot id from the joystick device in use; the result tells what joyGetPos reports.
MMRESULT Read(UINT id, detail::JoystickReading* out) {
    // Having no slots is tested before the range, so id 0 without a driver gives
    // MMSYSERR_NODRIVER, not JOYERR_PARMS. With 16 slots, id 15 passes and 16 is refused before
    // the device is asked or counted.
    const UINT slots = SlotCount();
    if (slots == 0) return MMSYSERR_NODRIVER;
    if (id >= slots) return JOYERR_PARMS;
    ++deviceReads;
    return detail::Joysticks().Read(id, out) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

}  // namespace

UINT joyGetNumDevs() { return SlotCount(); }

MMRESULT joyGetPos(UINT id, JOYINFO* info) {
    if (info == nullptr) return MMSYSERR_INVALPARAM;
    detail::JoystickReading reading;
    const MMRESULT result = Read(id, &reading);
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
    const MMRESULT result = Read(id, &reading);
    if (result != JOYERR_NOERROR) return result;
    *caps = JOYCAPSW{};
    caps->wMid = reading.vendor;
    caps->wPid = reading.product;
    // The record was just zeroed and at most 31 units are copied, so szPname keeps its closing
    // zero; a 40-unit name loses its last 9.
    const std::size_t nameLength = std::min<std::size_t>(reading.name.size(), MAXPNAMELEN - 1);
    std::copy_n(reading.name.begin(), nameLength, caps->szPname);
    const UINT lo = reading.axisMin;
    const UINT hi = reading.axisMax;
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

unsigned long JoystickDeviceReads() { return deviceReads; }

}  // namespace Testing

}  // namespace Host
