/*
 * Reads a BMP held in memory into top-down 0xAARRGGBB pixels. ReadLayout first turns the headers
 * into a Layout, then DecodeBmp checks that the rows and the palette it describes lie within the
 * data, and only then reads pixels. DecodeBmpFile loads the rest of an open file, decodes it the
 * same way and writes the result, without alpha, into memory its caller supplies. Bad or
 * unsupported input gives false.
 */
#include "platform/backend/virtual/VirtualPictures.h"

#include <cstdio>

namespace Host::detail {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB
constexpr std::uint32_t kBitFields = 3;        // BI_BITFIELDS: 32-bit pixels with colour masks
constexpr std::uint32_t kV4HeaderBytes = 108;  // the first header that carries an alpha mask
constexpr long long kMaxSide = 32768;
// Sides within kMaxSide can still multiply to too much: 8192 x 4096 is exactly this limit, while
// 32768 x 32768 is refused.
constexpr long long kMaxPixels = 1LL << 25;

// Built from single bytes, so neither the alignment of p nor the byte order of the machine
// matters.
std::uint32_t Le16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Le32(const unsigned char* p) { return Le16(p) | Le16(p + 2) << 16; }

// What the headers say, brought to one form for both header kinds. The offsets count from the
// start of the file data and are not yet checked against its size.
struct Layout {
    long long width = 0;
    long long height = 0;  // rows, always positive
    bool topDown = false;
    int bits = 0;
    std::size_t pixels = 0;   // offset of the first row
    std::size_t palette = 0;  // offset of the palette
    int paletteEntryBytes = 4;
    std::uint32_t colours = 0;
    // 32-bit pixels: red, green, blue, alpha.
    std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
};

// The size test comes first in the condition because the signature and the header length are read
// from those bytes. A true result covers the dimensions and compression only; DecodeBmp checks the
// bit depth and the offsets.
bool ReadLayout(const unsigned char* data, std::size_t size, Layout* out) {
    if (size < kFileHeaderBytes + kCoreHeaderBytes || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t header = Le32(data + kFileHeaderBytes);
    const unsigned char* h = data + kFileHeaderBytes;
    out->pixels = Le32(data + 10);
    out->palette = kFileHeaderBytes + header;
    if (header == kCoreHeaderBytes) {
        out->width = Le16(h + 4);
        out->height = Le16(h + 6);
        out->bits = static_cast<int>(Le16(h + 10));
        // Core headers have palette entries of three bytes, without the fourth, unused byte of the
        // later ones.
        out->paletteEntryBytes = 3;
    } else {
        if (header < kInfoHeaderBytes || size < kFileHeaderBytes + kInfoHeaderBytes) return false;
        out->width = static_cast<std::int32_t>(Le32(h + 4));
        const auto height = static_cast<std::int32_t>(Le32(h + 8));
        out->topDown = height < 0;
        // Widened before the sign is changed, since the lowest 32-bit value has no positive
        // counterpart in 32 bits. A negative height marks rows stored from the top down.
        out->height = height < 0 ? -static_cast<long long>(height) : height;
        out->bits = static_cast<int>(Le16(h + 14));
        const std::uint32_t compression = Le32(h + 16);
        if (compression == kBitFields) {
            if (out->bits != 32 || size < kFileHeaderBytes + kInfoHeaderBytes + 12) return false;
            // Masks inside a V4 or V5 header, else the three right after it (no alpha then).
            const unsigned char* m = h + kInfoHeaderBytes;
            for (int i = 0; i < 3; ++i) out->masks[i] = Le32(m + 4 * i);
            out->masks[3] = header >= kV4HeaderBytes ? Le32(m + 12) : 0;
            if (header == kInfoHeaderBytes) out->palette += 12;
        } else if (compression != kUncompressed) {
            return false;
        }
        out->colours = Le32(h + 32);
    }
    // A count of 0 means the full palette: 4 bits per pixel give 16 entries.
    if (out->bits <= 8 && out->colours == 0) out->colours = 1u << out->bits;
    return out->width > 0 && out->height > 0 && out->width <= kMaxSide && out->height <= kMaxSide &&
           out->width * out->height <= kMaxPixels;
}

// One colour component by its mask, scaled to 0..255.
std::uint32_t Component(std::uint32_t pixel, std::uint32_t mask) {
    // Without this the loop below would find no set bit to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    // Dividing by the largest value the mask can hold stretches narrow fields to the full range:
    // with mask 0xF800 the shift is 11 and top is 31, so 31 becomes 255 and 16 becomes 131.
    return ((pixel & mask) >> shift) * 255 / top;
}

}  // namespace

// A false return can come after out has been resized and partly filled, when a pixel names a
// missing colour, so out counts only on true.
bool VirtualPictures::DecodeBmp(const unsigned char* data, std::size_t size, DecodedPicture* out) {
    Layout layout;
    if (data == nullptr || !ReadLayout(data, size, &layout)) return false;
    const int bits = layout.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes.
    const std::size_t stride = static_cast<std::size_t>((layout.width * bits + 31) / 32 * 4);
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.height);
    // The offset is compared with size first so that the unsigned subtraction cannot wrap, and
    // dividing by stride avoids a product that could overflow.
    if (layout.pixels > size || (size - layout.pixels) / stride < height) return false;
    if (bits <= 8 && (layout.palette > size ||
                      (size - layout.palette) / static_cast<std::size_t>(layout.paletteEntryBytes) < layout.colours))
        return false;

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->argb.assign(width * height, 0);
    bool anyAlpha = false;
    for (std::size_t row = 0; row < height; ++row) {
        // Bottom-up files store the last row first, so output row 0 is read from stored row height
        // - 1.
        const unsigned char* in = data + layout.pixels + (layout.topDown ? row : height - 1 - row) * stride;
        std::uint32_t* pixel = out->argb.data() + row * width;
        for (std::size_t x = 0; x < width; ++x) {
            if (bits == 32) {
                const std::uint32_t value = Le32(in + x * 4);
                const std::uint32_t alpha = Component(value, layout.masks[3]);
                // One pixel with alpha is enough to make the whole channel count after the loop.
                if (alpha != 0) anyAlpha = true;
                pixel[x] = alpha << 24 | Component(value, layout.masks[0]) << 16 |
                           Component(value, layout.masks[1]) << 8 | Component(value, layout.masks[2]);
                continue;
            }
            if (bits == 24) {
                const unsigned char* p = in + x * 3;
                // Stored as blue, green, red; the alpha stays 0 here and is filled in after the
                // loop.
                pixel[x] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
                continue;
            }
            const std::size_t bit = x * static_cast<std::size_t>(bits);
            // The leftmost pixel sits in the highest bits of a byte. With 4 bits, pixel 2 starts
            // at bit 8 and takes shift 4 in byte 1, and pixel 3 takes shift 0 in the same byte.
            const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
            const std::uint32_t index = (in[bit / 8] >> shift) & ((1u << bits) - 1);
            // The palette may be shorter than the bit depth allows, and only layout.colours
            // entries were checked to lie within the data.
            if (index >= layout.colours) return false;
            const unsigned char* c = data + layout.palette + index * static_cast<std::size_t>(layout.paletteEntryBytes);
            pixel[x] = static_cast<std::uint32_t>(c[2]) << 16 | static_cast<std::uint32_t>(c[1]) << 8 | c[0];
        }
    }
    // An alpha channel that is zero everywhere carries nothing: the picture is opaque.
    out->hasAlpha = bits == 32 && layout.masks[3] != 0 && anyAlpha;
    if (!out->hasAlpha)
        for (auto& p : out->argb) p |= 0xFF000000u;
    return true;
}

// The picture must begin at the current file position, because the offsets in its header count
// from there. pixelsFor is asked only once decoding has succeeded, and must give room for width
// times height pixels, with no gap between rows.
bool VirtualPictures::DecodeBmpFile(std::FILE* file, const PixelsFor& pixelsFor) {
    if (!file) return false;
    // The rest of the file at its own size, in one read.
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - start));
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    DecodedPicture picture;
    if (!DecodeBmp(bytes.data(), bytes.size(), &picture)) return false;
    // Frees the file's bytes before pixelsFor is asked for more memory; clear() would keep the
    // capacity.
    std::vector<unsigned char>().swap(bytes);
    std::uint32_t* pixels = pixelsFor(picture.width, picture.height);
    if (!pixels) return false;
    // 0xAARRGGBB to 0x00BBGGRR: red and blue change places, the alpha goes.
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        const std::uint32_t p = picture.argb[i];
        // For example 0x80112233 becomes 0x00332211.
        pixels[i] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    return true;
}

}  // namespace Host::detail
