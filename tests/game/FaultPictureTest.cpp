// A picture found damaged while the game runs, at the title screen or in the middle of a game:
// the message, then the window closes, the message loop ends and every object is released.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "WorldFixture.h"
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
// the game used to wait on for ever), or a link to /dev/zero (which it used to read for ever).
enum class Spoil { Bits, Fifo, LinkToDevZero };

struct DamageCase {
    const char* name;
    const char* file;
    bool atStart;  // damaged before the program starts
    std::function<void(WorldFixture& test, FormTobbel& game)> reach;
    Spoil spoil = Spoil::Bits;
};

class FaultPictureTest : public WorldFixture, public ::testing::WithParamInterface<DamageCase> {
public:
    // Public for the cases of the table.
    using WorldFixture::AdvanceUntil;
    using WorldFixture::Type;

protected:
    void SpoilPicture(const DamageCase& c) {
        const fs::path path = root / "images_games" / c.file;
        switch (c.spoil) {
            case Spoil::Bits:
                DamagePicture(c.file);
                break;
            case Spoil::Fifo:
                fs::remove(path);
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
            case Spoil::LinkToDevZero:
                fs::remove(path);
                fs::create_symlink("/dev/zero", path);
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
        DamageCase{"gameOverPicture", "gameover.bmp", false,
                   [](WorldFixture&, FormTobbel& game) {
                       game.lives = 1;
                       ASSERT_TRUE(FaultPictureTest::AdvanceUntil([&] { return game.lives < 1; }, 12000));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TobbelTest
