// The SDL backend: SDL2 video, audio and joysticks, SDL_ttf fonts and SDL's BMP loader.
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/Devices.h"
#include "platform/services/Sound.h"

namespace Host::detail {

namespace {

class SdlAudio : public AudioDevice {
public:
    ~SdlAudio() override { sdl::AudioReset(); }
    const char* Name() const override { return "sdl"; }
    bool Play(const SoundToPlay& sound) override {
        if (sound.wave == nullptr || sound.size == 0) return false;  // no default sound to fall back on
        return sdl::AudioPlay(sound.wave, sound.size, (sound.flags & SND_ASYNC) == 0,
                              (sound.flags & SND_NOSTOP) != 0, sound.resourceId != 0);
    }
    void Stop() override { sdl::AudioStop(); }
    std::uint32_t QueuedBytes() override { return sdl::AudioQueuedBytes(); }
    std::uint32_t ConvertedBytes(const unsigned char* wave, std::size_t size) override {
        return sdl::AudioConvertedBytes(wave, size);
    }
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
        if (!face) return nullptr;
        return std::make_shared<SdlFontFace>(std::move(face));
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

}  // namespace

const Backend* SdlBackend() {
    static const Backend backend{"sdl",
                                 CreateSdlDisplay,
                                 Make<AudioDevice, SdlAudio>,
                                 Make<JoystickDevice, SdlJoysticks>,
                                 Make<FontEngine, SdlFonts>,
                                 Make<PictureDecoder, SdlPictures>};
    return &backend;
}

}  // namespace Host::detail
