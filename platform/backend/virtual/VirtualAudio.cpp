#include "platform/backend/virtual/VirtualAudio.h"

namespace Host::detail {

std::vector<Testing::PlayedSound>& RecordedSounds() {
    static std::vector<Testing::PlayedSound> played;
    return played;
}

// A sound that was not found is recorded too, and fails as it would on a device.
bool VirtualAudio::Play(const SoundToPlay& sound) {
    RecordedSounds().push_back(Testing::PlayedSound{sound.resourceId, sound.flags});
    return sound.wave != nullptr && sound.size > 0;
}

}  // namespace Host::detail
