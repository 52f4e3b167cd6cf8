/*
 * Builds two short sound effects in memory as complete WAVE files. A table of tones goes through
 * Synthesise, which mixes them in doubles and scales the sum to 16-bit samples, and then through
 * EncodeWave, which adds the header and doubles the samples to stereo. The bare samples carry no
 * rate, so both steps must be given the same one.
 */
#include "tools/artgen/Sounds.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::int16_t> Synthesise(const std::vector<Tone>& tones, int sampleRate, double seconds, double peak) {
    const std::size_t count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<double> mix(count, 0.0);
    for (const Tone& t : tones) {
        const std::size_t first = static_cast<std::size_t>(t.startSeconds * sampleRate);
        const std::size_t length = static_cast<std::size_t>(t.lengthSeconds * sampleRate);
        // Both ramps are capped by the tone's own length. The 0.04 s chime note has 1764 samples
        // at 44,100 Hz: its attack takes 264.6, under the 20% cap, but its release is cut from
        // 1323 to 882.
        const double attack = std::min(0.006 * sampleRate, length * 0.2);
        const double release = std::min(0.03 * sampleRate, length * 0.5);
        for (std::size_t i = 0; i < length && first + i < count; ++i) {
            const double time = static_cast<double>(i) / sampleRate;
            double env = std::exp(-time * 6.0);
            if (i < attack) env *= i / attack;
            if (length - i < release) env *= (length - i) / release;
            const double vibrato = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * time);
            const double phase = 2 * kPi * t.frequency * vibrato * time;
            mix[first + i] +=
                t.loudness * env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
        }
    }
    double high = 0;
    for (double v : mix) high = std::max(high, std::abs(v));
    // Loudness values matter only relative to each other, because the highest sample is scaled to
    // the peak: 0.8 gives about 26214. A silent mix gets gain 0 instead of a division by zero.
    const double gain = high > 0 ? peak * 32767.0 / high : 0.0;
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain));
    return out;
}

std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& mono, int sampleRate) {
    const std::uint32_t channels = 2, bits = 16, block = channels * bits / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(mono.size()) * block;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes, so 36 covers the rest of the 44-byte
    // header.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * block);
    Put16(out, block);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::int16_t s : mono) {
        // Left and right get the same sample; going through uint16_t keeps the bit pattern of
        // negative values.
        Put16(out, static_cast<std::uint16_t>(s));
        Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

std::vector<std::uint8_t> CoinSound() {
    constexpr int rate = 44100;
    // B5 then E6, the second ringing out
    const std::vector<Tone> tones = {{0.0, 0.04, 987.77, 0.8}, {0.035, 0.065, 1318.51, 1.0}};
    return EncodeWave(Synthesise(tones, rate, 0.1, 0.8), rate);
}

// The last two tones start together, the quieter one an octave lower.
std::vector<std::uint8_t> LostLifeSound() {
    constexpr int rate = 48000;
    // G4, F#4, F4 and a longer E4: a falling "oh no"
    const std::vector<Tone> tones = {{0.0, 0.17, 392.00, 1.0},
                                     {0.17, 0.17, 369.99, 0.95},
                                     {0.34, 0.17, 349.23, 0.9},
                                     {0.51, 0.25, 329.63, 0.9},
                                     {0.51, 0.25, 164.81, 0.35}};
    return EncodeWave(Synthesise(tones, rate, 0.76, 0.8), rate);
}

}  // namespace ArtGen
