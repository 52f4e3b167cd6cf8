// Finding and reading the joystick that can steer the player.
#pragma once

#include <cstdint>

#include "platform/services/Joystick.h"

namespace VeskUtility {

struct JoystickState {
    bool capabilitiesRead = false;
    int id = 0;
    int x = 0;  // -100 (left) .. +100 (right)
    int y = 0;  // -100 (up) .. +100 (down)
    int z = 0;
    std::uint32_t buttons = 0;
    Host::JOYCAPSW capabilities{};
};

// 0 or 1 for the joystick to use, -1 when none answers.
int FindJoystick();
// Reads joystick state.id and normalises the axes with state.capabilities; false on any error.
bool ReadJoystick(JoystickState& state);
// A game controller's buttons as the joystick reports them: A jumps, Start starts and pauses.
constexpr std::uint32_t JoystickJumpButton = Host::JOY_BUTTON1;
constexpr std::uint32_t JoystickStartButton = Host::JOY_BUTTON8;
// A quarter of the stick's whole travel (-100 .. +100): an axis read nearer the centre than
// this points nowhere, so a stick that rests a little off centre does not walk the player.
constexpr int JoystickDeadZone = 50;
// -1, 0 or +1: where an axis read by ReadJoystick points, 0 inside the dead zone.
int AxisDirection(int axis);
// One axis: raw against the range lo..hi, to -100 .. +100 (0 for an empty range).
int NormaliseAxis(std::uint32_t raw, std::uint32_t lo, std::uint32_t hi);

}  // namespace VeskUtility
