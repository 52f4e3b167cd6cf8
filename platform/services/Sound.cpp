/*
 * Turns a request for a sound held as a resource, a memory image or a file into a pointer and a
 * size, and hands them to the audio device in use. Both PlaySoundW forms end in Play, which runs
 * WaveFormatProblem over the bytes before the device sees them. A sound that is not found and one
 * that is refused both reach the device as a null image, so the device's answer is what the caller
 * gets back. The only state kept here is the set of refusals already told on stderr.
 */
#include "platform/services/Sound.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "platform/backend/Devices.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"

namespace Host {

namespace {

bool IsResourceId(const WCHAR* sound) { return reinterpret_cast<std::uintptr_t>(sound) <= 0xFFFF; }

// Size of a RIFF image in memory from its header; 0 when it is not one.
std::size_t RiffSize(const unsigned char* data) {
    // The first eight bytes must be readable, since no length is known yet. A result of 0 makes
    // WaveFormatProblem refuse the image as too short.
    if (std::memcmp(data, "RIFF", 4) != 0) return 0;
    const std::uint32_t chunk = static_cast<std::uint32_t>(data[4]) | (static_cast<std::uint32_t>(data[5]) << 8) |
                                (static_cast<std::uint32_t>(data[6]) << 16) |
                                (static_cast<std::uint32_t>(data[7]) << 24);
    // The stored length leaves out the tag and the length field itself: bytes 24 00 00 00 read as
    // 36 and give 44.
    return static_cast<std::size_t>(chunk) + 8;
}

std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    // Little-endian, so the last byte goes in first: 44 AC gives 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Says once on stderr that a sound is refused, and why.
void TellRefused(int resourceId, const std::string& why) {
    static std::set<std::pair<int, std::string>> told;
    // Keyed by id and reason together. File and memory sounds all carry id 0, so each reason is
    // told once for all of them.
    if (!told.insert({resourceId, why}).second) return;
    const std::string line =
        (resourceId != 0 ? "Tobbel: sound " + std::to_string(resourceId) : std::string("Tobbel: a sound")) +
        " is damaged (" + why + "); it is not played.\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

bool Play(int resourceId, const unsigned char* data, std::size_t size, DWORD flags) {
    // Null data means the sound was not found; that goes to the device without a message here.
    if (data != nullptr) {
        const std::string why = WaveFormatProblem(data, size);
        if (!why.empty()) {
            TellRefused(resourceId, why);
            data = nullptr;
            size = 0;
        }
    }
    return detail::Audio().Play(detail::SoundToPlay{data, size, resourceId, flags});
}

}  // namespace

std::string WaveFormatProblem(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return "no RIFF WAVE image";
    }
    const unsigned char* format = nullptr;
    std::size_t formatSize = 0;
    std::uint64_t dataSize = 0;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        // Held in 64 bits and compared with what is left after the chunk header, so a huge length
        // cannot wrap. The loop condition keeps size - body from going below zero.
        const std::uint64_t chunk = Le(data + at + 4, 4);
        const std::size_t body = at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && format == nullptr) {
            if (chunk > size - body) return "its format chunk is cut short";
            format = data + body;
            formatSize = static_cast<std::size_t>(chunk);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (chunk > size - body) return "its samples are cut short";
            dataSize = chunk;
            haveData = true;
            // The walk ends at the samples, so a format chunk that comes after them is not seen.
            break;
        }
        if (chunk > size - body) break;
        // Chunks are padded to an even length: one of 5 bytes moves on by 6.
        at = body + static_cast<std::size_t>(chunk) + (chunk & 1);
    }
    if (format == nullptr || formatSize < 16) return "no format chunk";
    if (!haveData) return "no samples";
    const std::uint32_t tag = Le(format, 2);
    const std::uint32_t channels = Le(format + 2, 2);
    const std::uint32_t rate = Le(format + 4, 4);
    const std::uint32_t byteRate = Le(format + 8, 4);
    const std::uint32_t blockAlign = Le(format + 12, 2);
    const std::uint32_t bits = Le(format + 14, 2);
    if (tag != 1 && !(tag == 3 && bits == 32)) return "format " + std::to_string(tag) + " is not plain PCM";
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels";
    if (rate < MinSoundRate || rate > MaxSoundRate) return "sample rate " + std::to_string(rate) + " Hz";
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::to_string(bits) + " bits a sample";
    // 16-bit stereo at 44100 Hz must give a block of 2 * 16 / 8 = 4 bytes and 44100 * 4 = 176400
    // bytes a second.
    if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign) return "its sizes do not agree";
    // At 176400 bytes a second the limit is 10584000 bytes of samples. The byte rate can be relied
    // on here because it was just checked against the rate and block size.
    if (dataSize > static_cast<std::uint64_t>(byteRate) * MaxSoundSeconds) return "longer than a minute";
    return {};
}

bool PlaySoundW(const WCHAR* sound, HINSTANCE module, DWORD flags) {
    if (sound == nullptr || (flags & SND_PURGE) != 0) {
        detail::Audio().Stop();
        return true;
    }
    // SND_RESOURCE contains the SND_MEMORY bit, so the whole mask is compared, and before the
    // memory test; otherwise a resource id would be read as an address.
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        if (!IsResourceId(sound)) return Play(0, nullptr, 0, flags);  // no named resources here
        return PlaySoundW(static_cast<int>(reinterpret_cast<std::uintptr_t>(sound)), module, flags);
    }
    if ((flags & SND_MEMORY) != 0) {
        const auto* data = reinterpret_cast<const unsigned char*>(sound);
        return Play(0, data, RiffSize(data), flags);
    }
    // Only a regular file, opened without waiting, and no larger than a sound may be.
    std::vector<unsigned char> bytes;
    RawFile file;
    if (!file.Open(std::u16string_view(sound)) || file.Size() > (64 << 20) ||
        !ReadRawFile(std::u16string_view(sound), bytes)) {
        return Play(0, nullptr, 0, flags);
    }
    return Play(0, bytes.data(), bytes.size(), flags);
}

bool PlaySoundW(int resourceId, HINSTANCE, DWORD flags) {
    const ResourceEntry* entry = FindResource(resourceId, ResourceType::Wave);
    // The id is passed on even when no entry is found, so the device still learns which sound was
    // asked for.
    return Play(resourceId, entry ? entry->data : nullptr, entry ? entry->size : 0, flags | SND_RESOURCE);
}

namespace Testing {

std::uint32_t QueuedSoundBytes() { return detail::Audio().QueuedBytes(); }

std::uint32_t ConvertedSoundBytes(int resourceId) {
    const ResourceEntry* entry = FindResource(resourceId, ResourceType::Wave);
    if (entry == nullptr) return 0;
    return detail::Audio().ConvertedBytes(entry->data, entry->size);
}

}  // namespace Testing

}  // namespace Host
