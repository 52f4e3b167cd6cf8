// PlaySoundW over the audio device in use (platform/backend/AudioDevice.h): with SDL one audio
// device, opened on first use. A new sound clears the queue, cutting the one playing. Without
// an audio device every call is silent and reports failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <cstdint>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/backend/AudioDevice.h"

namespace Host {

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_FILENAME = 0x00020000;
constexpr DWORD SND_RESOURCE = 0x00040004;

// sound: with SND_RESOURCE a resource id carried in the pointer (values up to 0xFFFF, as
// MAKEINTRESOURCE makes them), with SND_FILENAME a path (Windows or POSIX form), with
// SND_MEMORY a whole RIFF WAVE image. A null sound stops what is playing.
// SND_ASYNC returns at once; otherwise the call waits until the sound has played.
// SND_NOSTOP refuses to cut a sound that is still playing. A sound whose format is out of
// range (WaveFormatProblem) is refused as one that is not there, with one line on stderr.
bool PlaySoundW(const WCHAR* sound, HINSTANCE module, DWORD flags);
// The same with a resource id given as a number (SND_RESOURCE implied).
bool PlaySoundW(int resourceId, HINSTANCE module, DWORD flags);

// What makes a RIFF WAVE image one the game does not play, "" when nothing: plain PCM (or
// 32-bit float), one or two channels, 8 to 32 bits, a sample rate from MinSoundRate to
// MaxSoundRate, sizes that agree, and samples of at most a minute that the image holds. The
// converter would otherwise blow a damaged one up to gigabytes.
constexpr std::uint32_t MinSoundRate = 4000;
constexpr std::uint32_t MaxSoundRate = 192000;
constexpr std::uint32_t MaxSoundSeconds = 60;
std::string WaveFormatProblem(const unsigned char* data, std::size_t size);

namespace Testing {

using detail::PlayedSound;

// On: sounds are looked up and recorded instead of being played; the device stays closed.
// Off: they are played. Switching either way empties the record. Until a test calls it, the
// virtual display records and any other display plays.
void RecordSounds(bool on);
const std::vector<PlayedSound>& SoundsPlayed();
// Back to the state at start: closes the audio device and the audio subsystem, so that the
// next sound opens them afresh (with the current SDL_AUDIODRIVER), re-arms the one-time
// "no audio device" message, empties the record and lets the display choose again.
void ResetSound();
// Bytes still queued on the audio device (0 when it is closed).
std::uint32_t QueuedSoundBytes();
// Bytes a WAVE resource takes once converted to the device format (0 when it is closed or
// the resource cannot be decoded).
std::uint32_t ConvertedSoundBytes(int resourceId);

}  // namespace Testing

}  // namespace Host
