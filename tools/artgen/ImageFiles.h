// Picture file encodings written by the generator: 24-bit BMP, 32-bit BMP with alpha, PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace ArtGen {

using Bytes = std::vector<std::uint8_t>;

// Uncompressed, bottom-up, rows padded to four bytes.
Bytes EncodeBmp24(const Canvas& picture);
// BITMAPV5HEADER with bit-field masks, straight alpha; alpha has one byte per pixel, top row first.
Bytes EncodeBmp32(const Canvas& picture, const std::vector<std::uint8_t>& alpha);
// A Windows icon file holding the picture at each of the sizes (scaled by nearest pixel), each as
// a 32-bit image with its alpha and an AND mask, as the Windows build's resources take it.
Bytes EncodeIco(const Canvas& picture, const std::vector<std::uint8_t>& alpha, const std::vector<int>& sizes);
// Truecolour PNG with stored (uncompressed) deflate blocks.
Bytes EncodePng(const Canvas& picture);
// The same with straight alpha, one byte per pixel, top row first.
Bytes EncodePng(const Canvas& picture, const std::vector<std::uint8_t>& alpha);

// Scalable SVG of the same pixels: one square-edged <rect> per run of equal pixels in a row, one
// unit per pixel, so any renderer scales it by nearest neighbour. Fully transparent pixels are
// left out.
std::string EncodeSvg(const Canvas& picture, const std::vector<std::uint8_t>& alpha);

// Reads back a 24-bit uncompressed BMP; false when the file is not one.
bool DecodeBmp24(const Bytes& file, Canvas& picture);
bool ReadFile(const std::string& path, Bytes& data);
bool WriteFile(const std::string& path, const Bytes& data);

}  // namespace ArtGen
