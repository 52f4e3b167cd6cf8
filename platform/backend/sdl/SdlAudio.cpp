// One SDL audio device, opened on first use, fed through SDL's queue.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"

namespace Host::detail::sdl {

// The device's whole state lives in the SdlAudio object that owns it (SdlBackend.cpp), so it
// ends with that object. It once was a function's static, made on the first sound, after the
// device table that owns the SdlAudio: at exit it was destroyed first, and the device's
// destructor then reset a dead map, freeing its nodes a second time.
struct AudioState {
    bool tried = false;  // opening was attempted (a failure is not retried until a reset)
    bool subsystem = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
    bool held = false;  // the device's lock is ours: its thread sleeps until a sound comes
    bool warned = false;
    // Sounds converted to the device format, by the address of their WAVE image.
    std::map<const unsigned char*, std::vector<Uint8>> converted;
    std::vector<Uint8> scratch;  // the last sound that came from a file or from memory
};

namespace {

// The state of the device alive now, for the display's event wait; null when there is none.
AudioState* live = nullptr;

using Audio = AudioState;

void Warn(Audio& audio, const char* what) {
    if (audio.warned) return;
    audio.warned = true;
    std::fprintf(stderr, "Tobbel: no audio device (%s: %s); playing without sound\n", what, SDL_GetError());
}

bool Open(Audio& audio) {
    if (audio.device != 0) return true;
    if (audio.tried) return false;
    audio.tried = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Warn(audio, "audio subsystem");
            return false;
        }
        audio.subsystem = true;
    }
    SDL_AudioSpec desired{};
    desired.freq = 44100;
    desired.format = AUDIO_S16SYS;
    desired.channels = 2;
    desired.samples = 1024;
    desired.callback = nullptr;  // queued
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &desired, &audio.obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (audio.device == 0) {
        Warn(audio, "opening the device");
        return false;
    }
    SDL_PauseAudioDevice(audio.device, 0);
    return true;
}

// SDL's device thread wakes for every buffer, paused or not, playing silence; while it waits
// on the device's lock it does not wake at all.
void Hold(Audio& audio) {
    if (audio.device == 0 || audio.held) return;
    SDL_LockAudioDevice(audio.device);
    audio.held = true;
}

void Release(Audio& audio) {
    if (!audio.held) return;
    audio.held = false;
    SDL_UnlockAudioDevice(audio.device);
}

// The sound in the device format; null when it cannot be decoded.
const std::vector<Uint8>* Convert(Audio& audio, const unsigned char* wave, std::size_t size, bool stable) {
    if (stable) {
        auto cached = audio.converted.find(wave);
        if (cached != audio.converted.end()) return &cached->second;
    }
    if (size > 0x7FFFFFFF) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(wave, static_cast<int>(size));
    if (rw == nullptr) return nullptr;
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &source, &samples, &length) == nullptr) return nullptr;
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, audio.obtained.format,
                          audio.obtained.channels, audio.obtained.freq) < 0) {
        SDL_FreeWAV(samples);
        return nullptr;
    }
    std::vector<Uint8> out;
    if (cvt.needed == 0) {
        out.assign(samples, samples + length);
    } else {
        out.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(out.data(), samples, length);
        cvt.buf = out.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_FreeWAV(samples);
            return nullptr;
        }
        out.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    SDL_FreeWAV(samples);
    if (!stable) {
        audio.scratch = std::move(out);
        return &audio.scratch;
    }
    return &audio.converted.emplace(wave, std::move(out)).first->second;
}

}  // namespace

AudioOutput::AudioOutput() : state(std::make_unique<AudioState>()) { live = state.get(); }

AudioOutput::~AudioOutput() {
    Reset();
    if (live == state.get()) live = nullptr;
}

bool AudioOutput::Play(const unsigned char* wave, std::size_t size, bool wait, bool noStop, bool stable) {
    Audio& audio = *state;
    if (!Open(audio)) return false;
    const std::vector<Uint8>* sound = Convert(audio, wave, size, stable);
    if (sound == nullptr || sound->empty()) return false;
    if (noStop && SDL_GetQueuedAudioSize(audio.device) > 0) return false;
    SDL_ClearQueuedAudio(audio.device);
    if (SDL_QueueAudio(audio.device, sound->data(), static_cast<Uint32>(sound->size())) != 0) return false;
    Release(audio);
    if (wait) {
        const int bytesPerSecond = audio.obtained.freq * audio.obtained.channels *
                                   static_cast<int>(SDL_AUDIO_BITSIZE(audio.obtained.format) / 8);
        const Uint64 limit = SDL_GetTicks64() + 1000 +
                             (bytesPerSecond > 0 ? sound->size() * 1000 / static_cast<std::size_t>(bytesPerSecond) : 0);
        while (SDL_GetQueuedAudioSize(audio.device) > 0 && SDL_GetTicks64() < limit) SDL_Delay(5);
    }
    return true;
}

void AudioOutput::Stop() {
    if (state->device != 0) SDL_ClearQueuedAudio(state->device);
    Hold(*state);
}

void AudioOutput::Reset() {
    Audio& audio = *state;
    Release(audio);  // closing waits for the thread
    if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
    if (audio.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = Audio{};
}

std::uint32_t AudioOutput::QueuedBytes() const {
    return state->device != 0 ? SDL_GetQueuedAudioSize(state->device) : 0;
}

std::uint32_t AudioOutput::ConvertedBytes(const unsigned char* wave, std::size_t size) {
    if (state->device == 0) return 0;
    const std::vector<Uint8>* sound = Convert(*state, wave, size, true);
    return sound ? static_cast<std::uint32_t>(sound->size()) : 0;
}

void AudioSettle() {
    if (live == nullptr) return;
    Audio& audio = *live;
    if (audio.device != 0 && !audio.held && SDL_GetQueuedAudioSize(audio.device) == 0) Hold(audio);
}

}  // namespace Host::detail::sdl
