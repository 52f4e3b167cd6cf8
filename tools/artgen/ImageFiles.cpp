/*
 * Turns canvases into BMP, ICO, PNG and SVG data in memory, and reads 24-bit BMP data back into a
 * canvas. The encoders build their result field by field and return it; only ReadFile and
 * WriteFile touch the disk. BMP and ICO numbers go low byte first through Put16 and Put32, while
 * PNG numbers go high byte first through PutBe32, except the lengths inside deflate blocks. An
 * alpha plane is indexed as y * width + x beside the canvas, so its size has to match; only
 * EncodePng checks that.
 */
#include "tools/artgen/ImageFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace ArtGen {

namespace {

void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The reverse byte order of Put32: 0x00000D01 goes out as 00 00 0D 01.
void PutBe32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// CRC-32 as PNG chunks need it, worked a byte at a time through a table that is built once, on the
// first call. The register starts as all ones and is inverted at the end, so empty input gives 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the body alone, but the checksum covers type and body together, which is why
// the two are first joined in typed. An empty body, as for IEND, still gets a length of 0 and a
// checksum.
void PngChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed;
    typed.reserve(body.size() + 4);
    for (int i = 0; i < 4; ++i) typed.push_back(static_cast<std::uint8_t>(type[i]));
    for (std::uint8_t b : body) typed.push_back(b);
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

Bytes EncodeBmp24(const Canvas& picture) {
    const int w = picture.Width(), h = picture.Height();
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, 15 + 3 = 18, and clearing
    // the low two bits gives 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
    Bytes out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means that the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture.Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t p = static_cast<std::uint32_t>(w) * 3; p < stride; ++p) out.push_back(0);
    }
    return out;
}

// The images are built before the directory, because its entries hold their lengths and offsets.
// Both axes are scaled by the picture's width, so the picture is expected to be square, with width
// times width alpha bytes.
Bytes EncodeIco(const Canvas& picture, const std::vector<std::uint8_t>& alpha, const std::vector<int>& sizes) {
    const int from = picture.Width();
    std::vector<Bytes> images;
    for (int size : sizes) {
        Bytes image;
        Put32(image, 40);
        Put32(image, static_cast<std::uint32_t>(size));
        Put32(image, static_cast<std::uint32_t>(size) * 2);  // the colours and the mask
        Put16(image, 1);
        Put16(image, 32);
        for (int i = 0; i < 6; ++i) Put32(image, 0);  // BI_RGB, no sizes or palette
        for (int y = size - 1; y >= 0; --y)
            for (int x = 0; x < size; ++x) {
                // Integer scaling picks the source pixel: from 64 down to 16, x = 5 reads column
                // 20.
                const int sx = x * from / size, sy = y * from / size;
                const Rgb c = picture.Get(sx, sy);
                image.push_back(c.b);
                image.push_back(c.g);
                image.push_back(c.r);
                image.push_back(alpha[static_cast<std::size_t>(sy) * from + sx]);
            }
        // Mask rows hold one bit per pixel and are padded to 32 bits: size 16 gives 4 bytes, size
        // 48 gives 79 / 32 * 4 = 8.
        const int rowBytes = (size + 31) / 32 * 4;
        for (int y = size - 1; y >= 0; --y) {
            Bytes row(static_cast<std::size_t>(rowBytes), 0);
            for (int x = 0; x < size; ++x) {
                const int sx = x * from / size, sy = y * from / size;
                // Only fully transparent pixels get a mask bit; partly covered ones rely on their
                // alpha byte. The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
                if (alpha[static_cast<std::size_t>(sy) * from + sx] == 0)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            image.insert(image.end(), row.begin(), row.end());
        }
        images.push_back(std::move(image));
    }
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, static_cast<std::uint32_t>(sizes.size()));
    // The first image follows the 6-byte header and 16 bytes per entry, so three sizes give 54.
    // Later offsets add up the image lengths, so the images must be appended in the order of the
    // entries.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The field is one byte wide, and 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
        out.push_back(static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Four bytes per pixel already end a row on a four-byte boundary, so there is no padding. The
// alpha vector is read without a size check and needs width times height entries.
Bytes EncodeBmp32(const Canvas& picture, const std::vector<std::uint8_t>& alpha) {
    const int w = picture.Width(), h = picture.Height();
    // Pixel data begins at 14 + 124 = 138, so the fields written from headerSize up to the pixel
    // loop must add up to exactly 124 bytes.
    const std::uint32_t headerSize = 124, offset = 14 + headerSize;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(w) * h * 4;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, headerSize);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3);  // BI_BITFIELDS
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000u);                    // red mask
    Put32(out, 0x0000FF00u);                    // green mask
    Put32(out, 0x000000FFu);                    // blue mask
    Put32(out, 0xFF000000u);                    // alpha mask
    Put32(out, 0x73524742u);                    // 'sRGB'
    for (int i = 0; i < 9; ++i) Put32(out, 0);  // endpoints, unused for sRGB
    for (int i = 0; i < 3; ++i) Put32(out, 0);  // gamma
    Put32(out, 4);                              // LCS_GM_IMAGES
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture.Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            out.push_back(alpha[static_cast<std::size_t>(y) * w + x]);
        }
    }
    return out;
}

Bytes EncodePng(const Canvas& picture) { return EncodePng(picture, {}); }

// The length of alpha decides the format: exactly width times height entries give four channels.
// With another length, such as the empty vector from the overload above, alpha is ignored and
// three channels are written.
Bytes EncodePng(const Canvas& picture, const std::vector<std::uint8_t>& alpha) {
    const int w = picture.Width(), h = picture.Height();
    const bool withAlpha = alpha.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const int channels = withAlpha ? 4 : 3;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(h) * (w * channels + 1));
    for (int y = 0; y < h; ++y) {
        // A row opens with its filter type; 0 means that the bytes follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture.Get(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
            if (withAlpha) raw.push_back(alpha[static_cast<std::size_t>(y) * w + x]);
        }
    }
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    // A stored block holds at most 65535 bytes, so the data is cut up: an 800 by 600 picture
    // without alpha has 600 * 2401 = 1440600 bytes and takes 22 blocks. The test sits at the end
    // so that even empty data gets its final block.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        Put16(z, static_cast<std::uint32_t>(n));
        Put16(z, static_cast<std::uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, filter bytes included, which has to close the zlib
    // stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);

    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    PutBe32(ihdr, static_cast<std::uint32_t>(w));
    PutBe32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});
    PngChunk(out, "IHDR", ihdr);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", {});
    return out;
}

// The size test comes first so that the header reads stay inside the file. The canvas is replaced
// only after the checks have passed, so a false result leaves it as it was. Top-down files, which
// have a negative height, are refused.
bool DecodeBmp24(const Bytes& file, Canvas& picture) {
    auto u32 = [&file](std::size_t at) {
        return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
               static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
    };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
    const std::uint32_t offset = u32(10);
    const auto w = static_cast<std::int32_t>(u32(18)), h = static_cast<std::int32_t>(u32(22));
    const unsigned bits = file[28] | file[29] << 8;
    if (bits != 24 || u32(30) != 0 || w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~static_cast<std::size_t>(3);
    // The full pixel array must be there, padding included; extra bytes after it are accepted.
    if (offset + stride * static_cast<std::size_t>(h) > file.size()) return false;
    picture = Canvas(w, h);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = offset + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            picture.Set(x, y, Rgb{file[at + 2], file[at + 1], file[at]});
        }
    }
    return true;
}

// True means that the file could be opened: an empty file gives true and empty data, and a failed
// open leaves data alone.
bool ReadFile(const std::string& path, Bytes& data) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

std::string EncodeSvg(const Canvas& picture, const std::vector<std::uint8_t>& alpha) {
    const int w = picture.Width(), h = picture.Height();
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
        std::to_string(h) + "\" shape-rendering=\"crispEdges\">\n";
    const auto alphaAt = [&](int x, int y) { return alpha[static_cast<std::size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const Rgb colour = picture.Get(x, y);
            const std::uint8_t a = alphaAt(x, y);
            // A run goes on while colour and alpha both match: if pixels 3 to 7 are alike, end
            // becomes 8 and one rect with x 3 and width 5 is written. Starting at x + 1 makes the
            // outer loop move on even for a single pixel.
            int end = x + 1;
            while (end < w && picture.Get(end, y) == colour && alphaAt(end, y) == a) ++end;
            if (a != 0) {
                char rect[160];
                std::snprintf(rect, sizeof rect,
                              "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"", x, y, end - x,
                              colour.r, colour.g, colour.b);
                out += rect;
                // Opacity defaults to 1, so opaque runs need no attribute. An alpha of 128 gives
                // 0.502.
                if (a != 255) {
                    std::snprintf(rect, sizeof rect, " fill-opacity=\"%.4g\"", a / 255.0);
                    out += rect;
                }
                out += "/>\n";
            }
            x = end;
        }
    return out + "</svg>\n";
}

bool WriteFile(const std::string& path, const Bytes& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

}  // namespace ArtGen
