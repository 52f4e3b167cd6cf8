#include "platform/backend/virtual/VirtualAudio.h"

#include "platform/backend/Devices.h"
#include "platform/backend/virtual/VirtualDevices.h"
#include "platform/services/Sound.h"

namespace Host {

namespace detail {

// A sound that was not found is recorded too, and fails as it would on a device.
bool VirtualAudio::Play(const SoundToPlay& sound) {
    played.push_back(PlayedSound{sound.resourceId, sound.flags});
    return sound.wave != nullptr && sound.size > 0;
}

}  // namespace detail

namespace Testing {

void RecordSounds(bool on) {
    detail::ChooseAudio(on ? detail::DeviceChoice::Virtual : detail::DeviceChoice::Sdl);
    VirtualDevices().audio.ClearPlayed();
}

const std::vector<PlayedSound>& SoundsPlayed() { return VirtualDevices().audio.Played(); }

void ResetSound() {
    detail::CloseAudio();
    detail::ChooseAudio(detail::DeviceChoice::FollowDisplay);
    VirtualDevices().audio.ClearPlayed();
}

}  // namespace Testing

}  // namespace Host
