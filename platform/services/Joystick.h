// The multimedia joystick calls, served by SDL joysticks and game controllers with hot-plug,
// or by virtual joysticks that tests plug, move and unplug.
#pragma once

#include "platform/HostTypes.h"

namespace Host {

using MMRESULT = UINT;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_NOCANDO = 166;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYSTICKID2 = 1;

constexpr UINT JOY_BUTTON1 = 0x0001;
constexpr UINT JOY_BUTTON2 = 0x0002;
constexpr UINT JOY_BUTTON3 = 0x0004;
constexpr UINT JOY_BUTTON4 = 0x0008;
// joyGetPos reports every button, not only the first four. A game controller's buttons in
// order: A, B, X, Y, left and right shoulder, Back, Start (JOY_BUTTON8), the sticks, Guide.
constexpr UINT JOY_BUTTON5 = 0x0010;
constexpr UINT JOY_BUTTON6 = 0x0020;
constexpr UINT JOY_BUTTON7 = 0x0040;
constexpr UINT JOY_BUTTON8 = 0x0080;

constexpr UINT JOYCAPS_HASZ = 0x0001;
constexpr UINT JOYCAPS_HASPOV = 0x0010;

// Axis range reported for every device: 0 to 65535, centre 32767.
constexpr UINT JOY_AXIS_MAX = 65535;

struct JOYINFO {
    UINT wXpos = 0;
    UINT wYpos = 0;
    UINT wZpos = 0;
    UINT wButtons = 0;
};

constexpr int MAXPNAMELEN = 32;
constexpr int MAX_JOYSTICKOEMVXDNAME = 260;

struct JOYCAPSW {
    WORD wMid = 0;
    WORD wPid = 0;
    WCHAR szPname[MAXPNAMELEN] = {};
    UINT wXmin = 0;
    UINT wXmax = 0;
    UINT wYmin = 0;
    UINT wYmax = 0;
    UINT wZmin = 0;
    UINT wZmax = 0;
    UINT wNumButtons = 0;
    UINT wPeriodMin = 0;
    UINT wPeriodMax = 0;
    UINT wRmin = 0;
    UINT wRmax = 0;
    UINT wUmin = 0;
    UINT wUmax = 0;
    UINT wVmin = 0;
    UINT wVmax = 0;
    UINT wCaps = 0;
    UINT wMaxAxes = 0;
    UINT wNumAxes = 0;
    UINT wMaxButtons = 0;
    WCHAR szRegKey[MAXPNAMELEN] = {};
    WCHAR szOEMVxD[MAX_JOYSTICKOEMVXDNAME] = {};
};
static_assert(sizeof(JOYCAPSW) == 728, "JOYCAPSW keeps the Win32 layout");

// Number of joystick slots the driver offers (not the number plugged in); 0 without a driver.
UINT joyGetNumDevs();
// Position of the joystick in slot id. JOYERR_UNPLUGGED when the slot is empty,
// JOYERR_PARMS for an id outside the slots, MMSYSERR_INVALPARAM for a null record,
// MMSYSERR_NODRIVER when there is no joystick support at all.
MMRESULT joyGetPos(UINT id, JOYINFO* info);
// Capabilities of the joystick in slot id; size must be sizeof(JOYCAPSW).
MMRESULT joyGetDevCapsW(UINT id, JOYCAPSW* caps, UINT size);

namespace Testing {

// On: the joystick calls see only virtual joysticks (none plugged, 16 slots); off: SDL's.
// Each call starts from an empty set. Until a test calls it, the virtual display brings the
// virtual joysticks and any other display SDL's.
void UseVirtualJoysticks(bool on);
// Back to the state at start: no virtual joystick, 16 slots, the display chooses.
void ResetJoysticks();
// Number of slots joyGetNumDevs reports for the virtual joysticks (0 = no driver).
void SetJoystickSlots(UINT slots);
// Plugs a joystick into slot index, centred, with the axis range min..max.
void PlugJoystick(UINT index, UINT axisMin = 0, UINT axisMax = JOY_AXIS_MAX);
// Sets the raw position of the joystick in slot index (ignored for an empty slot).
void MoveJoystick(UINT index, UINT x, UINT y);
void MoveJoystick(UINT index, UINT x, UINT y, UINT z);
void PressJoystickButtons(UINT index, UINT buttons);
void UnplugJoystick(UINT index);
// How many times the joystick calls have asked the device in use (SDL's or the virtual one).
unsigned long JoystickDeviceReads();

// SDL's own virtual devices, to drive the SDL backend without hardware. Attach returns a key
// for the other calls, or -1. Axis values are SDL's, -32768 .. 32767.
int SdlAttachVirtualJoystick(bool gameController);
bool SdlSetVirtualJoystickAxis(int key, int axis, int value);
bool SdlSetVirtualJoystickButton(int key, int button, bool down);
bool SdlSetVirtualJoystickHat(int key, int hat, int sdlHatValue);
bool SdlDetachVirtualJoystick(int key);

}  // namespace Testing

}  // namespace Host
