// A picture found damaged while the game runs, at the title screen or in the middle of a game:
// the message, then the window closes, the message loop ends and every object is released.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "HostObjects.h"
#include "WorldFixture.h"
#include "assets/Checksum.h"
#include "assets/PictureCache.h"
#include "forms/FormNamePlayer.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/Registry.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

const std::u16string DamagedBox = u"errore: Immagine corrotta o dannegiata. Ripristinare la cartella immagine";
const std::u16string MissingBackground = u"Errore: Errore caricamento immagine - codice errore: ";

// What stands in the picture's place: the picture with its last byte changed, a FIFO (which
// the game used to wait on for ever), a link to /dev/zero (which it used to read for ever),
// the picture followed by zeros past 64 MiB or to 100 GB (the fold does not change, but no
// picture of the game is that large: it used to be read whole), or a forged file that passes
// the check but is no picture (it used to play on over the last picture).
enum class Spoil { Bits, Fifo, LinkToDevZero, PastTheLimit, Sparse100GB, Forged };

// A BMP header: 14 bytes of file header, 40 of information header.
std::string BmpHeader(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t pixelOffset,
                      std::uint32_t compression = 0) {
    std::string h;
    auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) h += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    h += "BM";
    put(54 + 16, 4);
    put(0, 4);
    put(pixelOffset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(bits, 2);
    put(compression, 4);
    for (int field = 0; field < 6; ++field) put(0, 4);  // sizes, resolutions, colours
    return h;
}

// The forged content, padded to whole 16-byte rows, then the 16 bytes that make its fold the
// one expected of the picture: it passes the check byte for byte.
std::string PassingTheCheck(std::string forged, const std::string& fileName) {
    forged.resize((forged.size() + 15) / 16 * 16, '\0');
    const std::string expected = Tobbel::ExpectedChecksum(fileName);
    const std::string actual =
        Tobbel::BytesChecksum(reinterpret_cast<const unsigned char*>(forged.data()), forged.size());
    for (int i = 0; i < 16; ++i) {
        const int want = std::stoi(expected.substr(2 * i, 2), nullptr, 16);
        const int have = std::stoi(actual.substr(2 * i, 2), nullptr, 16);
        forged += static_cast<char>(want ^ have);
    }
    return forged;
}

struct DamageCase {
    const char* name;
    const char* file;
    bool atStart;  // damaged before the program starts
    std::function<void(WorldFixture& test, FormTobbel& game)> reach;
    Spoil spoil = Spoil::Bits;
    std::string (*forgery)() = nullptr;  // with Spoil::Forged: what stands before the correction
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class FaultPictureTest : public WorldFixture, public ::testing::WithParamInterface<DamageCase> {
public:
    // Public for the cases of the table.
    using WorldFixture::AdvanceUntil;
    using WorldFixture::Type;

protected:
    void SpoilPicture(const DamageCase& c) {
        const fs::path path = root / "images_games" / c.file;
        switch (c.spoil) {
            case Spoil::Bits: DamagePicture(c.file); break;
            case Spoil::Fifo:
                fs::remove(path);
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Spoil::LinkToDevZero:
                fs::remove(path);
                fs::create_symlink("/dev/zero", path);
                break;
            case Spoil::PastTheLimit: fs::resize_file(path, Tobbel::MaxPictureBytes + 1); break;
            case Spoil::Sparse100GB: fs::resize_file(path, 100ull << 30); break;
            case Spoil::Forged:
                WriteFileBytes(path, PassingTheCheck(c.forgery(), c.file));
                ASSERT_TRUE(Tobbel::PictureVerified(path.string()));
                break;
        }
    }

    void TearDown() override {
        alarm(0);
        WorldFixture::TearDown();
    }
};

TEST_P(FaultPictureTest, TheMessageThenACleanEnd) {
    const DamageCase& c = GetParam();
    alarm(60);  // a picture that blocks ends the test instead of the whole run
    CopyPictures();
    const HostObjects before = HostObjects::Now();
    if (c.atStart) SpoilPicture(c);

    FormTobbel& game = Open();
    if (!c.atStart) {
        Type(u"g");
        ASSERT_EQ(game.gameState, GameState::Playing);
        Advance(TickMs);
        SpoilPicture(c);
        c.reach(*this, game);
    }

    const std::vector<std::u16string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], DamagedBox);
    EXPECT_EQ(boxes[1].substr(0, MissingBackground.size()), MissingBackground);
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_TRUE(Host::Testing::QuitPosted());

    // Nothing more happens: no tick, no second message, no key reaches a game that is gone.
    Advance(3000);
    Type(u"gnp");
    EXPECT_EQ(BoxTexts().size(), 2u);

    VeskUtility::RunMessageLoop(&game);  // ends at once
    window.reset();
    VeskUtility::ResetElementState();
    HostObjects after = HostObjects::Now();
    // The menu font and the shared icons handed out by LoadIcon stay with the process.
    after.fonts = before.fonts;
    after.icons = before.icons;
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FaultPictureTest,
    ::testing::Values(
        DamageCase{"logoAtStart", "logo.bmp", true, {}},
        DamageCase{"logoFifoAtStart", "logo.bmp", true, {}, Spoil::Fifo},
        DamageCase{"logoLinkToDevZeroAtStart", "logo.bmp", true, {}, Spoil::LinkToDevZero},
        DamageCase{"levelChangePictureFifo", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Fifo},
        DamageCase{"levelChangePictureLinkToDevZero", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::LinkToDevZero},
        DamageCase{"levelChangePicture", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }},
        DamageCase{"nextLevelBackground", "sfondopre2.bmp", false,
                   [](WorldFixture&, FormTobbel& game) {
                       FaultPictureTest::Type(u"n");
                       ASSERT_EQ(game.gameState, GameState::Interlude);
                       ASSERT_TRUE(FaultPictureTest::AdvanceUntil([&] { return !Host::IsWindow(game.handle); }, 2000));
                   }},
        DamageCase{"replayPicture", "replay.bmp", false,
                   [](WorldFixture&, FormTobbel& game) {
                       // Standing still, the level 1 bee flies into the player.
                       ASSERT_TRUE(FaultPictureTest::AdvanceUntil([&] { return game.lives < 3; }, 12000));
                   }},
        DamageCase{"logoPastTheLimitAtStart", "logo.bmp", true, {}, Spoil::PastTheLimit},
        DamageCase{"levelChangePicturePastTheLimit", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::PastTheLimit},
        DamageCase{"levelChangePictureSparse100GB", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Sparse100GB},
        DamageCase{"logoForgedEmpty", "logo.bmp", true, {}, Spoil::Forged, [] { return std::string(); }},
        DamageCase{"logoForgedZeroBitsPerPixel",
                   "logo.bmp",
                   true,
                   {},
                   Spoil::Forged,
                   [] { return BmpHeader(800, 600, 0, 54); }},
        DamageCase{"logoForgedZeroSize", "logo.bmp", true, {}, Spoil::Forged, [] { return BmpHeader(0, 0, 24, 54); }},
        DamageCase{"levelChangePictureForgedAbsurdSize", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Forged,
                   [] { return BmpHeader(1 << 30, 1 << 30, 32, 54); }},
        DamageCase{"levelChangePictureForgedPixelsPastTheEnd", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Forged,
                   [] { return BmpHeader(800, 600, 24, 0x7FFFFFF0); }},
        DamageCase{"levelChangePictureForgedTruncated", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Forged,
                   [] { return BmpHeader(800, 600, 24, 54) + std::string(1000, '\x55'); }},
        DamageCase{"levelChangePictureForgedNegativeWidth", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Forged,
                   [] { return BmpHeader(-800, 600, 24, 54); }},
        DamageCase{"levelChangePictureForgedUnknownCompression", "livello.bmp", false,
                   [](WorldFixture&, FormTobbel&) { FaultPictureTest::Type(u"n"); }, Spoil::Forged,
                   [] { return BmpHeader(8, 8, 24, 54, 77) + std::string(8 * 8 * 3, '\x55'); }},
        DamageCase{"gameOverPicture", "gameover.bmp", false,
                   [](WorldFixture&, FormTobbel& game) {
                       game.lives = 1;
                       ASSERT_TRUE(FaultPictureTest::AdvanceUntil([&] { return game.lives < 1; }, 12000));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TobbelTest
