// BMP files of every depth loaded into bitmaps with exact colours; icons drawn with alpha.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/virtual/VirtualPictures.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/services/Resources.h"
#include "resources/EmbeddedResources.h"

using namespace Host;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, as BMP fields are stored; the casts drop everything above 16 bits,
// so 0x1234 becomes 34 12.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, which together with Put16 gives little-endian order: 0x00FF0000 becomes 00 00 FF
// 00.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Five pixels do not fill whole bytes at 1 or 4 bits and do not end on a four-byte boundary at 24
// bits (15 bytes), so both the part-filled byte and the row padding occur.
constexpr int kW = 5;
constexpr int kH = 3;
// Pure black and the colour one step from it must both come back exactly.
const std::vector<COLORREF> kColours = {0x000000, 0x010101, 0x0000FF, 0x00FF00, 0xFF8040};

// The palette index of a pixel, used both to write the files and to check what was loaded, so the
// two cannot drift apart. y counts from the top row. With 5 colours, x = 4 and y = 1 give 6 % 5 =
// 1.
int IndexAt(int x, int y, int colours) { return (x + 2 * y) % colours; }

// Rows of the picture in file order (bottom row first), each padded to four bytes.
Bytes PixelRows(int bpp, int colours, bool alpha) {
    Bytes out;
    for (int y = kH - 1; y >= 0; --y) {
        Bytes row;
        int bits = 0;
        // Collects the indices of one byte for depths of 8 bits and below; bits counts how many of
        // its bits are filled.
        std::uint32_t acc = 0;
        for (int x = 0; x < kW; ++x) {
            int i = IndexAt(x, y, colours);
            COLORREF c = kColours[static_cast<std::size_t>(i)];
            // From 24 bits up there is no palette: the colour itself is stored, blue first, and
            // the bit packing below is skipped.
            if (bpp >= 24) {
                row.push_back(GetBValue(c));
                row.push_back(GetGValue(c));
                row.push_back(GetRValue(c));
                // With alpha the columns run through 0x3F, 0x7F, 0xBF, 0xFF and back to 0x3F, so
                // opaque and partly clear pixels both occur. Without it the fourth byte is 0 and
                // belongs to no channel, matching the zero alpha mask MakeBmp writes.
                if (bpp == 32) row.push_back(alpha ? static_cast<std::uint8_t>(0x40 * (x % 4) + 0x3F) : 0);
                continue;
            }
            // Earlier pixels move up, so the leftmost one ends in the highest bits. At 4 bits the
            // top row, indices 0 1 2 3 4, gives 0x01, 0x23 and then a half-filled byte.
            acc = (acc << bpp) | static_cast<std::uint32_t>(i);
            bits += bpp;
            // An exact test is enough because 1, 4 and 8 all divide 8, so the count cannot step
            // over it.
            if (bits == 8) {
                row.push_back(static_cast<std::uint8_t>(acc));
                acc = 0;
                bits = 0;
            }
        }
        // A part-filled last byte is moved up against its high end, where a reader looks first. At
        // 1 bit the row 0 1 0 1 0 leaves five bits, which shifted by 3 give 0x50; at 4 bits the
        // last index 4 becomes 0x40.
        if (bits) row.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
        while (row.size() % 4) row.push_back(0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Run-length rows: one run per pixel (count 1), end of line after each row, end of picture.
Bytes RleRows(int bpp, int colours) {
    Bytes out;
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            int i = IndexAt(x, y, colours);
            out.push_back(1);
            // An RLE4 run alternates between the two halves of its byte, starting with the high
            // one. The index goes into both halves, 3 giving 0x33; RLE8 takes the whole byte as
            // the index.
            out.push_back(static_cast<std::uint8_t>(bpp == 4 ? (i << 4) | i : i));
        }
        // A count of 0 turns the next byte into a command: 0 ends the line, and the 1 written
        // after the last row ends the picture.
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

// compression: 0 plain, 1 RLE8, 2 RLE4. A 32-bit picture is written with a V4 header and masks.
Bytes MakeBmp(int bpp, int compression, bool alpha = false) {
    // One bit can only choose between two entries, so a 1-bit picture uses just the first two
    // colours. The tests that check pixels must derive the same number, or IndexAt gives them
    // other indices.
    int colours = bpp == 1 ? 2 : static_cast<int>(kColours.size());
    Bytes pixels = compression ? RleRows(bpp, colours) : PixelRows(bpp, colours, alpha);
    bool v4 = bpp == 32;
    // 108 bytes is the V4 header with its channel masks, 40 the plain info header.
    std::uint32_t headerSize = v4 ? 108 : 40;
    std::uint32_t paletteSize = bpp <= 8 ? static_cast<std::uint32_t>(colours) * 4 : 0;
    // The pixels start after the 14-byte file header, the info header and the palette: 14 + 40 +
    // 20 = 74 for 8 bits, 14 + 40 + 0 = 54 for 24 bits.
    std::uint32_t offset = 14 + headerSize + paletteSize;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, headerSize);
    Put32(b, kW);
    // A positive height means bottom row first, the order in which PixelRows and RleRows produce
    // their rows.
    Put32(b, kH);
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bpp));
    // 3 says that the channels are described by masks. A 32-bit picture gets this value whatever
    // compression the caller passed.
    Put32(b, v4 ? 3 : static_cast<std::uint32_t>(compression));
    Put32(b, static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, bpp <= 8 ? static_cast<std::uint32_t>(colours) : 0);
    Put32(b, 0);
    if (v4) {
        Put32(b, 0x00FF0000);
        Put32(b, 0x0000FF00);
        Put32(b, 0x000000FF);
        // A zero mask declares that the picture has no alpha channel, so its zero fourth bytes do
        // not mean transparent.
        Put32(b, alpha ? 0xFF000000 : 0);
        Put32(b, 0x73524742);  // sRGB
        // The colour endpoints and gamma values, 48 bytes left at zero; they bring the header to
        // the 108 bytes announced: 40 + 16 for the masks + 4 + 48.
        for (int i = 0; i < 12; ++i) Put32(b, 0);
    }
    // Palette entries are blue, green, red and a zero byte, while a COLORREF holds red in its
    // lowest byte, hence the accessors instead of Put32.
    for (int i = 0; i < colours && bpp <= 8; ++i) {
        COLORREF c = kColours[static_cast<std::size_t>(i)];
        b.push_back(GetBValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetRValue(c));
        b.push_back(0);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Gives each test a new folder of its own and removes it with all it holds afterwards, so file
// names may repeat between tests.
class BmpFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tobbel-gdi-bmp-XXXXXX").string();
        // mkdtemp replaces the X characters in the string it is given, so it needs writable
        // storage, and tmpl holds the real folder name only after the call succeeded.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = dir + "/" + name;
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before the caller loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Turns each byte into one UTF-16 unit, which is correct for ASCII paths only.
    static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    // Width and height 0 without LR_DEFAULTSIZE ask for the picture's own size. The caller owns
    // the bitmap and has to delete it.
    static HBITMAP Load(const std::string& path) {
        return LoadImageW(nullptr, Wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    }
    std::string dir;
};

struct DepthCase {
    const char* name;
    int bpp;
    int compression;
};
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

// BmpFiles is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BmpDepths : public BmpFiles, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(BmpDepths, LoadsWithExactColours) {
    const DepthCase& c = GetParam();
    std::string path = Write("pic.bmp", MakeBmp(c.bpp, c.compression));
    HBITMAP b = Load(path);
    ASSERT_NE(b, nullptr) << "error " << GetLastError();
    BITMAP bm;
    ASSERT_GT(GetObjectW(b, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, kW);
    EXPECT_EQ(bm.bmHeight, kH);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    // Must be the same count MakeBmp used for this depth, since IndexAt wraps at it.
    int colours = c.bpp == 1 ? 2 : static_cast<int>(kColours.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), kColours[static_cast<std::size_t>(IndexAt(x, y, colours))]) << x << "," << y;
    // The bitmap has to leave the DC before it is deleted, so the earlier object goes back in
    // first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
}

INSTANTIATE_TEST_SUITE_P(Gdi, BmpDepths,
                         ::testing::Values(DepthCase{"Bits1", 1, 0}, DepthCase{"Bits4", 4, 0}, DepthCase{"Bits8", 8, 0},
                                           DepthCase{"Bits24", 24, 0}, DepthCase{"Bits32", 32, 0},
                                           DepthCase{"Rle8", 8, 1}, DepthCase{"Rle4", 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BmpFiles, WindowsFormPathsAreAccepted) {
    std::filesystem::create_directory(dir + "/images_games");
    Write("images_games/logo.bmp", MakeBmp(24, 0));
    // Backslashes as separators, while the file was written with forward slashes: loading has to
    // translate them to find the same file.
    std::string windows = dir + "\\images_games\\logo.bmp";
    HBITMAP b = Load(windows);
    ASSERT_NE(b, nullptr);
    DeleteObject(b);
}

TEST_F(BmpFiles, MissingAndDamagedFilesGiveNullAndAReason) {
    // A folder exists but is no picture file; it is expected to give the same reason as a missing
    // one.
    for (const std::string& unreadable : {dir + "/nothing.bmp", dir}) {
        // Clears the code left by an earlier call, so that the check below sees only what this
        // load sets.
        SetLastError(0);
        EXPECT_EQ(Load(unreadable), nullptr) << unreadable;
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << unreadable;
    }

    Bytes good = MakeBmp(24, 0);
    // 20 bytes hold the whole file header but only the first 6 bytes of the info header, so even
    // the width is cut.
    Bytes truncatedHeader(good.begin(), good.begin() + 20);
    // The whole file has 54 + 3 * 16 = 102 bytes; without the last 20 the headers are intact but
    // only 28 of the 48 pixel bytes are there.
    Bytes truncatedPixels(good.begin(), good.end() - 20);
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    Bytes absurdSize = good;
    // Bytes 18 to 21 are the width, low byte first. They become 0x7FFFFFFF, the largest positive
    // value: with 0xFF on top it would be negative and test something else.
    absurdSize[18] = 0xFF;  // width far beyond the data
    absurdSize[19] = 0xFF;
    absurdSize[20] = 0xFF;
    absurdSize[21] = 0x7F;
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"empty", {}},         {"header", truncatedHeader}, {"pixels", truncatedPixels},
        {"magic", wrongMagic}, {"size", absurdSize},        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}}};
    // Taken before the loop so that the check after it catches a refused load that leaves its
    // bitmap behind.
    int bitmaps = Testing::LiveBitmapCount();
    for (const auto& [name, bytes] : damaged) {
        SetLastError(0);
        EXPECT_EQ(Load(Write(std::string(name) + ".bmp", bytes)), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT) << name;
    }
    EXPECT_EQ(Testing::LiveBitmapCount(), bitmaps);
}

// A FIFO or a device in the picture's place is refused at once, never waited on or read.
TEST_F(BmpFiles, NoRegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = dir + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(20);  // a load that blocks ends the test instead of the whole run
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so the two cover waiting on open and reading without limit.
    for (const std::string& odd : {fifo, std::string("/dev/zero")}) {
        SetLastError(0);
        EXPECT_EQ(Load(odd), nullptr) << odd;
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << odd;
    }
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
}

TEST_F(BmpFiles, AGivenSizeIsResampledFromThePicture) {
    const std::u16string path = Wide(Write("pic.bmp", MakeBmp(24, 0)));
    const int colours = static_cast<int>(kColours.size());
    // One size doubles the picture to 10 x 6, the other keeps the width and squeezes three rows
    // into one.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{2 * kW, 2 * kH}, {kW, 1}}) {
        HBITMAP b = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, w, h, LR_LOADFROMFILE);
        ASSERT_NE(b, nullptr) << w << "x" << h;
        BITMAP bm;
        ASSERT_GT(GetObjectW(b, sizeof bm, &bm), 0);
        EXPECT_EQ(bm.bmWidth, w);
        EXPECT_EQ(bm.bmHeight, h);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, b);
        // Each pixel takes the picture's pixel under its centre.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The centre of target column x lies at (x + 1/2) * kW / w; doubling both parts
                // keeps it in integers. For w = 10, x = 3 gives 7 * 5 / 20 = 1. For h = 1 the only
                // row gives 1 * 3 / 2 = 1, the middle row of the picture.
                const int index = IndexAt((2 * x + 1) * kW / (2 * w), (2 * y + 1) * kH / (2 * h), colours);
                EXPECT_EQ(GetPixel(dc, x, y), kColours[static_cast<std::size_t>(index)])
                    << w << "x" << h << " at " << x << "," << y;
            }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(b);
    }
}

TEST_F(BmpFiles, OnlyBitmapsFromFilesAreLoaded) {
    std::string path = Write("pic.bmp", MakeBmp(24, 0));
    // The file itself is a good picture, so the refusal comes from the requested type and not from
    // the contents.
    EXPECT_EQ(LoadImageW(nullptr, Wide(path).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

// Checks each BMP of the asset folder twice: its size against the header fields read here by hand,
// its pixels against the SDL decoder. It is skipped when logo.bmp is missing.
TEST(GdiAssetSet, EveryPictureOfTheBuildLoads) {
    std::filesystem::path dir(TOBBEL_ASSET_DIR);
    if (!std::filesystem::exists(dir / "logo.bmp")) GTEST_SKIP() << "asset set not built";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".bmp") continue;
        std::string path = entry.path().string();
        std::ifstream in(path, std::ios::binary);
        // 26 bytes reach just to the end of the height: the width lies at 18 to 21, the height at
        // 22 to 25.
        Bytes header(26);
        in.read(reinterpret_cast<char*>(header.data()), 26);
        auto le32 = [&](int at) {
            // The top byte is made unsigned before the shift, because moving a value of 128 or
            // more up by 24 does not fit an int. The result is turned back to signed so that a
            // negative height survives.
            return static_cast<std::int32_t>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                                             static_cast<std::uint32_t>(header[at + 3]) << 24);
        };
        std::u16string wide(path.begin(), path.end());
        HBITMAP b = LoadImageW(nullptr, wide.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        ASSERT_NE(b, nullptr) << path;
        BITMAP bm;
        GetObjectW(b, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, le32(18)) << path;
        // A negative height only marks rows stored top first; the bitmap reports the plain number
        // of rows.
        EXPECT_EQ(bm.bmHeight, std::abs(le32(22))) << path;
        // Every pixel as the decoder reads it from the file's bytes, alpha aside.
        in.clear();
        // Reading the header left the stream at byte 26, so it goes back to the start before the
        // whole file is read.
        in.seekg(0);
        Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        detail::DecodedPicture decoded;
        ASSERT_TRUE(detail::sdl::DecodeBmp(file.data(), file.size(), &decoded.width, &decoded.height, &decoded.argb,
                                           &decoded.hasAlpha))
            << path;
        // A reference into the bitmap object itself, so the comparison has to be finished before
        // DeleteObject.
        const detail::PixelStore& pixels = detail::FindObject(b)->surface.pixels;
        ASSERT_EQ(pixels.size(), decoded.argb.size()) << path;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t argb = decoded.argb[i];
            // The decoder gives 0xAARRGGBB while the bitmap holds COLORREFs with red lowest, so
            // the channels are rearranged first: 0xFFFF8040 becomes 0x4080FF.
            const COLORREF colour =
                RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
            // Differences are counted and reported once for each picture, not with a message for
            // each wrong pixel.
            differing += pixels[i] != colour;
        }
        EXPECT_EQ(differing, 0u) << path;
        DeleteObject(b);
        ++loaded;
    }
    // Keeps the test from passing when the folder holds only a few of the pictures.
    EXPECT_GE(loaded, 18);
}

// A 24-bit picture with a 40-byte header: rows bottom first (top first when topDown), each
// padded to four bytes, the pixels `gap` bytes after the header. Colours differ in every
// channel from pixel to pixel, so that a swapped channel or a shifted row shows.
Bytes Plain24(int width, int height, bool topDown = false, int gap = 0) {
    // Rounds the row up to a multiple of four: width 5 gives (15 + 3) & ~3 = 16, width 4 stays at
    // 12.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(gap);
    Bytes b{'B', 'M'};
    Put32(b, offset + static_cast<std::uint32_t>(rowBytes * height));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    // A negative height declares the top row to be first. The bytes that follow are the same
    // either way, so the same file data stands for a flipped picture.
    Put32(b, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(b, 1);
    Put16(b, 24);
    // The rest of the 40-byte header: compression 0 for plain pixels, then sizes and counts that
    // may be zero for such a picture. This ends exactly at byte 54.
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    // Fills the gap with a value that is not zero, so pixels read from too early show up. With no
    // gap the vector already has this size and nothing is added.
    b.resize(offset, 0xEE);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int n = row * width + x;
            // n counts pixels in file order. The casts let the values wrap at 256; as the three
            // factors are odd, no channel repeats a value within 256 pixels in a row.
            b.push_back(static_cast<std::uint8_t>(n * 7 + 1));
            b.push_back(static_cast<std::uint8_t>(n * 13 + 2));
            b.push_back(static_cast<std::uint8_t>(n * 29 + 3));
        }
        // Padding is not zero either, so that a reader that takes it for pixels gives a visible
        // difference. Width 5 gets one such byte, width 4 none.
        b.resize(b.size() + rowBytes - static_cast<std::size_t>(width) * 3, 0x55);
    }
    return b;
}

// Pictures read from a file give what SDL's loader reads from the same bytes, pixel for pixel,
// and fail where it fails: rows of every padding, both row orders, pixels after a gap, and
// what only SDL reads.
TEST_F(BmpFiles, FilesReadAsSdlReadsTheirBytes) {
    Bytes v4 = MakeBmp(32, 0);
    Bytes tallRows = Plain24(3, 300);  // more rows than one block of the reader holds
    Bytes shortByOne = Plain24(5, 4);
    // Rows of width 5 end in one padding byte, so the byte removed is padding and all pixels are
    // still there. Whether that is enough to load is left to the SDL decoder below.
    shortByOne.pop_back();
    Bytes noOffset = Plain24(2, 2);
    // The offset is 54 and fits into its lowest byte, so clearing this one byte makes the whole
    // field zero.
    noOffset[10] = 0;  // pixels right after the header, as SDL reads them when no offset is given
    Bytes bits16 = Plain24(4, 2);
    // The low byte of the depth, turning 24 into 16. The rows stay 12 bytes long, more than the 8
    // that four 16-bit pixels need.
    bits16[28] = 16;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"width1", Plain24(1, 3)},
        {"width2", Plain24(2, 3)},
        {"width3", Plain24(3, 3)},
        {"width4", Plain24(4, 3)},
        {"topDown", Plain24(5, 4, true)},
        {"gap", Plain24(5, 4, false, 10)},
        {"tallRows", tallRows},
        {"shortByOne", shortByOne},
        {"noOffset", noOffset},
        {"v4Header", v4},
        {"bits16", bits16},
        {"rle8", MakeBmp(8, 1)},
        {"wide", Plain24(20000, 1)},
    };
    for (const auto& [name, bytes] : cases) {
        detail::DecodedPicture sdl;
        // The SDL decoder runs first on the bytes in memory; its answer decides whether the load
        // from the file has to succeed or fail.
        const bool sdlReads =
            detail::sdl::DecodeBmp(bytes.data(), bytes.size(), &sdl.width, &sdl.height, &sdl.argb, &sdl.hasAlpha);
        SetLastError(0);
        HBITMAP b = Load(Write(std::string(name) + ".bmp", bytes));
        ASSERT_EQ(b != nullptr, sdlReads) << name;
        if (b == nullptr) {
            // A refused picture must give a reason as well, and there are no pixels to compare.
            EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT) << name;
            continue;
        }
        BITMAP bm;
        ASSERT_GT(GetObjectW(b, sizeof bm, &bm), 0);
        EXPECT_EQ(bm.bmWidth, sdl.width) << name;
        EXPECT_EQ(bm.bmHeight, sdl.height) << name;
        const detail::PixelStore& pixels = detail::FindObject(b)->surface.pixels;
        ASSERT_EQ(pixels.size(), sdl.argb.size()) << name;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t argb = sdl.argb[i];
            // Only the three colour channels are compared; the shift and the casts drop the alpha
            // byte.
            differing +=
                pixels[i] != RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
        }
        EXPECT_EQ(differing, 0u) << name;
        DeleteObject(b);
    }
}

// 2 x 1 icon: opaque red, then green at alpha 0x80; another pixel fully transparent.
Bytes IconBmp() {
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    // Pixels follow the file header and the V4 header directly, at byte 122, as 32-bit pixels need
    // no palette.
    const std::uint32_t offset = 14 + 108;
    Put32(b, offset + 12);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 108);
    // The picture is 3 pixels wide and 1 high. At four bytes a pixel the row has 12 bytes and
    // needs no padding.
    Put32(b, 3);
    Put32(b, 1);
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 3);
    Put32(b, 12);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0x00FF0000);
    Put32(b, 0x0000FF00);
    Put32(b, 0x000000FF);
    Put32(b, 0xFF000000);
    Put32(b, 0x73524742);
    for (int i = 0; i < 12; ++i) Put32(b, 0);
    // Written low byte first, 0xAARRGGBB lands in the file as blue, green, red, alpha, which is
    // what the masks above describe.
    Put32(b, 0xFFFF0000);  // red, opaque
    Put32(b, 0x8000FF00);  // green, half
    Put32(b, 0x000000FF);  // blue, transparent
    return b;
}

// Follows one icon from creation through drawing at twice its size to its destruction, and checks
// that a destroyed handle is refused afterwards.
TEST(GdiIcons, DrawnScaledAndAlphaBlended) {
    Bytes bytes = IconBmp();
    int icons = Testing::LiveIconCount();
    HICON icon = detail::CreateIconFromBmp(bytes.data(), bytes.size());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Testing::LiveIconCount(), icons + 1);
    HDC dc = CreateCompatibleDC(nullptr);
    // At 6 x 2 each icon pixel covers a 2 x 2 block: red in columns 0 and 1, green in 2 and 3, the
    // transparent one in 4 and 5.
    HBITMAP b = CreateBitmap(6, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    RECT all{0, 0, 6, 2};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 6, 2, 0, nullptr, DI_NORMAL | DI_COMPAT));
    EXPECT_EQ(GetPixel(dc, 0, 0), 0x0000FFu);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0x0000FFu);
    COLORREF half = GetPixel(dc, 2, 0);
    EXPECT_EQ(GetGValue(half), 0xFF);
    // Green at alpha 0x80 over white leaves 255 * (255 - 128) / 255 = 127 of red and blue, while
    // green stays at 255. The tolerance of 2 allows for different rounding.
    EXPECT_NEAR(GetRValue(half), 0x7F, 2);
    EXPECT_NEAR(GetBValue(half), 0x7F, 2);
    // The last pixel is blue with alpha 0, so the white below must remain untouched.
    EXPECT_EQ(GetPixel(dc, 4, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 5, 1), 0xFFFFFFu);

    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    // Gives the icon's own 3 x 1 pixels with alpha, independent of the size it was drawn at.
    ASSERT_TRUE(detail::IconPixels(icon, &w, &h, &argb));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(argb[0], 0xFFFF0000u);

    EXPECT_TRUE(DestroyIcon(icon));
    // The first call ended the handle's life; a second one must fail and not lower the count
    // again.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Testing::LiveIconCount(), icons);
    SelectObject(dc, old);
    DeleteObject(b);
    DeleteDC(dc);
}

TEST(GdiIcons, DamagedDataIsRefused) {
    Bytes bytes = IconBmp();
    SetLastError(0);
    // 30 bytes stop right after the depth field, so the header is cut before the compression and
    // the masks.
    EXPECT_EQ(detail::CreateIconFromBmp(bytes.data(), 30), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);
    EXPECT_EQ(detail::CreateIconFromBmp(nullptr, 0), nullptr);
}

// The build without SDL reads pictures with its own decoder: on every uncompressed picture it
// must give what SDL's loader gives, pixel for pixel, and refuse what it does not read.
struct DecoderCase {
    const char* name;
    Bytes bytes;
    // Whether the built-in decoder is expected to read the bytes. A false case ends after that
    // check, so it says nothing about SDL.
    bool virtualReads;
};

std::vector<DecoderCase> DecoderCases() {
    std::vector<DecoderCase> cases = {
        {"Bits1", MakeBmp(1, 0), true},   {"Bits4", MakeBmp(4, 0), true},   {"Bits8", MakeBmp(8, 0), true},
        {"Bits24", MakeBmp(24, 0), true}, {"Bits32", MakeBmp(32, 0), true}, {"Bits32Alpha", MakeBmp(32, 0, true), true},
        {"Icon", IconBmp(), true},        {"Rle8", MakeBmp(8, 1), false},   {"Rle4", MakeBmp(4, 2), false},
    };
    Bytes truncated = MakeBmp(24, 0);
    // Cuts 20 of the 48 pixel bytes and leaves the headers whole.
    truncated.erase(truncated.end() - 20, truncated.end());
    cases.push_back({"TruncatedPixels", truncated, false});
    // The resource is found only once it has been registered, so the caller has to register before
    // it asks for the cases.
    const ResourceEntry* icon = FindResource(TobbelResources::IconId, ResourceType::Icon);
    if (icon != nullptr) cases.push_back({"GameIcon", Bytes(icon->data, icon->data + icon->size), true});
    std::filesystem::path dir(TOBBEL_ASSET_DIR);
    // Without the asset folder the list is just shorter; the generated pictures are still checked.
    if (std::filesystem::exists(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".bmp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            cases.push_back({"asset", std::move(bytes), true});
        }
    }
    return cases;
}

TEST(PictureDecoders, TheVirtualDecoderReadsWhatSdlReadsAndRefusesTheRest) {
    // Has to come before DecoderCases, which looks up the game's icon among the registered
    // resources.
    TobbelResources::Register();
    detail::VirtualPictures ours;
    for (const DecoderCase& c : DecoderCases()) {
        detail::DecodedPicture mine;
        const bool read = ours.DecodeBmp(c.bytes.data(), c.bytes.size(), &mine);
        EXPECT_EQ(read, c.virtualReads) << c.name;
        if (!read) continue;
        detail::DecodedPicture theirs;
        ASSERT_TRUE(detail::sdl::DecodeBmp(c.bytes.data(), c.bytes.size(), &theirs.width, &theirs.height, &theirs.argb,
                                           &theirs.hasAlpha))
            << c.name;
        EXPECT_EQ(mine.width, theirs.width) << c.name;
        EXPECT_EQ(mine.height, theirs.height) << c.name;
        EXPECT_EQ(mine.hasAlpha, theirs.hasAlpha) << c.name;
        // Compares whole pixels including alpha, unlike the bitmap tests above, and also the
        // number of pixels.
        EXPECT_EQ(mine.argb, theirs.argb) << c.name;
    }
}

}  // namespace
