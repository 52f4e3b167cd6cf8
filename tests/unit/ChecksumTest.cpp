// The picture checksum fold and the table of expected values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SystemCalls.h"
#include "assets/Checksum.h"

using Tobbel::ExpectedChecksum;
using Tobbel::FileChecksum;

namespace {

struct FoldCase {
    // Also used as the test's name by the suite below, so it may hold just letters, digits and
    // underscores.
    const char* name;
    std::vector<unsigned char> bytes;
    // Left empty when the text would be too long to work out by hand; the test then relies on
    // Reference and BytesChecksum.
    std::string expected;
};
void PrintTo(const FoldCase& c, std::ostream* out) { *out << c.name; }

std::vector<unsigned char> Repeat(unsigned char v, std::size_t n) { return std::vector<unsigned char>(n, v); }

// k-th byte is k mod 251: every accumulator byte sees a different mix.
std::vector<unsigned char> Counting(std::size_t n) {
    std::vector<unsigned char> v(n);
    // 251 and 16 share no factor, so the pattern lines up with the accumulator again just once in
    // 251 * 16 = 4016 bytes.
    for (std::size_t k = 0; k < n; ++k) v[k] = static_cast<unsigned char>(k % 251);
    return v;
}

// The fold computed byte by byte, to compare chunked reads against.
std::string Reference(const std::vector<unsigned char>& bytes) {
    unsigned char acc[16] = {};
    // Byte 16 falls on accumulator byte 0 again. With seventeen ones, byte 0 gets 1 ^ 1 = 0 and
    // the other fifteen stay 1, which gives "00" and then fifteen times "01".
    for (std::size_t k = 0; k < bytes.size(); ++k) acc[k % 16] ^= bytes[k];
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (unsigned char b : acc) {
        // The high half goes first, so 0xA5 is written as "A5".
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

class Checksum : public ::testing::TestWithParam<FoldCase> {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tobbel-checksum-XXXXXX").string();
        ASSERT_TRUE(TestCommon::MakeTemporaryFolder(tmpl));
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::vector<unsigned char>& bytes) {
        std::string path = dir + "/f.bin";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is returned and read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string dir;
};

// Three ways to the same sum must agree: reading the file, folding the bytes in memory, and the
// plain loop in Reference.
TEST_P(Checksum, FoldsEveryByteIntoItsPosition) {
    const FoldCase& c = GetParam();
    std::string path = Write(c.bytes);
    std::string sum = FileChecksum(path);
    EXPECT_EQ(sum.size(), 32u);
    if (!c.expected.empty()) {
        EXPECT_EQ(sum, c.expected);
    }
    EXPECT_EQ(sum, Reference(c.bytes));
    EXPECT_EQ(Tobbel::BytesChecksum(c.bytes.data(), c.bytes.size()), sum);
}

// The large sizes sit around 10240 bytes: exactly that many, one more, and three times as many
// with 77 left over. This exercises a full read, a read of a single byte and several reads in a
// row.
INSTANTIATE_TEST_SUITE_P(
    Files, Checksum,
    ::testing::Values(FoldCase{"Empty", {}, std::string(32, '0')},
                      FoldCase{"Abc", {'a', 'b', 'c'}, "616263" + std::string(26, '0')},
                      FoldCase{"SeventeenOnes", Repeat(1, 17), "00" + std::string("010101010101010101010101010101")},
                      FoldCase{"LineEndsRaw", {0x0D, 0x0A, 0x0A, 0x0D}, "0D0A0A0D" + std::string(24, '0')},
                      FoldCase{"HighBytes", {0x80, 0xFF, 0x7F}, "80FF7F" + std::string(26, '0')},
                      FoldCase{"OneFullChunk", Counting(10240), ""}, FoldCase{"ChunkAndOneByte", Counting(10241), ""},
                      FoldCase{"SeveralChunks", Counting(3 * 10240 + 77), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Checksum, ByteAfterAFullChunkFallsOnAccumulatorByteZero) {
    // The zeros leave the accumulator untouched, so the one other byte shows its position: 10240
    // is 640 * 16, which leads back to accumulator byte 0.
    std::vector<unsigned char> bytes(10240, 0);
    bytes.push_back(0xA5);
    EXPECT_EQ(FileChecksum(Write(bytes)), "A5" + std::string(30, '0'));
}

TEST_F(Checksum, OnlyARegularFileIsFoldedAndNothingElseWaitedFor) {
    const std::string zeros(32, '0');
    const std::string fifo = dir + "/fifo.bmp";
    if (!TestCommon::MakeFifo(fifo)) GTEST_SKIP() << "no FIFOs on this system";
    // Set before the first call that could block, so a hang can't hold up the whole test run.
    TestCommon::Watchdog(20);  // a FIFO opened for reading would wait for a writer for ever
    EXPECT_EQ(FileChecksum(fifo), zeros);
    // /dev/zero never ends: it must not be read at all.
    const std::string zero = dir + "/zero.bmp";
    // The link has a picture's name, so neither the name nor the link itself can decide; what
    // counts is the kind of file it leads to.
    std::filesystem::create_symlink("/dev/zero", zero);
    EXPECT_EQ(FileChecksum(zero), zeros);
    // A link to a picture is that picture.
    const std::string picture = Write({'a', 'b', 'c'});
    std::filesystem::create_symlink(picture, dir + "/link.bmp");
    EXPECT_EQ(FileChecksum(dir + "/link.bmp"), "616263" + std::string(26, '0'));
    TestCommon::Watchdog(0);
}

TEST_F(Checksum, MissingFileAndWindowsFormPaths) {
    // An unreadable path gives 32 zeros and not an empty string, the same answer as for an empty
    // file.
    EXPECT_EQ(FileChecksum(dir + "/none.bmp"), std::string(32, '0'));
    EXPECT_EQ(FileChecksum(dir), std::string(32, '0'));  // a folder folds nothing
    std::string path = Write({'a', 'b', 'c'});
    std::string windows = path;
    // Write puts the separator right after dir, so this index turns just that one slash into a
    // backslash. The sum must still be that of the same file.
    windows[dir.size()] = '\\';
    EXPECT_EQ(FileChecksum(windows), "616263" + std::string(26, '0'));
}

const char* const kPictures[] = {"logo.bmp",   "sfondopre1.bmp", "money.bmp",   "tiles.bmp",      "player.bmp",
                                 "ape.bmp",    "replay.bmp",     "livello.bmp", "sfondopre2.bmp", "sfondopre3.bmp",
                                 "sfondo.bmp", "sfondo2.bmp",    "sfondo3.bmp", "fire.bmp",       "sfondo4.bmp",
                                 "ufo.bmp",    "sfondo5.bmp",    "gameover.bmp"};

TEST(ExpectedChecksums, EveryListedPictureHasAHexText) {
    for (const char* name : kPictures) {
        std::string v = ExpectedChecksum(name);
        ASSERT_EQ(v.size(), 32u) << name;
        EXPECT_EQ(v.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    }
}

// The lookup compares the whole name: letter case, a folder in front, a closing space or a missing
// ending each make it unknown, and the answer is then empty.
TEST(ExpectedChecksums, NamesMatchExactlyAndWholly) {
    for (const char* name : {"Logo.bmp", "LOGO.BMP", "..\\images_games\\logo.bmp", "images_games\\logo.bmp",
                             "logo.bmp ", "logo", "", "blank.bmp", "nothing.bmp"})
        EXPECT_EQ(ExpectedChecksum(name), "") << name;
}

TEST(ExpectedChecksums, MatchThePicturesTheBuildDrew) {
    for (const char* name : kPictures) {
        std::string path = std::string(TOBBEL_ASSET_DIR) + "/" + name;
        // The first missing picture ends the test as skipped, so a build without the asset set
        // doesn't fail here.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "asset set not built";
        EXPECT_EQ(ExpectedChecksum(name), FileChecksum(path)) << name;
    }
}

}  // namespace
