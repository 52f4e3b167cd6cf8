// The generated asset set: picture sizes and formats, sheet backgrounds and figures, the
// checksum table, and the embedded icon and sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/Checksum.h"
#include "platform/services/Resources.h"
#include "resources/EmbeddedResources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Channels run from 0 to 255. The luminance weights add up to 1, so brightness has the same range
// and white gives 255.
struct Pixel {
    int r, g, b;
    // Black is the background colour of the sprite sheets, and the match is exact: a pixel of 1,
    // 0, 0 already belongs to the figure.
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    double Luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// Rows are stored top first, one after another. A picture that failed to load stays 0 by 0 with no
// pixels, and At checks no bounds, so tests compare the height with ASSERT before they read.
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads little-endian, so the bytes 36 00 00 00 in hex give 54. The top byte is widened to
// unsigned before its shift, because as an int a value of 0x80 or more would be pushed into the
// sign bit. The caller must make sure that four bytes are there.
std::uint32_t U32(const Bytes& d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& d, std::size_t at) { return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8); }

// A file that can't be opened gives an empty vector, which LoadBmp24 then reports as missing or
// too short.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AssetPath(const std::string& name) { return std::string(TOBBEL_ASSET_DIR) + "/" + name; }

// Decodes a 24-bit uncompressed bottom-up BMP; reports what is wrong through gtest.
Picture LoadBmp24(const std::string& name) {
    Picture p;
    const Bytes d = ReadAll(AssetPath(name));
    // 54 is the 14-byte file header plus the 40-byte info header. Every fixed offset read below
    // lies within it.
    if (d.size() < 54) {
        ADD_FAILURE() << name << ": missing or too short";
        return p;
    }
    // These are EXPECT checks because ASSERT needs a function returning void. Where going on would
    // make no sense, the code adds a failure and returns the empty picture.
    EXPECT_EQ('B', d[0]);
    EXPECT_EQ('M', d[1]);
    EXPECT_EQ(d.size(), U32(d, 2)) << name << ": file size field";
    EXPECT_EQ(40u, U32(d, 14)) << name << ": info header";
    EXPECT_EQ(24, U16(d, 28)) << name << ": bits per pixel";
    EXPECT_EQ(0u, U32(d, 30)) << name << ": compression";
    const auto w = static_cast<std::int32_t>(U32(d, 18)), h = static_cast<std::int32_t>(U32(d, 22));
    // In a BMP a negative height means that rows are stored top-down, which the row flip below
    // doesn't handle.
    EXPECT_GT(h, 0) << name << ": rows must be stored bottom-up";
    if (w <= 0 || h <= 0) return p;
    // Each row is padded to a multiple of 4 bytes. A width of 5 takes 15 bytes, and (15 + 3) / 4 *
    // 4 makes that 16.
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4, offset = U32(d, 10);
    // Once this equality holds, each pixel read in the loop below falls inside the file.
    if (offset + stride * h != d.size()) {
        ADD_FAILURE() << name << ": pixel data does not match the padded row size";
        return p;
    }
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file's last row is the top of the picture, so y = 0 of a 64-row picture is read
            // from stored row 63.
            const std::size_t at = offset + stride * (h - 1 - y) + x * 3;
            // BMP stores blue, green, red; the order is turned round here to fill r, g, b.
            p.pixels[static_cast<std::size_t>(y) * w + x] = {d[at + 2], d[at + 1], d[at]};
        }
    return p;
}

// The order matters: ReadTable's rows are compared with this list index by index. blank.bmp is
// left out because it has no expected checksum.
const char* const kTableOrder[] = {"logo.bmp",   "sfondopre1.bmp", "money.bmp",   "tiles.bmp",      "player.bmp",
                                   "ape.bmp",    "replay.bmp",     "livello.bmp", "sfondopre2.bmp", "sfondopre3.bmp",
                                   "sfondo.bmp", "sfondo2.bmp",    "sfondo3.bmp", "fire.bmp",       "sfondo4.bmp",
                                   "ufo.bmp",    "sfondo5.bmp",    "gameover.bmp"};

// ---- sizes ------------------------------------------------------------------------------------

struct SizeCase {
    const char* name;
    int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

// A picture that couldn't be decoded comes back as 0 by 0, so it fails the size checks as well as
// the loader's own.
TEST_P(PictureSizeTest, HasItsSizeAsUncompressedBottomUpBmp) {
    const SizeCase c = GetParam();
    const Picture p = LoadBmp24(c.name);
    EXPECT_EQ(c.width, p.width) << c.name;
    EXPECT_EQ(c.height, p.height) << c.name;
}

// A sheet's height is its frame height times its number of frames, as the sheet cases further down
// state: player.bmp is 6 * 64 = 384 and fire.bmp is 12 * 30 = 360.
INSTANTIATE_TEST_SUITE_P(AllPictures, PictureSizeTest,
                         ::testing::Values(SizeCase{"logo.bmp", 800, 640}, SizeCase{"sfondopre1.bmp", 800, 640},
                                           SizeCase{"sfondopre2.bmp", 800, 640}, SizeCase{"sfondopre3.bmp", 800, 640},
                                           SizeCase{"sfondo.bmp", 800, 640}, SizeCase{"sfondo2.bmp", 800, 640},
                                           SizeCase{"sfondo3.bmp", 800, 640}, SizeCase{"sfondo4.bmp", 800, 640},
                                           SizeCase{"sfondo5.bmp", 800, 640}, SizeCase{"replay.bmp", 800, 640},
                                           SizeCase{"livello.bmp", 800, 640}, SizeCase{"gameover.bmp", 800, 640},
                                           SizeCase{"blank.bmp", 800, 640}, SizeCase{"player.bmp", 48, 384},
                                           SizeCase{"tiles.bmp", 64, 448}, SizeCase{"money.bmp", 24, 24},
                                           SizeCase{"ape.bmp", 40, 120}, SizeCase{"fire.bmp", 40, 360},
                                           SizeCase{"ufo.bmp", 40, 160}));

// ---- sprite sheets ----------------------------------------------------------------------------

struct SheetCase {
    // Frames are stacked from top to bottom in one column, so frameWidth is also the width of the
    // sheet.
    const char* name;
    int frameWidth, frameHeight, frames;
    int firstTransparentFrame;  // frames before it are drawn opaque (the ground tile)
    // Where the figure's lowest row must lie: walkers, plants and fires stand on the ground line,
    // and the flying figures and the coin reach down to near the bottom of the rectangle they are hit by.
    int lowestRowMin, lowestRowMax;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SheetTest : public ::testing::TestWithParam<SheetCase> {
protected:
    // A loading failure is recorded but doesn't stop the test, so each body first asserts the
    // sheet's height before it touches a pixel.
    void SetUp() override { sheet = LoadBmp24(GetParam().name); }
    // Takes coordinates within one frame: for frames 64 high, row 5 of frame 2 is sheet row 2 * 64
    // + 5 = 133.
    const Pixel& At(int frame, int x, int y) const { return sheet.At(x, frame * GetParam().frameHeight + y); }
    // Searches upwards from the bottom, so the first pixel that isn't black gives the answer. An
    // empty frame gives -1, which is below every lowestRowMin and so fails.
    int LowestFigureRow(int frame) const {
        const SheetCase c = GetParam();
        for (int y = c.frameHeight - 1; y >= 0; --y)
            for (int x = 0; x < c.frameWidth; ++x)
                if (!At(frame, x, y).IsBlack()) return y;
        return -1;
    }
    Picture sheet;
};

TEST_P(SheetTest, TransparentFramesHaveBlackCornersAndAFigure) {
    const SheetCase c = GetParam();
    ASSERT_EQ(c.frameHeight * c.frames, sheet.height);
    // Starts after the opaque frames, which have no background: for tiles.bmp that leaves out
    // frame 0.
    for (int f = c.firstTransparentFrame; f < c.frames; ++f) {
        EXPECT_TRUE(At(f, 0, 0).IsBlack()) << c.name << " frame " << f;
        EXPECT_TRUE(At(f, c.frameWidth - 1, 0).IsBlack()) << c.name << " frame " << f;
        int figure = 0;
        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < c.frameWidth; ++x) figure += At(f, x, y).IsBlack() ? 0 : 1;
        // More than an eighth of the frame must be drawn. For a 48 by 64 player frame that is more
        // than 384 of 3072 pixels.
        EXPECT_GT(figure, c.frameWidth * c.frameHeight / 8) << c.name << " frame " << f << " is nearly empty";
        EXPECT_LT(figure, c.frameWidth * c.frameHeight) << c.name << " frame " << f << " has no background";
    }
}

// Black stands for background, so a black pixel inside a figure would let the scenery show
// through.
TEST_P(SheetTest, NoPureBlackInsideAFigure) {
    const SheetCase c = GetParam();
    ASSERT_EQ(c.frameHeight * c.frames, sheet.height);
    for (int f = 0; f < c.frames; ++f)
        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < c.frameWidth; ++x) {
                if (!At(f, x, y).IsBlack()) continue;
                // In an opaque frame one black pixel is enough to fail, whatever surrounds it.
                if (f < c.firstTransparentFrame) {
                    ADD_FAILURE() << c.name << " opaque frame " << f << " has pure black at " << x << "," << y;
                    continue;
                }
                // A neighbour outside the frame counts as background, so a black pixel on the
                // border isn't reported and the frame above or below in the sheet has no say.
                auto figure = [&](int nx, int ny) {
                    return nx >= 0 && ny >= 0 && nx < c.frameWidth && ny < c.frameHeight && !At(f, nx, ny).IsBlack();
                };
                EXPECT_FALSE(figure(x - 1, y) && figure(x + 1, y) && figure(x, y - 1) && figure(x, y + 1))
                    << c.name << " frame " << f << ": black hole at " << x << "," << y;
            }
}

// Rows are counted from the top of the frame. The player's range of 55 to 60 in a frame 64 high
// leaves 3 to 8 empty rows under the feet.
TEST_P(SheetTest, FiguresReachTheBottomTheirFrameNeeds) {
    const SheetCase c = GetParam();
    ASSERT_EQ(c.frameHeight * c.frames, sheet.height);
    for (int f = c.firstTransparentFrame; f < c.frames; ++f) {
        const int lowest = LowestFigureRow(f);
        EXPECT_GE(lowest, c.lowestRowMin) << c.name << " frame " << f;
        EXPECT_LE(lowest, c.lowestRowMax) << c.name << " frame " << f;
    }
}

// Compares each frame with the next one in the sheet, though not the last with the first. A pixel
// counts once however many of its channels differ, and at least 11 must change.
TEST_P(SheetTest, NeighbouringFramesDiffer) {
    const SheetCase c = GetParam();
    if (c.frames < 2) GTEST_SKIP() << "a single frame";
    ASSERT_EQ(c.frameHeight * c.frames, sheet.height);
    for (int f = 0; f + 1 < c.frames; ++f) {
        int changed = 0;
        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < c.frameWidth; ++x) {
                const Pixel& a = At(f, x, y);
                const Pixel& b = At(f + 1, x, y);
                changed += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        EXPECT_GT(changed, 10) << c.name << ": frames " << f << " and " << f + 1 << " look the same";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllSheets, SheetTest,
    ::testing::Values(SheetCase{"player.bmp", 48, 64, 6, 0, 55, 60}, SheetCase{"tiles.bmp", 64, 64, 7, 1, 60, 63},
                      SheetCase{"money.bmp", 24, 24, 1, 0, 20, 23}, SheetCase{"ape.bmp", 40, 30, 4, 0, 24, 29},
                      SheetCase{"fire.bmp", 40, 30, 12, 0, 26, 29}, SheetCase{"ufo.bmp", 40, 40, 4, 0, 32, 39}),
    [](const ::testing::TestParamInfo<SheetCase>& info) {
        // gtest doesn't allow a dot in a test name, so "player.bmp" is cut to "player".
        std::string n = info.param.name;
        return n.substr(0, n.find('.'));
    });

// Walking left and walking right face opposite ways: each left frame is the right frame mirrored
// in its silhouette, so a figure drawn the same way for both directions fails here.
TEST(PlayerSheetTest, LeftAndRightWalksFaceOppositeWays) {
    const Picture p = LoadBmp24("player.bmp");
    ASSERT_EQ(384, p.height);
    // Frame f is set against frame f + 3, giving the pairs 0 and 3, 1 and 4, 2 and 5.
    for (int f = 0; f < 3; ++f) {
        int same = 0, mirrored = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 48; ++x) {
                // Just the silhouette is compared, figure or background, so shading that differs
                // between the two directions doesn't matter.
                const bool left = !p.At(x, f * 64 + y).IsBlack();
                same += left == !p.At(x, (f + 3) * 64 + y).IsBlack() ? 1 : 0;
                // 47 - x runs the other row backwards, pairing column 0 with column 47.
                mirrored += left == !p.At(47 - x, (f + 3) * 64 + y).IsBlack() ? 1 : 0;
            }
        // The comparison is strict: a figure that is its own mirror image scores the same both
        // ways and fails.
        EXPECT_GT(mirrored, same) << "frame " << f << " does not face the other way from frame " << f + 3;
    }
}

// Frames 2 to 7 burn and must look it; the others are low embers.
TEST(FireSheetTest, BurningFramesHaveTallFlamesAndEmbersStayLow) {
    const Picture p = LoadBmp24("fire.bmp");
    ASSERT_EQ(360, p.height);
    // Gives the row where the flame begins, counted from the top of the frame, so a smaller number
    // means a taller flame. 30, one past the last row, means that no flame was found.
    auto flameTop = [&p](int frame) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const Pixel& px = p.At(x, frame * 30 + y);
                if (px.r >= 220 && px.g >= 100 && px.b < 120) {
                    // a lone spark is not a flame: look for flame colour below it too
                    int below = 0;
                    // Looks at up to four pixels straight below and stops at the frame's edge, so
                    // the next frame's fire isn't counted.
                    for (int k = 1; k <= 4 && y + k < 30; ++k) {
                        const Pixel& q = p.At(x, frame * 30 + y + k);
                        below += (q.r >= 200 && q.b < 120) ? 1 : 0;
                    }
                    // Three flame-coloured pixels are needed below, so a start lower than row 26
                    // can't be found: row 27 has just two rows under it.
                    if (below >= 3) return y;
                }
            }
        return 30;
    };
    for (int f = 0; f < 12; ++f) {
        // A start at row 12 or higher up means a fire of at least 18 of the 30 rows, and embers
        // starting at row 19 or lower fill at most 11. Rows 13 to 18 satisfy neither kind, which
        // keeps the two clearly apart.
        const bool burning = f >= 2 && f <= 7;
        if (burning)
            EXPECT_LE(flameTop(f), 12) << "frame " << f << " should burn tall";
        else
            EXPECT_GE(flameTop(f), 19) << "frame " << f << " should be low embers";
    }
}

// ---- backgrounds ------------------------------------------------------------------------------

double MeanLuminance(const Picture& p, int x0, int y0, int x1, int y1) {
    // x1 and y1 are one past the last column and row, so 0, 576, 800, 640 covers 800 * 64 = 51200
    // pixels. The rectangle must not be empty, because its area is the divisor.
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += p.At(x, y).Luminance();
    return sum / ((x1 - x0) * (y1 - y0));
}

class LevelBackgroundTest : public ::testing::TestWithParam<const char*> {};

// Pits show rows 576 to 640 of the background: that strip has to read as a dark drop.
TEST_P(LevelBackgroundTest, PitStripIsDarkerThanTheSceneryAboveIt) {
    const Picture p = LoadBmp24(GetParam());
    ASSERT_EQ(640, p.height);
    const double pit = MeanLuminance(p, 0, 576, 800, 640), above = MeanLuminance(p, 0, 460, 800, 576);
    // The first limit is relative and the second is fixed, and both must hold. With a mean of 100
    // above, the pit must be under 80; with 150 above, the first limit would be 120, so the fixed
    // 90 decides.
    EXPECT_LT(pit, above * 0.8) << GetParam();
    EXPECT_LT(pit, 90.0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EightLevels, LevelBackgroundTest,
                         ::testing::Values("sfondopre1.bmp", "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp",
                                           "sfondo2.bmp", "sfondo3.bmp", "sfondo4.bmp", "sfondo5.bmp"));

TEST(LevelBackgroundSetTest, EveryLevelHasItsOwnPicture) {
    // Maps each checksum to the first picture that had it, so that a failure can name both
    // pictures.
    std::map<std::string, std::string> seen;
    for (const char* name : {"sfondopre1.bmp", "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp", "sfondo2.bmp",
                             "sfondo3.bmp", "sfondo4.bmp", "sfondo5.bmp"}) {
        const std::string sum = Tobbel::FileChecksum(AssetPath(name));
        EXPECT_EQ(0u, seen.count(sum)) << name << " is the same picture as " << seen[sum];
        seen[sum] = name;
    }
}

// The red copyright line at (210, 120) needs a light calm place to be read.
TEST(TitlePictureTest, CopyrightLineStandsOnALightBand) {
    const Picture p = LoadBmp24("logo.bmp");
    ASSERT_EQ(800, p.width);
    // The area is 400 by 20 pixels and begins two rows above the text's own starting row.
    EXPECT_GT(MeanLuminance(p, 210, 118, 610, 138), 200.0);
}

// ---- checksum table ---------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> ReadTable() {
    std::ifstream in(std::string(TOBBEL_BUILD_DIR) + "/generated/ExpectedChecksums.inc");
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // A row has the form {"name", "checksum"}, and the four quotes mark both texts. When a
        // quote is missing, npos + 1 wraps to 0 and the next search starts again at the front; the
        // check on what follows q4 also turns such a line away.
        const auto q1 = line.find('"'), q2 = line.find('"', q1 + 1), q3 = line.find('"', q2 + 1),
                   q4 = line.find('"', q3 + 1);
        if (q4 == std::string::npos || line.substr(q4 + 1) != "},") {
            ADD_FAILURE() << "unexpected line: " << line;
            // The bad line adds no row, so the row count checked by the caller will be short as
            // well.
            continue;
        }
        rows.emplace_back(line.substr(q1 + 1, q2 - q1 - 1), line.substr(q3 + 1, q4 - q3 - 1));
    }
    return rows;
}

TEST(ChecksumTableTest, ListsTheEighteenPicturesInOrderWithTheirChecksums) {
    const auto rows = ReadTable();
    // Must be an ASSERT, since the loop uses the row index on kTableOrder too.
    ASSERT_EQ(std::size(kTableOrder), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kTableOrder[i], rows[i].first) << "row " << i;
        EXPECT_EQ(Tobbel::FileChecksum(AssetPath(rows[i].first)), rows[i].second) << rows[i].first;
        // 32 zeros is what FileChecksum gives for a file it can't read. If the table had been made
        // from a missing picture, both sides of the check above would agree on that value.
        EXPECT_NE(std::string(32, '0'), rows[i].second) << rows[i].first;
    }
}

// Asks the game's own lookup instead of the generated text file, so it covers the table as
// compiled in.
TEST(ChecksumTableTest, TheGameAcceptsEveryShippedPictureAndNoBlankOne) {
    for (const char* name : kTableOrder)
        EXPECT_EQ(Tobbel::FileChecksum(AssetPath(name)), Tobbel::ExpectedChecksum(name)) << name;
    // An empty answer means that the name isn't in the table.
    EXPECT_EQ("", Tobbel::ExpectedChecksum("blank.bmp"));
}

// A second run of the generator into a fresh folder writes the very same pictures.
TEST(GeneratorTest, OutputIsDeterministic) {
    const std::string tool = std::string(TOBBEL_BUILD_DIR) + "/tools/tobbel_artgen";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tobbel_artgen_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so old pictures can't pass
    // for new output.
    std::filesystem::remove_all(dir);
    // The quotes keep a path with spaces together as one argument when the shell splits the
    // command.
    const std::string command = "'" + tool + "' '" + (dir / "img").string() + "' '" + (dir / "gen").string() + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    for (const char* name : kTableOrder)
        EXPECT_EQ(Tobbel::FileChecksum(AssetPath(name)), Tobbel::FileChecksum((dir / "img" / name).string())) << name;
    // The generated source is compared byte for byte as well, which covers the embedded icon and
    // sounds.
    EXPECT_EQ(ReadAll(std::string(TOBBEL_BUILD_DIR) + "/generated/EmbeddedResources.cpp"),
              ReadAll((dir / "gen" / "EmbeddedResources.cpp").string()));
    std::filesystem::remove_all(dir);
}

TEST(GeneratorTest, RefusesWrongArguments) {
    const std::string tool = std::string(TOBBEL_BUILD_DIR) + "/tools/tobbel_artgen";
    // The tool's error text is expected here, so it is kept out of the test output.
    const std::string command = "'" + tool + "' only-one-argument 2>/dev/null";
    EXPECT_NE(0, std::system(command.c_str()));
}

// ---- embedded icon and sounds -----------------------------------------------------------------

class EmbeddedResourceTest : public ::testing::Test {
protected:
    // gtest runs this once for each suite that inherits it, so Register is called again for
    // SoundTest when both suites run in one process.
    static void SetUpTestSuite() { TobbelResources::Register(); }
    // Returns a copy of the resource, or nothing when the id isn't registered. The size checks at
    // the start of the tests catch the empty result.
    static Bytes Data(int id, Host::ResourceType type) {
        const Host::ResourceEntry* e = Host::FindResource(id, type);
        if (!e) return {};
        return Bytes(e->data, e->data + e->size);
    }
};

TEST_F(EmbeddedResourceTest, IconIsA64By64BitmapWithAlpha) {
    const Bytes d = Data(TobbelResources::IconId, Host::ResourceType::Icon);
    // 14 bytes of file header, 108 of info header and 64 * 64 pixels of 4 bytes make at least
    // 16506 bytes.
    ASSERT_GE(d.size(), 14u + 108u + 64u * 64u * 4u);
    EXPECT_EQ('B', d[0]);
    EXPECT_EQ('M', d[1]);
    EXPECT_EQ(d.size(), U32(d, 2));
    EXPECT_GE(U32(d, 14), 108u) << "needs a header with bit-field masks";
    EXPECT_EQ(64u, U32(d, 18));
    EXPECT_EQ(64u, U32(d, 22));
    EXPECT_EQ(32, U16(d, 28));
    EXPECT_EQ(3u, U32(d, 30)) << "BI_BITFIELDS";
    // The masks follow the 40 basic header bytes in the order red, green, blue, alpha, so alpha
    // lies at 40 + 3 * 4 = 52 within the info header.
    EXPECT_EQ(0xFF000000u, U32(d, 14 + 52)) << "alpha mask";
    const std::size_t offset = U32(d, 10);
    ASSERT_EQ(offset + 64u * 64u * 4u, d.size());
    // Rows are stored bottom-up, hence 63 - y. The mask checked above puts alpha in the highest
    // byte, which is the fourth in little-endian order, hence + 3. alpha(0, 0) reads offset + 63 *
    // 64 * 4 + 3.
    auto alpha = [&](int x, int y) { return d[offset + (static_cast<std::size_t>(63 - y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(0, alpha(0, 0));
    EXPECT_EQ(0, alpha(63, 63));
    EXPECT_EQ(255, alpha(32, 32));
}

struct SoundCase {
    int id;
    std::uint32_t sampleRate;
    double minSeconds, maxSeconds;
};
void PrintTo(const SoundCase& c, std::ostream* out) { *out << "sound " << c.id; }

// The base is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SoundTest : public EmbeddedResourceTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, IsStereo16BitPcmOfAboutTheStatedLengthAndNeverClips) {
    const SoundCase c = GetParam();
    const Bytes d = Data(c.id, Host::ResourceType::Wave);
    // 44 bytes is the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the data chunk's tag and size.
    ASSERT_GE(d.size(), 44u);
    EXPECT_EQ("RIFF", std::string(d.begin(), d.begin() + 4));
    // The RIFF size doesn't count its own tag and size field, which take 8 bytes.
    EXPECT_EQ(d.size() - 8, U32(d, 4));
    EXPECT_EQ("WAVE", std::string(d.begin() + 8, d.begin() + 12));
    // walk the chunks
    std::size_t at = 12, dataAt = 0, dataSize = 0;
    bool haveFormat = false;
    // At least 8 bytes must remain, enough for a chunk's tag and size.
    while (at + 8 <= d.size()) {
        const std::string tag(d.begin() + static_cast<std::ptrdiff_t>(at),
                              d.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::uint32_t size = U32(d, at + 4);
        // Stops the test before a wrong size could lead the reads below past the end of the data.
        ASSERT_LE(at + 8 + size, d.size()) << "chunk " << tag << " runs past the end";
        if (tag == "fmt ") {
            haveFormat = true;
            EXPECT_EQ(1, U16(d, at + 8)) << "PCM";
            EXPECT_EQ(2, U16(d, at + 10)) << "stereo";
            EXPECT_EQ(c.sampleRate, U32(d, at + 12));
            // Two channels of two bytes make 4 bytes per frame, so 44100 Hz gives a byte rate of
            // 176400.
            EXPECT_EQ(c.sampleRate * 4, U32(d, at + 16)) << "byte rate";
            EXPECT_EQ(4, U16(d, at + 20)) << "block align";
            EXPECT_EQ(16, U16(d, at + 22)) << "bits";
        } else if (tag == "data") {
            dataAt = at + 8;
            dataSize = size;
        }
        // Chunks begin at even offsets: one of 5 bytes is followed by a padding byte, so the step
        // is 8 + 5 + 1 = 14. Chunks with other tags are passed over the same way.
        at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(haveFormat);
    ASSERT_GT(dataSize, 0u);
    // Each frame takes 4 bytes, so 17640 bytes at 44100 Hz last 17640 / 4 / 44100 = 0.1 seconds.
    const double seconds = static_cast<double>(dataSize) / 4 / c.sampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0;
    // Counts the samples of both channels, so the peak is the louder of the two.
    const std::size_t samples = dataSize / 2;
    for (std::size_t i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(static_cast<std::int16_t>(U16(d, dataAt + i * 2))));
    // The peak must lie between about 9830 and 29491. A sample of -32768 causes no overflow,
    // because abs works on an int here.
    EXPECT_LT(peak, 0.9 * 32768) << "too loud";
    EXPECT_GT(peak, 0.3 * 32768) << "too quiet";
    // soft start and end: no click
    const auto first = std::abs(static_cast<std::int16_t>(U16(d, dataAt)));
    // The last two bytes are the right channel's final sample, while first is the left channel's
    // opening one. Both must stay below about 1638.
    const auto last = std::abs(static_cast<std::int16_t>(U16(d, dataAt + dataSize - 2)));
    EXPECT_LT(first, 0.05 * 32768);
    EXPECT_LT(last, 0.05 * 32768);
}

INSTANTIATE_TEST_SUITE_P(BothSounds, SoundTest,
                         ::testing::Values(SoundCase{TobbelResources::CoinSoundId, 44100, 0.08, 0.13},
                                           SoundCase{TobbelResources::LostLifeSoundId, 48000, 0.70, 0.82}));

}  // namespace
