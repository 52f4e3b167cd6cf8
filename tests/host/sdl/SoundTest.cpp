// PlaySoundW: recording, the SDL device through its dummy driver, and the absence of a device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Resources.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "resources/EmbeddedResources.h"

namespace {

using Host::Testing::PlayedSound;

// Builds small PCM wave images in memory, registers them as resources and plays them through
// PlaySoundW, then judges the outcome by the return value, the list of recorded sounds and the
// number of bytes still queued for the device. The fixture swaps the program's resource table for
// its own and puts the program's back afterwards. Sound state is global to the process, so a test
// that wants a device calls UseDriver first, which sets the driver and resets before anything
// plays. Forged variants of the same images check what the format check refuses and what it says.
constexpr Host::DWORD kGameFlags = Host::SND_RESOURCE | Host::SND_ASYNC | Host::SND_NODEFAULT;
constexpr int kLongId = 9101;
constexpr int kShortId = 9102;
constexpr int kMonoId = 9103;
constexpr int kBrokenId = 9104;

// Little-endian whatever the machine, as RIFF wants: 0x1F40 goes out as 40, 1F. Bits above the low
// sixteen are dropped.
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
// Low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A chunk tag byte by byte: GCC 12 at -O3 reports a false overflow in a vector
// insert of a short list.
void PutTag(std::vector<unsigned char>& out, std::string_view tag) {
    for (char ch : tag) out.push_back(static_cast<unsigned char>(ch));
}

// A PCM RIFF WAVE image: a square wave of the given length.
std::vector<unsigned char> MakeWave(int rate, int channels, int bits, int frames) {
    // Bytes for one frame over all channels: 2 channels of 16 bits give 4, 1 channel of 8 bits
    // gives 1. The data size and the byte rate both follow from it.
    const int blockAlign = channels * bits / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * blockAlign);
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: the header is 44 bytes, so 36 of
    // it count, plus the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * blockAlign));
    Put16(out, static_cast<std::uint32_t>(blockAlign));
    Put16(out, static_cast<std::uint32_t>(bits));
    PutTag(out, "data");
    Put32(out, dataSize);
    for (int i = 0; i < frames; ++i) {
        // The level flips every 50 frames, a full period of 100: 441 Hz at a rate of 44100.
        const bool high = (i / 50) % 2 == 0;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                // 8-bit PCM is unsigned with silence at 128, so 200 and 56 lie 72 above and below
                // it. 16-bit PCM is signed, hence the -8000 passed on as its two's complement
                // pattern.
                out.push_back(high ? 200 : 56);
            } else {
                Put16(out, high ? 8000u : static_cast<std::uint32_t>(static_cast<std::uint16_t>(-8000)));
            }
        }
    }
    return out;
}

// The images are function statics because the resource table holds bare pointers into them: they
// are built on first use and stay put from one test to the next.
const std::vector<unsigned char>& LongWave() {
    static const auto wave =
        MakeWave(48000, 2, 16, 48000 * 3 / 2);  // 1.5 s: still playing after any stall of a busy machine
    return wave;
}
const std::vector<unsigned char>& ShortWave() {
    static const auto wave = MakeWave(44100, 2, 16, 4410);  // 0.1 s
    return wave;
}
const std::vector<unsigned char>& MonoWave() {
    static const auto wave = MakeWave(22050, 1, 8, 2205);
    return wave;
}
const std::vector<unsigned char>& BrokenWave() {
    static const auto wave = [] {
        auto w = MakeWave(44100, 2, 16, 4410);
        // 12 bytes of RIFF header, 8 of chunk header and 10 of the 16 format bytes remain, so the
        // chunk promises more than the image holds.
        w.resize(30);  // cut inside the format chunk
        return w;
    }();
    return wave;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last entry carries valid wave bytes under the Icon type, with the id 9151: a lookup
        // that ignored the type would find a playable sound there.
        table_ = {
            {kLongId, Host::ResourceType::Wave, LongWave().data(), LongWave().size()},
            {kShortId, Host::ResourceType::Wave, ShortWave().data(), ShortWave().size()},
            {kMonoId, Host::ResourceType::Wave, MonoWave().data(), MonoWave().size()},
            {kBrokenId, Host::ResourceType::Wave, BrokenWave().data(), BrokenWave().size()},
            {kLongId + 50, Host::ResourceType::Icon, LongWave().data(), LongWave().size()},
        };
        Host::RegisterResources(table_.data(), table_.size());
        Host::Testing::ResetSound();
        Host::Testing::RecordSounds(false);
    }
    void TearDown() override {
        Host::Testing::ResetSound();
        unsetenv("SDL_AUDIODRIVER");
        // The fixture's table goes away with the fixture, so the program's own resources are
        // registered again for whatever test runs next.
        TobbelResources::Register();
    }
    static void UseDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        // SDL reads the variable when its audio starts, so the reset has to come after setenv for
        // the next sound to open the new driver. Recording is switched off last, since on a
        // virtual display sounds would otherwise be recorded and not reach the device.
        Host::Testing::ResetSound();
        Host::Testing::RecordSounds(false);
    }

    std::vector<Host::ResourceEntry> table_;
};

TEST_F(SoundTest, RecordsEachSoundInOrderWithItsFlags) {
    Host::Testing::RecordSounds(true);
    EXPECT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    // The pointer form carries the id the way MAKEINTRESOURCE does.
    EXPECT_TRUE(Host::PlaySoundW(reinterpret_cast<const Host::WCHAR*>(static_cast<std::uintptr_t>(kShortId)), nullptr,
                                 kGameFlags));
    const auto& played = Host::Testing::SoundsPlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].resourceId, kLongId);
    EXPECT_EQ(played[1].resourceId, kShortId);
    // SND_RESOURCE is 0x40004, SND_ASYNC 1 and SND_NODEFAULT 2. The literal pins the combined
    // value, which a comparison with kGameFlags would not.
    EXPECT_EQ(played[0].flags, 0x40007u);
    EXPECT_EQ(played[1].flags, 0x40007u);
    EXPECT_EQ(Host::Testing::QueuedSoundBytes(), 0u) << "recording never opens the device";
}

TEST_F(SoundTest, RecordingReportsSoundsThatDoNotExist) {
    Host::Testing::RecordSounds(true);
    EXPECT_FALSE(Host::PlaySoundW(4242, nullptr, kGameFlags));
    // An icon resource with the same number is not a sound.
    EXPECT_FALSE(Host::PlaySoundW(kLongId + 50, nullptr, kGameFlags));
    // Failed requests are recorded too: the list tells what was asked for, the return value
    // whether it exists.
    ASSERT_EQ(Host::Testing::SoundsPlayed().size(), 2u);
    EXPECT_EQ(Host::Testing::SoundsPlayed()[0].resourceId, 4242);
    Host::Testing::RecordSounds(true);
    EXPECT_TRUE(Host::Testing::SoundsPlayed().empty()) << "switching recording on again starts afresh";
}

TEST_F(SoundTest, VirtualDisplayRecordsUnlessToldToPlay) {
    UseDriver("dummy");
    Host::Testing::UseVirtualDisplay();
    // The reset drops the explicit RecordSounds(false) made by UseDriver, so that the default for
    // a virtual display applies.
    Host::Testing::ResetSound();
    EXPECT_TRUE(Host::PlaySoundW(kShortId, nullptr, kGameFlags));
    ASSERT_EQ(Host::Testing::SoundsPlayed().size(), 1u);
    EXPECT_EQ(Host::Testing::QueuedSoundBytes(), 0u) << "nothing reached a device";

    Host::Testing::RecordSounds(false);
    EXPECT_TRUE(Host::PlaySoundW(kShortId, nullptr, kGameFlags));
    EXPECT_TRUE(Host::Testing::SoundsPlayed().empty());
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), 0u);
}

TEST_F(SoundTest, TheProgramsOwnSoundsDecode) {
    UseDriver("dummy");
    TobbelResources::Register();
    for (int id : {TobbelResources::CoinSoundId, TobbelResources::LostLifeSoundId}) {
        EXPECT_TRUE(Host::PlaySoundW(id, nullptr, kGameFlags)) << id;
        EXPECT_GT(Host::Testing::ConvertedSoundBytes(id), 0u) << id;
    }
    EXPECT_GT(Host::Testing::ConvertedSoundBytes(TobbelResources::LostLifeSoundId),
              Host::Testing::ConvertedSoundBytes(TobbelResources::CoinSoundId))
        << "the lost-life sound is the longer one";
}

TEST_F(SoundTest, NewSoundCutsTheOneStillPlaying) {
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    const std::uint32_t longBytes = Host::Testing::ConvertedSoundBytes(kLongId);
    const std::uint32_t shortBytes = Host::Testing::ConvertedSoundBytes(kShortId);
    ASSERT_GT(shortBytes, 0u);
    // The long wave lasts 1.5 s against 0.1 s, fifteen times as much. The factor of 4 guards the
    // checks below: they tell the two sounds apart by comparing the queue with the size of the
    // short one.
    ASSERT_GT(longBytes, 4 * shortBytes);
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), shortBytes) << "most of the long sound is still queued";

    ASSERT_TRUE(Host::PlaySoundW(kShortId, nullptr, kGameFlags));
    // At most, not exactly: the device may have taken part of the short sound already. Had it been
    // appended to the long one, the queue would be far above this bound.
    EXPECT_LE(Host::Testing::QueuedSoundBytes(), shortBytes) << "the long sound was cleared from the queue";

    EXPECT_TRUE(Host::PlaySoundW(nullptr, nullptr, 0));
    EXPECT_EQ(Host::Testing::QueuedSoundBytes(), 0u) << "a null sound stops playing";
}

// Waits up to ten seconds for the device to take everything queued.
bool QueueDrains() {
    // 1000 rounds of 10 ms. The loop also ends on timeout, which is why the queue is asked once
    // more for the result.
    for (int i = 0; i < 1000 && Host::Testing::QueuedSoundBytes() > 0; ++i) usleep(10000);
    return Host::Testing::QueuedSoundBytes() == 0;
}

TEST_F(SoundTest, ASoundAfterAStopPlaysToItsEnd) {
    // While nothing plays the device rests; the next sound must wake it.
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kShortId, nullptr, kGameFlags));
    EXPECT_TRUE(QueueDrains()) << "the first sound went to the device";
    ASSERT_TRUE(Host::PlaySoundW(nullptr, nullptr, 0));
    // The long sound is used here so that the queue cannot have run empty before the next line
    // looks at it.
    ASSERT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), 0u);
    EXPECT_TRUE(QueueDrains()) << "the sound after the stop went to the device";
}

TEST_F(SoundTest, NoStopLeavesThePlayingSoundAlone) {
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    const std::uint32_t shortBytes = Host::Testing::ConvertedSoundBytes(kShortId);
    // With SND_NOSTOP a busy device makes the call fail instead of cutting the sound. Had the
    // short one replaced the long one, the queue could hold no more than shortBytes.
    EXPECT_FALSE(Host::PlaySoundW(kShortId, nullptr, kGameFlags | Host::SND_NOSTOP));
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), shortBytes);
}

TEST_F(SoundTest, OtherFormatsAreConvertedToTheDevice) {
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kMonoId, nullptr, kGameFlags));
    const std::uint32_t monoBytes = Host::Testing::ConvertedSoundBytes(kMonoId);
    const std::uint32_t shortBytes = Host::Testing::ConvertedSoundBytes(kShortId);
    // Both last 0.1 s, so once converted to one device format they take about the same room.
    EXPECT_GT(monoBytes, shortBytes * 9 / 10);
    // The sources differ eightfold, 2205 bytes of samples against 17640, so samples passed on
    // unconverted would fall well outside these ten percent.
    EXPECT_LT(monoBytes, shortBytes * 11 / 10);
}

TEST_F(SoundTest, DamagedOrMissingSoundsFailWithoutCuttingTheQueue) {
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    const std::uint32_t before = Host::Testing::QueuedSoundBytes();
    EXPECT_FALSE(Host::PlaySoundW(kBrokenId, nullptr, kGameFlags));
    EXPECT_FALSE(Host::PlaySoundW(4242, nullptr, kGameFlags));
    // Without SND_NODEFAULT Windows may fall back to a default sound; here the call still has to
    // fail and leave the queue alone.
    EXPECT_FALSE(Host::PlaySoundW(4242, nullptr, Host::SND_RESOURCE | Host::SND_ASYNC));
    // The device keeps draining while the test runs, so the queue is compared with half of its
    // earlier size and not with all of it.
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), before / 2);
}

// Forged sounds: each is refused when it is looked up, before any converter sees it (a rate
// of 1 Hz made SDL's converter grow to gigabytes and crash), with one line on stderr, and
// the sound playing goes on. The game's own sounds pass.
struct ForgedSound {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to; the image is built
    // when the test runs. The text in why need only occur somewhere in the reported problem.
    std::vector<unsigned char> (*make)();
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show the name and not the raw bytes of the struct.
void PrintTo(const ForgedSound& c, std::ostream* out) { *out << c.name; }

// Overwrites in place and never grows the image: at + 1 must lie inside it, and at + 3 for Set32.
void Set16(std::vector<unsigned char>& w, std::size_t at, std::uint32_t v) {
    w[at] = static_cast<unsigned char>(v & 0xFF);
    w[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void Set32(std::vector<unsigned char>& w, std::size_t at, std::uint32_t v) {
    Set16(w, at, v & 0xFFFF);
    Set16(w, at + 2, v >> 16);
}

class ForgedSoundTest : public SoundTest, public ::testing::WithParamInterface<ForgedSound> {};

TEST_P(ForgedSoundTest, IsRefusedAtLoadAndSaidOnce) {
    const std::vector<unsigned char> forged = GetParam().make();
    EXPECT_NE(Host::WaveFormatProblem(forged.data(), forged.size()).find(GetParam().why), std::string::npos)
        << Host::WaveFormatProblem(forged.data(), forged.size());
    // The entry points into forged, which therefore has to live until the last PlaySoundW of the
    // test. The table is registered again because push_back changes its size and may move its
    // storage.
    table_.push_back({kBrokenId + 1, Host::ResourceType::Wave, forged.data(), forged.size()});
    Host::RegisterResources(table_.data(), table_.size());
    UseDriver("dummy");
    ASSERT_TRUE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    const std::uint32_t before = Host::Testing::QueuedSoundBytes();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Host::PlaySoundW(kBrokenId + 1, nullptr, kGameFlags));
    EXPECT_FALSE(Host::PlaySoundW(kBrokenId + 1, nullptr, kGameFlags));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Two refused plays, one line: the whole of stderr is compared, so a second report or any
    // other output fails the test.
    EXPECT_EQ(said, "Tobbel: sound " + std::to_string(kBrokenId + 1) + " is damaged (" +
                        Host::WaveFormatProblem(forged.data(), forged.size()) + "); it is not played.\n");
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), before / 2);
    Host::Testing::RecordSounds(true);
    // Recording must not bypass the format check: a damaged sound is refused there as well.
    EXPECT_FALSE(Host::PlaySoundW(kBrokenId + 1, nullptr, kGameFlags));
}

// A wave with one field of width bytes at at set to value.
std::vector<unsigned char> Patched(std::vector<unsigned char> w, std::size_t at, int width, std::uint32_t value) {
    // The wave comes in by value, so the caller's copy stays as it was. Any width other than 2 is
    // written as 4 bytes.
    if (width == 2) {
        Set16(w, at, value);
    } else {
        Set32(w, at, value);
    }
    return w;
}

// The offsets are those of the header: 4 the RIFF size, 20 the format, 22 the channels, 24
// the rate, 32 the block size, 34 the bits, 40 the data size.
INSTANTIATE_TEST_SUITE_P(
    Forged, ForgedSoundTest,
    ::testing::Values(
        ForgedSound{"rateOfOneHertz", [] { return MakeWave(1, 1, 8, 4410); }, "sample rate 1 Hz"},
        ForgedSound{"rateOfFourGigahertz", [] { return Patched(MakeWave(44100, 1, 8, 4410), 24, 4, 0xFFFFFFFFu); },
                    "sample rate"},
        ForgedSound{"noChannels", [] { return Patched(MakeWave(44100, 1, 8, 4410), 22, 2, 0); }, "0 channels"},
        ForgedSound{"manyChannels", [] { return Patched(MakeWave(44100, 1, 8, 4410), 22, 2, 200); }, "200 channels"},
        ForgedSound{"sevenBits", [] { return Patched(MakeWave(44100, 1, 8, 4410), 34, 2, 7); }, "7 bits"},
        ForgedSound{"compressed", [] { return Patched(MakeWave(44100, 1, 8, 4410), 20, 2, 2); }, "not plain PCM"},
        ForgedSound{"sizesDisagree", [] { return Patched(MakeWave(44100, 2, 16, 4410), 32, 2, 3); }, "do not agree"},
        ForgedSound{"samplesPastTheEnd", [] { return Patched(MakeWave(44100, 1, 8, 4410), 40, 4, 0x7FFFFFF0u); },
                    "cut short"},
        ForgedSound{"noSamples",
                    [] {
                        // With no frames the image is the bare 44-byte header. Cutting it to 36
                        // removes the data chunk's tag and size, and the RIFF size becomes 36 - 8
                        // = 28 to match, so that the missing samples are the one thing wrong.
                        auto w = MakeWave(44100, 1, 8, 0);
                        w.resize(36);
                        return Patched(w, 4, 4, 28);
                    },
                    "no samples"},
        ForgedSound{"notRiff",
                    [] {
                        auto w = MakeWave(44100, 1, 8, 10);
                        w[0] = 'X';
                        return w;
                    },
                    "no RIFF"},
        ForgedSound{"cutInTheFormat", [] { return BrokenWave(); }, "cut short"}),
    [](const ::testing::TestParamInfo<ForgedSound>& info) { return std::string(info.param.name); });

TEST_F(SoundTest, TheProgramsOwnSoundsAndTheUsualFormatsPass) {
    TobbelResources::Register();
    for (int id : {TobbelResources::CoinSoundId, TobbelResources::LostLifeSoundId}) {
        const Host::ResourceEntry* entry = Host::FindResource(id, Host::ResourceType::Wave);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Host::WaveFormatProblem(entry->data, entry->size), "") << id;
    }
    for (const auto& wave :
         {LongWave(), ShortWave(), MonoWave(), MakeWave(8000, 1, 8, 100), MakeWave(96000, 2, 16, 100)}) {
        EXPECT_EQ(Host::WaveFormatProblem(wave.data(), wave.size()), "");
    }
}

TEST_F(SoundTest, PlaysFromMemoryAndFromAFile) {
    UseDriver("dummy");
    EXPECT_TRUE(Host::PlaySoundW(reinterpret_cast<const Host::WCHAR*>(ShortWave().data()), nullptr,
                                 Host::SND_MEMORY | Host::SND_ASYNC));
    // The memory form passes no length, so the buffer is made larger than a 44-byte wave header.
    const std::vector<unsigned char> notRiff(64, 'x');
    EXPECT_FALSE(Host::PlaySoundW(reinterpret_cast<const Host::WCHAR*>(notRiff.data()), nullptr,
                                  Host::SND_MEMORY | Host::SND_ASYNC));

    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tobbel_sound_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner scope closes the stream, and so flushes the file, before it is played.
        std::ofstream file(folder / "beep.wav", std::ios::binary);
        file.write(reinterpret_cast<const char*>(ShortWave().data()), static_cast<std::streamsize>(ShortWave().size()));
    }
    // Windows-form separators are accepted.
    const std::string path = folder.string() + "\\beep.wav";
    // Widens byte by byte, which is right for an ASCII path.
    const std::u16string widePath(path.begin(), path.end());
    EXPECT_TRUE(Host::PlaySoundW(widePath.c_str(), nullptr, Host::SND_FILENAME | Host::SND_ASYNC));
    EXPECT_GT(Host::Testing::QueuedSoundBytes(), 0u);
    EXPECT_FALSE(Host::PlaySoundW(u"/nonexistent/tobbel.wav", nullptr, Host::SND_FILENAME | Host::SND_ASYNC));
    std::filesystem::remove_all(folder);
}

TEST_F(SoundTest, WithoutADeviceEverySoundIsSilentAndSaidOnce) {
    UseDriver("tobbel-no-such-driver");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Host::PlaySoundW(kShortId, nullptr, kGameFlags));
    EXPECT_FALSE(Host::PlaySoundW(kLongId, nullptr, kGameFlags));
    EXPECT_TRUE(Host::PlaySoundW(nullptr, nullptr, 0)) << "stopping nothing is fine";
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Host::Testing::QueuedSoundBytes(), 0u);
    const auto first = said.find("no audio device");
    ASSERT_NE(first, std::string::npos) << said;
    // Searching on from just past the first hit finds a second message, if the other sound or the
    // stop had printed one.
    EXPECT_EQ(said.find("no audio device", first + 1), std::string::npos) << said;
}

// The program ends with the device open and its converted sounds kept: the static destructors
// close the device once and free each sound once. A child process, so that it really exits.
TEST_F(SoundTest, AProgramEndsCleanlyAfterASoundPlayedOnADevice) {
    // The codes 3 and 4 tell which sound failed, and _Exit skips the static destructors on that
    // path. std::exit runs them, so a crash while closing ends the child by a signal and not with
    // code 0.
    EXPECT_EXIT(
        {
            UseDriver("dummy");
            if (!Host::PlaySoundW(kShortId, nullptr, kGameFlags)) std::_Exit(3);
            if (!Host::PlaySoundW(kMonoId, nullptr, kGameFlags)) std::_Exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
