#include "platform/backend/virtual/VirtualFonts.h"

#include <algorithm>

namespace Host::detail {

namespace {

constexpr int kDefaultCell = 16;

class BoxFace : public FontFace {
public:
    BoxFace(const LOGFONTW& font, int cell) : cell(cell), advance(std::max(1, cell / 2)), ascent(cell * 4 / 5) {
        metrics.tmHeight = cell;
        metrics.tmAscent = ascent;
        metrics.tmDescent = cell - ascent;
        metrics.tmAveCharWidth = advance;
        metrics.tmMaxCharWidth = advance;
        metrics.tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
        metrics.tmItalic = font.lfItalic ? 1 : 0;
        metrics.tmUnderlined = font.lfUnderline ? 1 : 0;
        metrics.tmStruckOut = font.lfStrikeOut ? 1 : 0;
        metrics.tmPitchAndFamily = 0;  // fixed pitch
        metrics.tmCharSet = font.lfCharSet;
    }

    void Metrics(TEXTMETRICW* out) const override { *out = metrics; }
    int CellHeight() const override { return cell; }
    int TextWidth(const std::u16string& line) const override { return static_cast<int>(line.size()) * advance; }

    // Each character but the space is the outline of a box from the top of the capitals
    // down to the baseline, one pixel in from the sides of its advance, with the low bits of
    // its code as dots across the middle, so that different text draws differently.
    bool RenderLine(const std::u16string& line, int* width, int* height,
                    std::vector<std::uint8_t>* coverage) const override {
        if (line.empty()) return false;
        *width = TextWidth(line);
        *height = cell;
        coverage->assign(static_cast<std::size_t>(*width) * static_cast<std::size_t>(cell), 0);
        const int top = cell - ascent;
        const int bottom = ascent;  // exclusive
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == u' ' || advance < 3 || bottom - top < 2) continue;
            const int left = static_cast<int>(i) * advance + 1;
            const int right = left + advance - 2;  // exclusive
            const int middle = (top + bottom) / 2;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const bool edge = y == top || y == bottom - 1 || x == left || x == right - 1;
                    const int bit = x - left - 1;
                    const bool dot = y == middle && bit >= 0 && bit < 16 && ((line[i] >> bit) & 1) != 0;
                    if (edge || dot) (*coverage)[static_cast<std::size_t>(y) * static_cast<std::size_t>(*width) + x] = 255;
                }
            }
        }
        return true;
    }

private:
    int cell;
    int advance;
    int ascent;
    TEXTMETRICW metrics{};
};

}  // namespace

// A positive height is the cell, a negative one the character height; both are taken as the
// cell here.
std::shared_ptr<FontFace> VirtualFonts::Open(const LOGFONTW& font) {
    const int height = font.lfHeight == 0 ? kDefaultCell : std::clamp<int>(std::abs(font.lfHeight), 1, 1000);
    return std::make_shared<BoxFace>(font, height);
}

}  // namespace Host::detail
