#include "platform/backend/virtual/VirtualFonts.h"

#include <algorithm>

#include "platform/backend/BuiltinFont.h"

namespace Host::detail {

namespace {

constexpr int kDefaultCell = 16;

class BoxFace : public FontFace {
public:
    BoxFace(const LOGFONTW& font, int cell) : cell(cell), advance(std::max(1, cell / 2)), ascent(cell * 4 / 5) {
        metrics = FixedPitchMetrics(font, cell, ascent, advance);
    }

    void Metrics(TEXTMETRICW* out) const override { *out = metrics; }
    int CellHeight() const override { return cell; }
    int Advance(char32_t) const override { return advance; }

    // Each character but the space is the outline of a box from the top of the capitals
    // down to the baseline, one pixel in from the sides of its advance, with the low bits of
    // its code as dots across the middle, so that different text draws differently.
    const Glyph* GlyphOf(char32_t ch) const override {
        const int top = cell - ascent;
        const int bottom = ascent;  // exclusive
        if (ch == U' ' || advance < 3 || bottom - top < 2) return nullptr;
        glyph.advance = advance;
        glyph.left = 0;
        glyph.width = advance;
        glyph.coverage.assign(static_cast<std::size_t>(advance) * static_cast<std::size_t>(cell), 0);
        const int left = 1;
        const int right = advance - 1;  // exclusive
        const int middle = (top + bottom) / 2;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const bool edge = y == top || y == bottom - 1 || x == left || x == right - 1;
                const int bit = x - left - 1;
                const bool dot = y == middle && bit >= 0 && bit < 16 && ((ch >> bit) & 1) != 0;
                if (edge || dot)
                    glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(advance) + x] = 255;
            }
        }
        return &glyph;
    }

private:
    int cell;
    int advance;
    int ascent;
    TEXTMETRICW metrics{};
    mutable Glyph glyph;  // the last one asked for
};

}  // namespace

// A positive height is the cell, a negative one the character height; both are taken as the
// cell here.
std::shared_ptr<FontFace> VirtualFonts::Open(const LOGFONTW& font) {
    const int height = font.lfHeight == 0 ? kDefaultCell : std::clamp<int>(std::abs(font.lfHeight), 1, 1000);
    return std::make_shared<BoxFace>(font, height);
}

}  // namespace Host::detail
