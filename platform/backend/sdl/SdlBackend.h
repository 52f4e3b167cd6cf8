// The SDL backend's parts, each in its own file, that SdlBackend.cpp puts behind the device
// interfaces. Nothing outside backend/sdl/ includes it but the SDL tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Display.h"
#include "platform/backend/FontEngine.h"
#include "platform/backend/JoystickDevice.h"
#include "platform/services/TextConversion.h"

namespace Host::detail {

// Null when SDL cannot open a video display.
std::unique_ptr<Display> CreateSdlDisplay();

}  // namespace Host::detail

namespace Host::detail::sdl {

// SdlBackend.cpp. Whether libdbus finds a session bus without starting one: its address
// (DBUS_SESSION_BUS_ADDRESS), else the user's bus socket in XDG_RUNTIME_DIR.
bool SessionBusFindable(const char* address, const char* runtimeDir);

// Without a session bus, libdbus would start one for SDL (dbus-launch, forked from the game
// and waited for) at every start, only for SDL to look for an input method on it. SDL asks
// once, when it starts, and keeps the answer. While this lives, and only when no session bus
// can be found, the bus address is one that fails at once; the environment is given back
// as it was when it ends.
class NoBusAutolaunch {
public:
    NoBusAutolaunch();
    ~NoBusAutolaunch();
    NoBusAutolaunch(const NoBusAutolaunch&) = delete;
    NoBusAutolaunch& operator=(const NoBusAutolaunch&) = delete;

private:
    bool active = false;
    bool hadValue = false;
    std::string saved;
};

// SdlAudio.cpp. One SDL audio device, opened on its first sound; everything it holds (the
// device, the converted sounds) ends with this object.
struct AudioState;
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    // Plays a whole RIFF WAVE image. A sound still playing is cut, unless noStop is set, in
    // which case the call fails. wait: return only once it has played. stable: the image lives
    // as long as the program (a resource), so its conversion is kept.
    bool Play(const unsigned char* wave, std::size_t size, bool wait, bool noStop, bool stable);
    void Stop();
    // Closes the device and the audio subsystem; the next sound opens them again.
    void Reset();
    std::uint32_t QueuedBytes() const;
    std::uint32_t ConvertedBytes(const unsigned char* wave, std::size_t size);

private:
    std::unique_ptr<AudioState> state;
};
// Lets the device thread of the output alive now sleep once everything queued has gone to the
// device; nothing when no output exists.
void AudioSettle();

// SdlJoystick.cpp. Starts SDL's joystick and game controller support on first use; false
// when it cannot run.
bool SdlJoysticksAvailable();
// Refreshes the devices (hot-plug) and reads the one in slot; false when the slot is empty.
bool SdlReadJoystick(UINT slot, JoystickReading* out);

// SdlFont.cpp. A resolved, opened font, owned by the font cache.
struct FontFace;
// Opens the best installed match for the description; null when no font can be found.
std::shared_ptr<FontFace> OpenFontFace(const LOGFONTW& font);
void FaceMetrics(const FontFace& face, TEXTMETRICW* metrics);
int FaceCellHeight(const FontFace& face);
int FaceAdvance(const FontFace& face, char32_t ch);
// The character's picture, kept by the face until the next call; null when it has no ink.
const Glyph* FaceGlyph(const FontFace& face, char32_t ch);

// Reads fontconfig's configuration, matches the families the first faces ask for and opens
// their fonts ahead, each for the first face that reads its file. Only while no other thread
// uses fonts.
void WarmFonts();

// SdlBmp.cpp. Decodes a BMP held in memory into 0xAARRGGBB pixels, top row first.
bool DecodeBmp(const unsigned char* data, std::size_t size, int* width, int* height, std::vector<std::uint32_t>* argb,
               bool* hasAlpha);
// The same picture read from an open file into opaque 0x00BBGGRR pixels (PictureDecoder.h).
bool DecodeBmpFile(std::FILE* file, const std::function<std::uint32_t*(int, int)>& pixelsFor);

}  // namespace Host::detail::sdl
