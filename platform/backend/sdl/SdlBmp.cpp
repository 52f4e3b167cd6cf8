// BMP decoding through SDL's loader, converted to exact 32-bit colours.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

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
        if (size < 34) return false;
        w = Le32(data + 18);
        h = Le32(data + 22);
        // Uncompressed, run lengths or bit fields: SDL reads anything else as if uncompressed.
        const std::int32_t compression = Le32(data + 30);
        if (compression < 0 || compression > 3) return false;
    }
    if (h < 0) h = -h;
    return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= MaxPixels;
}

// SDL's reading of the stream, which it closes; null when it fails or the picture is too large.
SDL_Surface* Read(SDL_RWops* rw) {
    if (!rw) return nullptr;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->w <= 0 || loaded->h <= 0 || static_cast<long long>(loaded->w) * loaded->h > MaxPixels) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return loaded;
}

// The picture as SDL reads it; null for data that is not a BMP or one too large.
SDL_Surface* Load(const unsigned char* data, std::size_t size) {
    if (!data || size < 26 || size > 0x7FFFFFFF || !PlausibleSize(data, size)) return nullptr;
    return Read(SDL_RWFromConstMem(data, static_cast<int>(size)));
}

// The picture read from an open file, its header checked first as Load does; null as Load.
SDL_Surface* LoadFrom(std::FILE* file) {
    unsigned char header[34];
    const long start = std::ftell(file);
    const std::size_t got = start < 0 ? 0 : std::fread(header, 1, sizeof header, file);
    if (got < 26) return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
    const long size = std::ftell(file) - start;
    if (size > 0x7FFFFFFF || !PlausibleSize(header, got) || std::fseek(file, start, SEEK_SET) != 0) return nullptr;
    return Read(SDL_RWFromFP(file, SDL_FALSE));
}

// The usual picture: 24 bits, uncompressed, a plain 40-byte header and every row in the file.
// Read rows straight into the pixels, in blocks, rather than through SDL's surface and blit
// (three passes over the logo before the first frame). Anything else goes to SDL.
enum class Plain { No, Read, Failed };

// start: where the picture begins in the file, which is there now.
Plain ReadPlain24(std::FILE* file, long start, const std::function<std::uint32_t*(int, int)>& pixelsFor) {
    unsigned char header[54];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return Plain::No;
    const auto le16 = [&](int at) { return header[at] | header[at + 1] << 8; };
    const std::int32_t offset = Le32(header + 10);
    const std::int32_t width = Le32(header + 18);
    const std::int32_t rawHeight = Le32(header + 22);
    if (!PlausibleSize(header, sizeof header) || Le32(header + 14) != 40 || le16(26) != 1 || le16(28) != 24 ||
        Le32(header + 30) != 0 || offset < 54 || rawHeight == INT32_MIN) {
        return Plain::No;
    }
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
    if (std::fseek(file, 0, SEEK_END) != 0) return Plain::No;
    const long end = std::ftell(file);
    if (end < 0 || static_cast<std::uint64_t>(end - start) < static_cast<std::uint64_t>(offset) + rowBytes * height ||
        std::fseek(file, start + offset, SEEK_SET) != 0) {
        return Plain::No;  // short: SDL tells it as it always did
    }
    std::uint32_t* pixels = pixelsFor(width, height);
    if (pixels == nullptr) return Plain::Failed;
    constexpr std::size_t BlockBytes = 64 * 1024;
    const int rowsPerBlock = static_cast<int>(std::max<std::size_t>(1, BlockBytes / rowBytes));
    std::vector<unsigned char> block(rowBytes * static_cast<std::size_t>(std::min(rowsPerBlock, height)));
    for (int done = 0; done < height;) {
        const int rows = std::min(rowsPerBlock, height - done);
        if (std::fread(block.data(), rowBytes, static_cast<std::size_t>(rows), file) != static_cast<std::size_t>(rows))
            return Plain::Failed;
        for (int r = 0; r < rows; ++r) {
            const int fileRow = done + r;  // bottom row first unless the height is negative
            const int y = rawHeight < 0 ? fileRow : height - 1 - fileRow;
            const unsigned char* in = block.data() + static_cast<std::size_t>(r) * rowBytes;
            std::uint32_t* out = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            // Blue, green, red in the file; 0x00BBGGRR in the bitmap.
            for (int x = 0; x < width; ++x, in += 3) {
                out[x] = static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
            }
        }
        done += rows;
    }
    return Plain::Read;
}

// Copies the loaded picture into 32-bit pixels of the format, without blending: what
// SDL_ConvertSurfaceFormat does, with no surface of its own in between.
bool CopyInto(SDL_Surface* loaded, std::uint32_t* pixels, Uint32 format) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels, loaded->w, loaded->h, 32, loaded->w * 4, format);
    if (!target) return false;
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    const bool copied = SDL_BlitSurface(loaded, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(target);
    return copied;
}

}  // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, int* width, int* height, std::vector<std::uint32_t>* argb,
               bool* hasAlpha) {
    SDL_Surface* loaded = Load(data, size);
    if (!loaded) return false;
    const bool alphaChannel = loaded->format->Amask != 0;
    const int w = loaded->w;
    const int h = loaded->h;
    argb->assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const bool copied = CopyInto(loaded, argb->data(), SDL_PIXELFORMAT_ARGB8888);
    SDL_FreeSurface(loaded);
    if (!copied) return false;
    *width = w;
    *height = h;
    bool anyAlpha = false;
    for (std::uint32_t p : *argb) anyAlpha |= (p >> 24) != 0;
    // An alpha channel that is zero everywhere carries nothing: the picture is opaque.
    *hasAlpha = alphaChannel && anyAlpha;
    if (!*hasAlpha)
        for (auto& p : *argb) p |= 0xFF000000u;
    return true;
}

bool DecodeBmpFile(std::FILE* file, const std::function<std::uint32_t*(int, int)>& pixelsFor) {
    if (!file) return false;
    const long start = std::ftell(file);
    if (start < 0) return false;
    const Plain plain = ReadPlain24(file, start, pixelsFor);
    if (plain != Plain::No) return plain == Plain::Read;
    if (std::fseek(file, start, SEEK_SET) != 0) return false;
    SDL_Surface* loaded = LoadFrom(file);
    if (!loaded) return false;
    const std::size_t count = static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h);
    std::uint32_t* pixels = pixelsFor(loaded->w, loaded->h);
    const bool copied = pixels != nullptr && CopyInto(loaded, pixels, SDL_PIXELFORMAT_ARGB8888);
    SDL_FreeSurface(loaded);
    if (!copied) return false;
    // 0xAARRGGBB to 0x00BBGGRR: red and blue change places, the alpha goes.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        pixels[i] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    return true;
}

}  // namespace Host::detail::sdl
