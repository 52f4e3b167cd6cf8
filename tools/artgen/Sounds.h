// The two sound effects, synthesised as 16-bit stereo PCM RIFF WAVE files.
#pragma once

#include <cstdint>
#include <vector>

namespace ArtGen {

struct Tone {
    double startSeconds, lengthSeconds, frequency, loudness;
};

// Sums the tones (soft sines with a little overtone, short attack, smooth release) and scales
// the result so that its peak stays at the given fraction of full scale.
std::vector<std::int16_t> Synthesise(const std::vector<Tone>& tones, int sampleRate, double seconds, double peak);
std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& mono, int sampleRate);

std::vector<std::uint8_t> CoinSound();      // about 0.1 s at 44,100 Hz: a bright two-note chime
std::vector<std::uint8_t> LostLifeSound();  // about 0.76 s at 48,000 Hz: a falling sad phrase

}  // namespace ArtGen
