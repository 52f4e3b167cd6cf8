// BMP decoding through SDL's loader, converted to exact 32-bit colours.
#include <SDL.h>

#include "platform/backend/sdl/SdlBackend.h"

namespace Host::detail::sdl {

namespace {

constexpr long long MaxPixels = 1LL << 25;

std::int32_t Le32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Refuses headers whose size would make the decoder allocate absurd amounts before it finds
// that the data is missing.
bool PlausibleSize(const unsigned char* data, std::size_t size) {
    if (data[0] != 'B' || data[1] != 'M') return false;
    std::int32_t header = Le32(data + 14);
    long long w, h;
    if (header == 12) {
        w = data[18] | data[19] << 8;
        h = data[20] | data[21] << 8;
    } else {
        if (size < 26) return false;
        w = Le32(data + 18);
        h = Le32(data + 22);
    }
    if (h < 0) h = -h;
    return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= MaxPixels;
}

}  // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, int* width, int* height,
               std::vector<std::uint32_t>* argb, bool* hasAlpha) {
    if (!data || size < 26 || size > 0x7FFFFFFF || !PlausibleSize(data, size)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return false;
    bool alphaChannel = loaded->format->Amask != 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    if (s->w <= 0 || s->h <= 0 || static_cast<long long>(s->w) * s->h > MaxPixels) {
        SDL_FreeSurface(s);
        return false;
    }
    *width = s->w;
    *height = s->h;
    argb->resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    SDL_LockSurface(s);
    bool anyAlpha = false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<std::size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            if ((p >> 24) != 0) anyAlpha = true;
            (*argb)[static_cast<std::size_t>(y) * s->w + x] = p;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    // An alpha channel that is zero everywhere carries nothing: the picture is opaque.
    *hasAlpha = alphaChannel && anyAlpha;
    if (!*hasAlpha)
        for (auto& p : *argb) p |= 0xFF000000u;
    return true;
}

}  // namespace Host::detail::sdl
