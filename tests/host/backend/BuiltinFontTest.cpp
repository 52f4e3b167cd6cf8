// The game's own letters, used when the machine has no font at all: every character of the
// game's texts and of a player's name has a picture of its own, in the cell asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/BuiltinFont.h"

namespace {

using Host::detail::FontFace;
using Host::detail::Glyph;

Host::LOGFONTW Font(int height, int weight = 0) {
    Host::LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    return font;
}

// The picture of a character as rows of '#' and '.', "" when it has no ink.
std::string Picture(const FontFace& face, char32_t ch) {
    const Glyph* glyph = face.GlyphOf(ch);
    if (glyph == nullptr) return "";
    std::string picture;
    for (int y = 0; y < face.CellHeight(); ++y) {
        for (int x = 0; x < glyph->width; ++x) {
            picture += glyph->coverage[static_cast<std::size_t>(y * glyph->width + x)] != 0 ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}

TEST(BuiltinFont, EveryPrintableLatin1CharacterHasAPictureOfItsOwn) {
    const auto face = Host::detail::OpenBuiltinFace(Font(16));
    std::map<std::string, char32_t> seen;
    std::vector<char32_t> characters;
    for (char32_t ch = 0x21; ch <= 0x7E; ++ch) characters.push_back(ch);
    for (char32_t ch = 0xA1; ch <= 0xFF; ++ch) characters.push_back(ch);
    const std::string box = Picture(*face, 0x4E00);  // no letter for it: a box
    ASSERT_NE(box, "");
    int boxes = 0;
    for (char32_t ch : characters) {
        const std::string picture = Picture(*face, ch);
        EXPECT_NE(picture, "") << "U+" << std::hex << static_cast<unsigned>(ch);
        if (picture == box) {
            ++boxes;
            continue;
        }
        const auto [at, fresh] = seen.emplace(picture, ch);
        // ASCII and the accented letters are each drawn their own way.
        if (ch < 0x80 || (ch >= 0xC0 && ch != 0xD0 && ch != 0xDE && ch != 0xF0 && ch != 0xFE)) {
            EXPECT_TRUE(fresh) << "U+" << std::hex << static_cast<unsigned>(ch) << " looks like U+"
                               << static_cast<unsigned>(at->second);
        }
    }
    // The game's own texts need the degree sign; a name may hold any Latin-1 letter.
    EXPECT_NE(Picture(*face, 0xB0), box);
    for (char32_t ch = 0xC0; ch <= 0xFF; ++ch)
        EXPECT_NE(Picture(*face, ch), box) << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(Picture(*face, U' '), "");
}

TEST(BuiltinFont, FillsTheCellAskedForAtAFixedPitch) {
    for (int height : {8, 13, 16, 24, 40, -16}) {
        SCOPED_TRACE(height);
        const auto face = Host::detail::OpenBuiltinFace(Font(height));
        Host::TEXTMETRICW metrics{};
        face->Metrics(&metrics);
        const int cell = height < 0 ? -height : height;
        EXPECT_EQ(face->CellHeight(), cell);
        EXPECT_EQ(metrics.tmHeight, cell);
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, cell);
        EXPECT_GT(metrics.tmDescent, 0);
        EXPECT_EQ(face->Advance(U'i'), face->Advance(U'W'));
        EXPECT_EQ(face->Advance(U' '), metrics.tmAveCharWidth);
        // Ink stays inside the cell and the advance.
        const Glyph* glyph = face->GlyphOf(U'g');
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->coverage.size(), static_cast<std::size_t>(glyph->width * cell));
        EXPECT_LE(glyph->width, face->Advance(U'g'));
    }
    // A larger cell grows the letters by whole pixels.
    EXPECT_GT(Host::detail::OpenBuiltinFace(Font(40))->Advance(U'A'),
              Host::detail::OpenBuiltinFace(Font(16))->Advance(U'A'));
}

TEST(BuiltinFont, BoldIsHeavier) {
    const auto regular = Host::detail::OpenBuiltinFace(Font(16));
    const auto bold = Host::detail::OpenBuiltinFace(Font(16, 700));
    auto ink = [](const std::string& picture) { return std::count(picture.begin(), picture.end(), '#'); };
    EXPECT_GT(ink(Picture(*bold, U'E')), ink(Picture(*regular, U'E')));
}

}  // namespace
