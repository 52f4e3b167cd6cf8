// The audio seam: plays whole RIFF WAVE images for PlaySoundW. Two backends: "sdl" (one SDL
// audio device, opened on first use) and "virtual" (records what would have played).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/HostTypes.h"

namespace Host::detail {

struct SoundToPlay {
    const unsigned char* wave = nullptr;  // null when the sound was not found
    std::size_t size = 0;
    int resourceId = 0;  // 0 for a sound that did not come from a resource
    DWORD flags = 0;     // PlaySoundW's flags
};

// A sound as the virtual audio records it.
struct PlayedSound {
    int resourceId = 0;  // 0 for a sound that did not come from a resource
    DWORD flags = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    // Plays the sound, cutting one still playing, unless SND_NOSTOP is set, in which case the
    // call fails; without SND_ASYNC it returns only once the sound has played. A sound from a
    // resource lives as long as the program, so a device may keep its conversion.
    virtual bool Play(const SoundToPlay& sound) = 0;
    // Cuts what is playing.
    virtual void Stop() = 0;
    // Bytes still queued (0 when nothing is open).
    virtual std::uint32_t QueuedBytes() = 0;
    // Bytes the image takes in the device's own format (0 when it cannot be converted).
    virtual std::uint32_t ConvertedBytes(const unsigned char* wave, std::size_t size) = 0;
};

}  // namespace Host::detail
