// The picture seam: decodes BMP images held in memory. Two backends: "sdl" (SDL's BMP loader)
// and "virtual" (our own reader of uncompressed BMPs, for builds without SDL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace Host::detail {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first
    bool hasAlpha = false;            // the file carried a meaningful alpha channel
};

// Asked once, with the picture's size, for the pixels it goes into; null gives up.
using PixelsFor = std::function<std::uint32_t*(int width, int height)>;

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual const char* Name() const = 0;
    // False for data that is not a BMP this decoder reads, or one too large to hold. Pure
    // black stays pure black: transparency depends on it.
    virtual bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedPicture* out) = 0;
    // Reads a BMP file from where it stands and writes it as opaque 0x00BBGGRR pixels (the
    // colours of a bitmap), top row first, into what pixelsFor gives: the same colours as
    // DecodeBmp, without holding the whole file or a 0xAARRGGBB copy beside them.
    virtual bool DecodeBmpFile(std::FILE* file, const PixelsFor& pixelsFor) = 0;
};

}  // namespace Host::detail
