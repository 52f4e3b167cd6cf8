// The image store: pictures verified and loaded once, the fallback folder, and a damaged or
// missing picture closing the game with its message.
#include <gtest/gtest.h>

#include "TobbelWindowFixture.h"
#include "WorldFixture.h"
#include "assets/PictureCache.h"
#include "platform/gdi/GdiObjects.h"
#include "toolkit/MessageLoop.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;

// Compared for equality with the whole text of a box, so it must match the game's message letter
// for letter; a change of wording there needs the same change here.
const std::u16string DamagedBox = u"errore: Immagine corrotta o dannegiata. Ripristinare la cartella immagine";

class PictureCacheTest : public TobbelWindowFixture {};

TEST_F(PictureCacheTest, ASecondRequestIsAnsweredFromTheCacheWithoutReadingTheFile) {
    CopyPictures();
    FormTobbel& game = Open();
    const Host::HBITMAP first = game.LoadPicture("..\\images_games\\livello.bmp");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(game.PictureCache.Holds("..\\images_games\\livello.bmp"));
    // Damaged now, but it was verified already: the cache answers.
    DamagePicture("livello.bmp");
    EXPECT_EQ(game.LoadPicture("..\\images_games\\livello.bmp"), first);
    // A refused picture would show a box and close the window, so both checks together show that
    // the second request never reached the verification.
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    EXPECT_TRUE(Host::IsWindow(game.handle));
}

TEST_F(PictureCacheTest, LoadedPicturesHaveTheirOwnSize) {
    FormTobbel& game = Open();
    Host::HBITMAP logo = game.LoadPicture(Tobbel::LogoPicture);
    ASSERT_NE(logo, nullptr);
    Host::BITMAP info;
    // GetObjectW returns 0 on failure and leaves info unfilled, so the assertion must come before
    // the sizes are read.
    ASSERT_GT(Host::GetObjectW(logo, sizeof info, &info), 0);
    EXPECT_GE(info.bmWidth, 800);
    EXPECT_GE(info.bmHeight, 640);
    Host::HBITMAP money = game.LoadPicture("..\\images_games\\money.bmp");
    ASSERT_GT(Host::GetObjectW(money, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 24);
    EXPECT_EQ(info.bmHeight, 24);
}

TEST_F(PictureCacheTest, OnlyTheFallbackFolderHoldsThePictures) {
    // fs::remove deletes a single entry and throws on a directory with content, so images_games
    // has to be a link or empty at this point.
    fs::remove(root / "images_games");
    fs::create_symlink(TOBBEL_ASSET_DIR, root / "run" / "images_games");
    FormTobbel& game = Open();
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    // Opening the game has already loaded the logo. It is held under the path where it was found,
    // not under the primary path, which the next check confirms.
    EXPECT_TRUE(game.PictureCache.Holds("images_games\\logo.bmp"));
    EXPECT_FALSE(game.PictureCache.Holds("..\\images_games\\logo.bmp"));
    const Host::HBITMAP viaPrimary = game.LoadPicture("..\\images_games\\ape.bmp");
    ASSERT_NE(viaPrimary, nullptr);
    EXPECT_EQ(game.LoadPicture("images_games\\ape.bmp"), viaPrimary);
    // Two entries: the logo from opening, and ape.bmp once although it was requested under two
    // paths. Storing the requested path as well would make this larger.
    EXPECT_EQ(game.PictureCache.Size(), 2u);
}

struct DamageCase {
    const char* name;
    const char* file;
    bool removeIt;
};
// GoogleTest finds this through the namespace of DamageCase and prints the case name on a failure;
// without it the bytes of the struct would be printed.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedPictureTest : public PictureCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPictureTest, IsRefusedWithItsMessageAndTheWindowCloses) {
    const DamageCase& c = GetParam();
    CopyPictures();
    FormTobbel& game = Open();
    Advance(100);
    if (c.removeIt) {
        fs::remove(root / "images_games" / c.file);
    } else {
        DamagePicture(c.file);
    }
    // Opening has already filled the cache with some pictures, so the later check compares against
    // this count instead of a fixed number.
    const std::size_t cached = game.PictureCache.Size();
    EXPECT_EQ(game.LoadPicture(std::string("..\\images_games\\") + c.file), nullptr);
    // Comparing whole vectors checks the text and also that exactly one box appeared.
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{DamagedBox});
    ASSERT_EQ(Host::Testing::MessageBoxes().size(), 1u);
    // The mask keeps the two flags under test and ignores other bits of the type, such as the
    // choice of buttons.
    EXPECT_EQ(Host::Testing::MessageBoxes()[0].type & (Host::MB_ICONERROR | Host::MB_TASKMODAL),
              Host::MB_ICONERROR | Host::MB_TASKMODAL);
    EXPECT_EQ(game.PictureCache.Size(), cached);
    // The closing is complete when LoadPicture returns: the window is gone and the quit is posted
    // before any message loop runs here.
    EXPECT_FALSE(game.created);
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_TRUE(Host::Testing::QuitPosted());
    // Returning is the check here. With the quit already posted the loop has to end; if it were
    // lost, the test would hang.
    VeskUtility::RunMessageLoop(&game);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPictureTest,
                         ::testing::Values(DamageCase{"oneByteChanged", "livello.bmp", false},
                                           DamageCase{"sheetChanged", "player.bmp", false},
                                           DamageCase{"missing", "gameover.bmp", true}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(PictureCacheTest, ADamagedLogoStopsTheGameBeforeItStarts) {
    CopyPictures();
    DamagePicture("logo.bmp");
    FormTobbel& game = Open();
    const std::vector<std::u16string> boxes = BoxTexts();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], DamagedBox);
    // The background then reports the missing picture in its own words.
    ASSERT_EQ(boxes.size(), 2u);
    // 53 is the length of the fixed text including its last space; the error code that follows is
    // left open.
    EXPECT_EQ(boxes[1].substr(0, 53), u"Errore: Errore caricamento immagine - codice errore: ");
    EXPECT_FALSE(Host::IsWindow(game.handle));
    EXPECT_TRUE(game.PictureCache.Holds("..\\images_games\\logo.bmp") == false);
    VeskUtility::RunMessageLoop(&game);  // ends at once: the window is gone
    EXPECT_TRUE(Host::Testing::QuitPosted());
}

TEST_F(PictureCacheTest, AFileTheGameDoesNotKnowIsRefused) {
    FormTobbel& game = Open();
    // An intact copy of a known picture under an unknown name: the refusal therefore comes from
    // the name, not from damaged content or a missing file.
    fs::copy(root / "images_games" / "money.bmp", root / "run" / "coin.bmp");
    EXPECT_EQ(game.LoadPicture("coin.bmp"), nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{DamagedBox});
}

// The result of the lookup is dereferenced without a check, so the handle must belong to a live
// bitmap; the test below asserts that its handles are not null first.
bool Packed(Host::HBITMAP bitmap) { return Host::detail::FindObject(bitmap)->surface.pixels.Packed(); }

TEST_F(PictureCacheTest, LargePicturesNotOnShowArePackedAndDrawTheSame) {
    Tobbel::PictureCache cache;
    const Host::HBITMAP logo = cache.Fetch("..\\images_games\\logo.bmp").bitmap;
    const Host::HBITMAP money = cache.Fetch("..\\images_games\\money.bmp").bitmap;
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(money, nullptr);
    EXPECT_FALSE(Packed(logo)) << "a sprite sheet does not take the logo's place";
    const Host::HBITMAP level = cache.Fetch("..\\images_games\\livello.bmp").bitmap;
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Packed(logo));
    EXPECT_FALSE(Packed(level));
    EXPECT_FALSE(Packed(money));
    // Packing keeps the handle, so one handed out earlier still names the same picture after
    // another large one took its place.
    EXPECT_EQ(cache.Fetch("..\\images_games\\logo.bmp").bitmap, logo);
    EXPECT_TRUE(Packed(level)) << "asked for again, the logo is on show once more";

    PictureReader fresh("logo.bmp");
    ASSERT_TRUE(fresh.Loaded());
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    // The old bitmap is kept so that it can be put back before the DC is deleted; the logo must
    // not stay selected when the cache deletes it at the end of the test.
    Host::HGDIOBJ old = Host::SelectObject(dc, logo);
    // Differences are counted and checked once, since an expectation for each of the 800 * 640 =
    // 512000 pixels could flood the output.
    int differing = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 800; ++x) differing += Host::GetPixel(dc, x, y) != fresh.Pixel(x, y);
    Host::SelectObject(dc, old);
    Host::DeleteDC(dc);
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(Packed(logo));
}

TEST_F(PictureCacheTest, ReleasingTheCacheDeletesEachBitmapOnce) {
    // Other bitmaps may already be alive, so the counts below are relative to this one.
    const int before = Host::Testing::LiveBitmapCount();
    {
        Tobbel::PictureCache cache;
        auto logo = cache.Fetch("..\\images_games\\logo.bmp");
        auto again = cache.Fetch("..\\images_games\\logo.bmp");
        auto ape = cache.Fetch("..\\images_games\\ape.bmp");
        ASSERT_TRUE(logo.verified && ape.verified && again.verified);
        EXPECT_EQ(logo.bitmap, again.bitmap);
        // Three fetches but two bitmaps, because the second request for the logo got the same
        // handle.
        EXPECT_EQ(Host::Testing::LiveBitmapCount(), before + 2);
        cache.ReleaseAll();
        EXPECT_EQ(cache.Size(), 0u);
        EXPECT_EQ(Host::Testing::LiveBitmapCount(), before);
        EXPECT_EQ(Host::GetObjectW(logo.bitmap, 0, nullptr), 0);  // gone
    }
    // The cache's destructor has run after ReleaseAll by now; the unchanged count shows that the
    // released bitmaps were not taken off a second time.
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), before);
}

}  // namespace
}  // namespace TobbelTest
