// Audio without a device: every sound is looked up and recorded, none is played.
#pragma once

#include <vector>

#include "platform/backend/AudioDevice.h"

namespace Host::detail {

class VirtualAudio : public AudioDevice {
public:
    const char* Name() const override { return "virtual"; }
    bool Play(const SoundToPlay& sound) override;
    void Stop() override {}
    std::uint32_t QueuedBytes() override { return 0; }
    std::uint32_t ConvertedBytes(const unsigned char*, std::size_t) override { return 0; }

    // What it recorded, oldest first.
    const std::vector<PlayedSound>& Played() const { return played; }
    void ClearPlayed() { played.clear(); }

private:
    std::vector<PlayedSound> played;
};

}  // namespace Host::detail
