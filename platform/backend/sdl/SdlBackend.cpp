// The SDL backend: SDL2 video, audio and joysticks, SDL_ttf fonts and SDL's BMP loader.
#include "platform/backend/sdl/SdlBackend.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/backend/BuiltinFont.h"
#include "platform/backend/Devices.h"
#include "platform/services/Sound.h"

namespace Host::detail {

namespace {

class SdlAudio : public AudioDevice {
public:
    const char* Name() const override { return "sdl"; }
    bool Play(const SoundToPlay& sound) override {
        if (sound.wave == nullptr || sound.size == 0) return false;  // no default sound to fall back on
        return output.Play(sound.wave, sound.size, (sound.flags & SND_ASYNC) == 0, (sound.flags & SND_NOSTOP) != 0,
                           sound.resourceId != 0);
    }
    void Stop() override { output.Stop(); }
    std::uint32_t QueuedBytes() override { return output.QueuedBytes(); }
    std::uint32_t ConvertedBytes(const unsigned char* wave, std::size_t size) override {
        return output.ConvertedBytes(wave, size);
    }

private:
    sdl::AudioOutput output;
};

class SdlJoysticks : public JoystickDevice {
public:
    const char* Name() const override { return "sdl"; }
    UINT Slots() override { return sdl::SdlJoysticksAvailable() ? kJoystickSlots : 0; }
    bool Read(UINT slot, JoystickReading* out) override { return sdl::SdlReadJoystick(slot, out); }
};

class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(std::shared_ptr<sdl::FontFace> face) : face(std::move(face)) {}
    void Metrics(TEXTMETRICW* metrics) const override { sdl::FaceMetrics(*face, metrics); }
    int CellHeight() const override { return sdl::FaceCellHeight(*face); }
    int Advance(char32_t ch) const override { return sdl::FaceAdvance(*face, ch); }
    const Glyph* GlyphOf(char32_t ch) const override { return sdl::FaceGlyph(*face, ch); }

private:
    std::shared_ptr<sdl::FontFace> face;
};

class SdlFonts : public FontEngine {
public:
    const char* Name() const override { return "sdl"; }
    std::shared_ptr<FontFace> Open(const LOGFONTW& font) override {
        std::shared_ptr<sdl::FontFace> face = sdl::OpenFontFace(font);
        if (face) return std::make_shared<SdlFontFace>(std::move(face));
        // Not a single font on the machine: every screen still reads, in our own letters.
        TellNoFonts(font);
        return OpenBuiltinFace(font);
    }

private:
    static void TellNoFonts(const LOGFONTW& font) {
        static bool told = false;
        if (told) return;
        told = true;
        std::u16string wide;
        for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i]; ++i) wide += font.lfFaceName[i];
        // Built by appending: GCC 12 at -O3 reports a false overlap (its bug 105329) in a
        // literal put in front of a fresh string.
        std::string asked;
        if (!wide.empty()) asked.append("\"").append(Utf16ToUtf8(wide)).append("\", ");
        std::fprintf(stderr,
                     "Tobbel: no font found (looked for %smonospace and sans-serif through fontconfig); "
                     "the texts are drawn with the game's own built-in letters.\n",
                     asked.c_str());
    }
};

class SdlPictures : public PictureDecoder {
public:
    const char* Name() const override { return "sdl"; }
    bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedPicture* out) override {
        return sdl::DecodeBmp(data, size, &out->width, &out->height, &out->argb, &out->hasAlpha);
    }
    bool DecodeBmpFile(std::FILE* file, const PixelsFor& pixelsFor) override {
        return sdl::DecodeBmpFile(file, pixelsFor);
    }
};

template <typename Device, typename Made>
std::unique_ptr<Device> Make() {
    return std::make_unique<Made>();
}

// fontconfig reads its whole configuration before the first text, and the first faces match
// and open their fonts: several milliseconds that another thread spends while the first
// window is being made. Not during SDL's start, which switches the locale for a moment, and
// fontconfig reads numbers by the locale.
class FontWarmUp {
public:
    ~FontWarmUp() { Finish(); }
    void Start() {
        if (started) return;
        started = true;
        try {
            // At the usual priority, so that the scheduler gives it a free processor beside
            // the main thread. At the idle one it was often left waiting behind the main
            // thread, which then waited for it at the first text.
            thread = std::thread([] { sdl::WarmFonts(); });
        } catch (const std::system_error&) {
            // No thread: the first text reads the configuration itself.
        }
    }
    void Finish() {
        if (thread.joinable()) thread.join();
    }

private:
    bool started = false;
    std::thread thread;
};

FontWarmUp& Warming() {
    static FontWarmUp warming;
    return warming;
}

std::unique_ptr<Display> OpenSdlDisplay() {
    std::unique_ptr<Display> display;
    {
        sdl::NoBusAutolaunch noBus;
        display = CreateSdlDisplay();
    }
    if (display) Warming().Start();
    return display;
}

std::unique_ptr<FontEngine> MakeFonts() {
    Warming().Finish();
    return std::make_unique<SdlFonts>();
}

}  // namespace

namespace sdl {

bool SessionBusFindable(const char* address, const char* runtimeDir) {
    if (address != nullptr && address[0] != '\0') return true;
    if (runtimeDir == nullptr || runtimeDir[0] == '\0') return false;
    struct stat st {};
    return stat((std::string(runtimeDir) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

namespace {
constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
}  // namespace

NoBusAutolaunch::NoBusAutolaunch() {
    const char* address = std::getenv(kBusVariable);
    hadValue = address != nullptr;
    if (hadValue) saved = address;
    active = !SessionBusFindable(address, std::getenv("XDG_RUNTIME_DIR"));
    // An address of an unknown kind: libdbus gives up at once, without any input or output.
    if (active) setenv(kBusVariable, "none:", 1);
}

NoBusAutolaunch::~NoBusAutolaunch() {
    if (!active) return;
    if (hadValue) {
        setenv(kBusVariable, saved.c_str(), 1);
    } else {
        unsetenv(kBusVariable);
    }
}

}  // namespace sdl

const Backend* SdlBackend() {
    static const Backend backend{"sdl",
                                 OpenSdlDisplay,
                                 Make<AudioDevice, SdlAudio>,
                                 Make<JoystickDevice, SdlJoysticks>,
                                 MakeFonts,
                                 Make<PictureDecoder, SdlPictures>};
    return &backend;
}

}  // namespace Host::detail
