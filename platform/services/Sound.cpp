/*
 * Turns each form of a sound argument (an id carried in a pointer, a plain id, a memory image or a
 * path) into one byte range and passes it through Play to the audio device in use. A source that
 * cannot be found still goes to the device, as null data of size zero, so the device decides the
 * result. The testing functions switch that device and read the record kept by the backend.
 */
#include "platform/services/Sound.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backend/Devices.h"
#include "platform/backend/virtual/VirtualAudio.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"

namespace Host {

namespace {

bool IsResourceId(const WCHAR* sound) { return reinterpret_cast<std::uintptr_t>(sound) <= 0xFFFF; }

// Size of a RIFF image in memory from its header; 0 when it is not one.
std::size_t RiffSize(const unsigned char* data) {
    // The caller must supply at least eight readable bytes once the tag matches, because no length
    // comes with the pointer.
    if (std::memcmp(data, "RIFF", 4) != 0) return 0;
    const std::uint32_t chunk = static_cast<std::uint32_t>(data[4]) | (static_cast<std::uint32_t>(data[5]) << 8) |
                                (static_cast<std::uint32_t>(data[6]) << 16) |
                                (static_cast<std::uint32_t>(data[7]) << 24);
    // The size field leaves out the tag and itself: a field of 36 means an image of 44 bytes.
    return static_cast<std::size_t>(chunk) + 8;
}

bool Play(int resourceId, const unsigned char* data, std::size_t size, DWORD flags) {
    return detail::Audio().Play(detail::SoundToPlay{data, size, resourceId, flags});
}

}  // namespace

bool PlaySoundW(const WCHAR* sound, HINSTANCE module, DWORD flags) {
    if (sound == nullptr || (flags & SND_PURGE) != 0) {
        detail::Audio().Stop();
        return true;
    }
    // SND_RESOURCE has two bits and one of them is SND_MEMORY, so the whole mask is compared, and
    // before the memory test. Otherwise a plain memory sound would have its address taken for an
    // id.
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        if (!IsResourceId(sound)) return Play(0, nullptr, 0, flags);  // no named resources here
        return PlaySoundW(static_cast<int>(reinterpret_cast<std::uintptr_t>(sound)), module, flags);
    }
    if ((flags & SND_MEMORY) != 0) {
        const auto* data = reinterpret_cast<const unsigned char*>(sound);
        return Play(0, data, RiffSize(data), flags);
    }
    std::ifstream file(FileSystemPath(std::u16string_view(sound)), std::ios::binary);
    if (!file) return Play(0, nullptr, 0, flags);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The bytes are freed on return, so the device may not keep this pointer after Play, not even
    // with SND_ASYNC.
    return Play(0, bytes.data(), bytes.size(), flags);
}

bool PlaySoundW(int resourceId, HINSTANCE, DWORD flags) {
    const ResourceEntry* entry = FindResource(resourceId, ResourceType::Wave);
    return Play(resourceId, entry ? entry->data : nullptr, entry ? entry->size : 0, flags | SND_RESOURCE);
}

namespace Testing {

void RecordSounds(bool on) {
    detail::ChooseAudio(on ? detail::DeviceChoice::Virtual : detail::DeviceChoice::Sdl);
    detail::RecordedSounds().clear();
}

const std::vector<PlayedSound>& SoundsPlayed() { return detail::RecordedSounds(); }

void ResetSound() {
    detail::CloseAudio();
    detail::ChooseAudio(detail::DeviceChoice::FollowDisplay);
    detail::RecordedSounds().clear();
}

std::uint32_t QueuedSoundBytes() { return detail::Audio().QueuedBytes(); }

std::uint32_t ConvertedSoundBytes(int resourceId) {
    const ResourceEntry* entry = FindResource(resourceId, ResourceType::Wave);
    if (entry == nullptr) return 0;
    return detail::Audio().ConvertedBytes(entry->data, entry->size);
}

}  // namespace Testing

}  // namespace Host
