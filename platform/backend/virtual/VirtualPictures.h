// Pictures without SDL: our own reader of uncompressed BMPs (1, 4, 8, 24 and 32 bits per
// pixel, bottom-up or top-down), the kinds the game's art and icon are saved in.
#pragma once

#include "platform/backend/PictureDecoder.h"

namespace Host::detail {

class VirtualPictures : public PictureDecoder {
public:
    const char* Name() const override { return "virtual"; }
    bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedPicture* out) override;
    bool DecodeBmpFile(std::FILE* file, const PixelsFor& pixelsFor) override;
};

}  // namespace Host::detail
