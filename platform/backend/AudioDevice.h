// Between PlaySoundW and the SDL audio device.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Host::detail {

// Plays a whole RIFF WAVE image. Opens the device on first use; a sound still playing is cut,
// unless noStop is set, in which case the call fails. wait: return only once it has played.
// stable: the image lives as long as the program (a resource), so its conversion is kept.
bool AudioPlay(const unsigned char* wave, std::size_t size, bool wait, bool noStop, bool stable);
void AudioStop();
// Closes the device and the audio subsystem; the next sound opens them again.
void AudioReset();
std::uint32_t AudioQueuedBytes();
std::uint32_t AudioConvertedBytes(const unsigned char* wave, std::size_t size);

}  // namespace Host::detail
