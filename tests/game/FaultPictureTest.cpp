// A picture found damaged while the game runs, at the title screen or in the middle of a game:
// the message, then the window closes, the message loop ends and every object is released.
#include <gtest/gtest.h>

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

struct DamageCase {
    const char* name;
    const char* file;
    bool atStart;  // damaged before the program starts
    std::function<void(WorldFixture& test, FormTobbel& game)> reach;
};

class FaultPictureTest : public WorldFixture, public ::testing::WithParamInterface<DamageCase> {
public:
    // Public for the cases of the table.
    using WorldFixture::AdvanceUntil;
    using WorldFixture::Type;
};

TEST_P(FaultPictureTest, TheMessageThenACleanEnd) {
    const DamageCase& c = GetParam();
    CopyPictures();
    const HostObjects before = HostObjects::Now();
    if (c.atStart) DamagePicture(c.file);

    FormTobbel& game = Open();
    if (!c.atStart) {
        Type(u"g");
        ASSERT_EQ(game.gameState, GameState::Playing);
        Advance(TickMs);
        DamagePicture(c.file);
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
