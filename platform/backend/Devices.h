// The one place where the devices are chosen. A backend is one record: its name and a
// function per device; the program is linked with the virtual backend and, unless it was
// built without SDL, the SDL one.
//
// The choice: the display is virtual when the tests asked for it (Testing::UseVirtualDisplay),
// with TOBBEL_DISPLAY=virtual or in a build without SDL, else SDL. Audio and joysticks follow
// the display unless a test picked them (Testing::RecordSounds, Testing::UseVirtualJoysticks).
// Fonts and pictures come from SDL whenever it is linked, so that the virtual display shows
// real text. Without SDL every device is the virtual one.
#pragma once

#include <memory>

#include "platform/backend/AudioDevice.h"
#include "platform/backend/Display.h"
#include "platform/backend/FontEngine.h"
#include "platform/backend/JoystickDevice.h"
#include "platform/backend/PictureDecoder.h"

namespace Host::detail {

struct Backend {
    const char* name;
    // Null when the display cannot be opened.
    std::unique_ptr<Display> (*createDisplay)();
    std::unique_ptr<AudioDevice> (*createAudio)();
    std::unique_ptr<JoystickDevice> (*createJoysticks)();
    std::unique_ptr<FontEngine> (*createFonts)();
    std::unique_ptr<PictureDecoder> (*createPictures)();
};

const Backend& VirtualBackend();
// Null in a build without SDL.
const Backend* SdlBackend();

// Opens the display chosen above; true when one is open.
bool OpenDisplay();
// The display in use, null before OpenDisplay.
Display* CurrentDisplay();
// Whether the display in use (or, before one is open, the one asked for) is the virtual one.
bool DisplayIsVirtual();
// Closes the display (the window system must hold no windows on it).
void CloseDisplay();
void WantVirtualDisplay();

// The devices in use, each made on first use and kept.
AudioDevice& Audio();
JoystickDevice& Joysticks();
FontEngine& Fonts();
PictureDecoder& Pictures();

enum class DeviceChoice { FollowDisplay, Virtual, Sdl };
// Tests pick the audio or joystick backend; FollowDisplay undoes it.
void ChooseAudio(DeviceChoice choice);
void ChooseJoysticks(DeviceChoice choice);
// Closes the SDL audio device, so that the next sound opens one afresh; the virtual one holds
// nothing open and keeps its record.
void CloseAudio();

}  // namespace Host::detail
