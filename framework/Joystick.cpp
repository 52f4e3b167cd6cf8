/*
 * Polls a joystick through joyGetPos and scales its raw axes to a common range. FindJoystick gives
 * an id that suits state.id; ReadJoystick then uses the axis limits in state.capabilities, which
 * the caller must have filled in. AxisDirection reduces a scaled axis to a sign.
 */
#include "framework/Joystick.h"

#include <cmath>

namespace VeskUtility {

int FindJoystick() {
    const Host::UINT slots = Host::joyGetNumDevs();
    if (slots == 0) return -1;
    Host::JOYINFO first;
    Host::JOYINFO second;
    const Host::MMRESULT firstResult = Host::joyGetPos(Host::JOYSTICKID1, &first);
    const Host::MMRESULT secondResult = Host::joyGetPos(Host::JOYSTICKID2, &second);
    if (firstResult == Host::JOYERR_NOERROR) return 0;
    if (slots >= 2 && secondResult == Host::JOYERR_NOERROR) return 1;
    return -1;
}

int NormaliseAxis(std::uint32_t raw, std::uint32_t lo, std::uint32_t hi) {
    const std::uint32_t sum = lo + hi;  // wraps as the unsigned 32-bit value it is
    const std::uint32_t range = hi - lo;
    // With lo 0, hi 1000 and raw 750 this is (750 - 500) * 200 / 1000 = 50, which AxisDirection
    // still counts as centred.
    const double value =
        (static_cast<double>(raw) - static_cast<double>(sum) * 0.5) * 200.0 / static_cast<double>(range);
    // Equal bounds give infinity or NaN; the clamps below would turn infinity into full deflection
    // and let NaN reach the cast.
    if (!std::isfinite(value)) return 0;
    // A raw value outside the reported range still reads as a full deflection.
    if (value >= 100.0) return 100;
    if (value <= -100.0) return -100;
    return static_cast<int>(value);  // truncated toward zero
}

int AxisDirection(int axis) {
    if (axis > JoystickDeadZone) return 1;
    if (axis < -JoystickDeadZone) return -1;
    return 0;
}

bool ReadJoystick(JoystickState& state) {
    // Cleared before the early returns, so a failed read leaves no stale movement or buttons.
    state.x = state.y = state.z = 0;
    state.buttons = 0;
    if (state.id < 0) return false;
    Host::JOYINFO info;
    if (Host::joyGetPos(static_cast<Host::UINT>(state.id), &info) != Host::JOYERR_NOERROR) return false;
    const Host::JOYCAPSW& caps = state.capabilities;
    state.buttons = info.wButtons;
    state.x = NormaliseAxis(info.wXpos, caps.wXmin, caps.wXmax);
    state.y = NormaliseAxis(info.wYpos, caps.wYmin, caps.wYmax);
    state.z = NormaliseAxis(info.wZpos, caps.wZmin, caps.wZmax);
    return true;
}

}  // namespace VeskUtility
