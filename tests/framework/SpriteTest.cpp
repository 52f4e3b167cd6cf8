// Sprites drawing themselves over a surface and taking themselves away again.
#include <gtest/gtest.h>

#include <memory>

#include "PixelSupport.h"
#include "framework/Sprite.h"
#include "framework/SpriteSheet.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Testing.h"
#include "toolkit/Drawing.h"

namespace {

using Host::COLORREF;
using Host::RGB;
using VeskUtility::Sprite;

// The tests paint this surface with a scene whose pixels all differ, put a sprite with 10 x 10
// frames on it and read single pixels back. Draw is expected to save what lies under the sprite,
// and a later move or RestoreBackground to put it back, so everything outside the sprite's present
// place must equal the scene again. The fixture builds a new surface and picture for each test,
// and the sprites borrow that picture unless told otherwise.
constexpr int kSurfaceWidth = 120;
constexpr int kSurfaceHeight = 60;
constexpr COLORREF kFrame0 = RGB(200, 30, 30);
constexpr COLORREF kFrame1 = RGB(30, 30, 200);
// One step away from pure black, so a transparency test with any tolerance would wrongly drop it.
constexpr COLORREF kNearBlack = RGB(0, 0, 1);

// Red and green encode the position, at most 120 and 60, so both fit a byte and background put
// back in the wrong place is noticed. No sheet colour has blue 77, so a sprite pixel never passes
// for the scene.
COLORREF Scene(int x, int y) { return RGB(static_cast<Host::BYTE>(x + 1), static_cast<Host::BYTE>(y + 1), 77); }

// Two 10 x 10 frames: frame 0 red with a pure black pixel at (1, 1) and a (0, 0, 1) pixel at
// (2, 2); frame 1 blue.
COLORREF Sheet(int x, int y) {
    // Frames are stacked downwards: rows 0 to 9 are frame 0, rows 10 to 19 frame 1.
    if (y >= 10) return kFrame1;
    if (x == 1 && y == 1) return RGB(0, 0, 0);
    if (x == 2 && y == 2) return kNearBlack;
    return kFrame0;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = FrameworkTest::MakeSurface(kSurfaceWidth, kSurfaceHeight, Scene);
        sheet_ = FrameworkTest::MakeBitmap(10, 20, Sheet);
    }
    void TearDown() override {
        surface_.reset();
        // The sprites are locals of the test bodies and already gone here; by default they share
        // this bitmap, so the fixture deletes it.
        Host::DeleteObject(sheet_);
    }
    COLORREF At(int x, int y) const { return Host::GetPixel(surface_->dc, x, y); }
    // Every pixel outside the rectangle shows the scene.
    void ExpectSceneOutside(int left, int top, int width, int height) const {
        // Mismatches are counted, so a broken restore gives one message instead of up to 7200. A
        // width and height of 0 leave no pixel inside, which checks the whole surface; a rectangle
        // reaching over the edge works too.
        int wrong = 0;
        for (int y = 0; y < kSurfaceHeight; ++y) {
            for (int x = 0; x < kSurfaceWidth; ++x) {
                const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                if (!inside && At(x, y) != Scene(x, y)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels outside (" << left << ", " << top << ") differ from the scene";
    }
    // The whole frame must lie on the surface, with the plain scene beneath it, since the pixel at
    // (1, 1) is expected to show through.
    void ExpectFrame0At(int left, int top) const {
        EXPECT_EQ(At(left, top), kFrame0);
        EXPECT_EQ(At(left + 9, top + 9), kFrame0);
        EXPECT_EQ(At(left + 1, top + 1), Scene(left + 1, top + 1)) << "pure black shows the scene";
        EXPECT_EQ(At(left + 2, top + 2), kNearBlack) << "a colour next to black is drawn";
    }

    std::unique_ptr<VeskUtility::Drawing> surface_;
    Host::HBITMAP sheet_ = nullptr;
};

TEST_F(SpriteTest, NewSpriteStartsUndrawnAtFrameZero) {
    Sprite sprite(10, 10, sheet_);
    // The stored frame counts from 1, while FrameIndex and SetFrame count from 0.
    EXPECT_EQ(sprite.frame, 1);
    EXPECT_EQ(sprite.FrameIndex(), 0);
    EXPECT_EQ(sprite.lastX, -1);
    EXPECT_EQ(sprite.lastY, -1);
    EXPECT_FALSE(sprite.drawn);
    EXPECT_TRUE(sprite.saveUnder);
    EXPECT_TRUE(sprite.transparent);
    EXPECT_TRUE(sprite.sharedPicture);
    EXPECT_FALSE(sprite.isPlayer);
    EXPECT_EQ(sprite.savedBackground, nullptr);
}

TEST_F(SpriteTest, IdsCountEverySpriteMade) {
    // The count covers the whole process, and other tests make sprites too, so only differences
    // from this value are checked.
    const int before = Sprite::InstanceCount();
    Sprite a(10, 10, sheet_);
    Sprite b(10, 10, sheet_);
    EXPECT_EQ(a.id, before + 1);
    EXPECT_EQ(b.id, before + 2);
    EXPECT_EQ(Sprite::InstanceCount(), before + 2);
}

TEST_F(SpriteTest, FirstDrawSavesTheBackgroundAndDrawsFrameZero) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = 20;
    sprite.y = 30;
    // Draw returns the place of the previous draw; -1, -1 stands for none.
    const Host::POINT previous = sprite.Draw(*surface_);
    EXPECT_EQ(previous.x, -1);
    EXPECT_EQ(previous.y, -1);
    EXPECT_EQ(sprite.lastX, 20);
    EXPECT_EQ(sprite.lastY, 30);
    EXPECT_TRUE(sprite.drawn);
    ASSERT_NE(sprite.savedBackground, nullptr);
    // The saved bitmap uses the sprite's own coordinates: its (9, 9) is surface pixel (20 + 9, 30
    // + 9).
    EXPECT_EQ(FrameworkTest::BitmapPixel(sprite.savedBackground, 0, 0), Scene(20, 30));
    EXPECT_EQ(FrameworkTest::BitmapPixel(sprite.savedBackground, 9, 9), Scene(29, 39));
    ExpectFrame0At(20, 30);
    ExpectSceneOutside(20, 30, 10, 10);
}

TEST_F(SpriteTest, MovingAfterRedrawingInPlaceRestoresTheOriginalBackground) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = 20;
    sprite.y = 30;
    sprite.Draw(*surface_);
    sprite.SetFrame(1);
    // The second draw must not save again: the surface now shows frame 0 here, and that red would
    // later be put back as background.
    const Host::POINT again = sprite.Draw(*surface_);  // same place: drawn over, nothing restored
    EXPECT_EQ(again.x, 20);
    EXPECT_EQ(again.y, 30);
    EXPECT_EQ(At(21, 31), kFrame1);

    sprite.SetFrame(0);
    // Columns 25 to 29 belong to both places. The old background has to be put back before the new
    // one is saved, or sprite pixels would be saved with it.
    sprite.x = 25;  // overlaps the old place
    const Host::POINT moved = sprite.Draw(*surface_);
    EXPECT_EQ(moved.x, 20);
    ExpectFrame0At(25, 30);
    ExpectSceneOutside(25, 30, 10, 10);

    // Shows that the background saved during the overlapping move was pure scene.
    sprite.RestoreBackground(*surface_);
    ExpectSceneOutside(0, 0, 0, 0);
}

TEST_F(SpriteTest, RestoreBackgroundTakesTheSpriteAway) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = 50;
    sprite.y = 5;
    sprite.Draw(*surface_);
    sprite.RestoreBackground(*surface_);
    ExpectSceneOutside(0, 0, 0, 0);
    EXPECT_FALSE(sprite.drawn);
    EXPECT_EQ(sprite.lastX, -1);
    EXPECT_EQ(sprite.lastY, -1);
    EXPECT_EQ(sprite.savedBackground, nullptr);

    // Drawn again afterwards it behaves as a new sprite.
    EXPECT_EQ(sprite.Draw(*surface_).x, -1);
}

TEST_F(SpriteTest, RestoreBackgroundOfAnUndrawnSpriteChangesNothing) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = 50;
    sprite.y = 5;
    // The position is set but nothing was drawn, so there is no background to put back at (50, 5).
    sprite.RestoreBackground(*surface_);
    ExpectSceneOutside(0, 0, 0, 0);
    EXPECT_EQ(sprite.lastX, -1);
}

TEST_F(SpriteTest, SecondFrameComesFromTheRowsBelow) {
    Sprite sprite(10, 10, sheet_);
    sprite.SetFrame(1);
    EXPECT_EQ(sprite.frame, 2);
    sprite.x = 0;
    sprite.y = 0;
    sprite.Draw(*surface_);
    EXPECT_EQ(At(0, 0), kFrame1);
    EXPECT_EQ(At(9, 9), kFrame1);
    EXPECT_EQ(At(10, 10), Scene(10, 10));
}

TEST_F(SpriteTest, OpaqueSpriteDrawsItsBlackPixels) {
    Sprite sprite(10, 10, sheet_);
    sprite.transparent = false;
    sprite.x = 40;
    sprite.y = 40;
    sprite.Draw(*surface_);
    // Sheet pixel (1, 1) lands here; a transparent sprite would leave the scene visible.
    EXPECT_EQ(At(41, 41), RGB(0, 0, 0));
    EXPECT_EQ(At(40, 40), kFrame0);
}

TEST_F(SpriteTest, WithoutSaveUnderTheOldImageStays) {
    Sprite sprite(10, 10, sheet_);
    sprite.saveUnder = false;
    sprite.x = 10;
    sprite.y = 10;
    EXPECT_EQ(sprite.Draw(*surface_).x, -1);
    sprite.x = 60;
    // The last place is still tracked without a saved background, but the image at x 10 is not
    // removed.
    EXPECT_EQ(sprite.Draw(*surface_).x, 10);
    EXPECT_EQ(sprite.savedBackground, nullptr);
    EXPECT_EQ(At(10, 10), kFrame0);
    EXPECT_EQ(At(60, 10), kFrame0);
}

TEST_F(SpriteTest, SpriteWithoutPictureDrawsNothingButMoves) {
    Sprite sprite(10, 10, nullptr);
    sprite.x = 30;
    sprite.y = 20;
    sprite.Draw(*surface_);
    sprite.x = 70;
    // The returned 30 shows that the first draw recorded its place although there was no picture
    // to paint.
    EXPECT_EQ(sprite.Draw(*surface_).x, 30);
    ExpectSceneOutside(0, 0, 0, 0);
}

TEST_F(SpriteTest, SpritesPartlyOutsideTheSurfaceAreClipped) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = -5;
    // At (-5, 56) only columns 0 to 4 and rows 56 to 59 are visible, so surface pixel (0, 56)
    // shows sheet pixel (5, 0).
    sprite.y = kSurfaceHeight - 4;
    sprite.Draw(*surface_);
    EXPECT_EQ(At(0, kSurfaceHeight - 4), kFrame0);
    sprite.x = 40;
    sprite.y = 20;
    sprite.Draw(*surface_);
    // The visible part of the old image must be gone, even though part of its saved area lay
    // outside the surface.
    ExpectSceneOutside(40, 20, 10, 10);
}

// A moving sprite keeps one saved background and one mask: each move puts the old place back
// and takes the new one into the same bitmap, also across the surface's edge and back.
TEST_F(SpriteTest, MovesReuseTheSavedBackgroundAndTheMask) {
    Sprite sprite(10, 10, sheet_);
    sprite.x = 20;
    sprite.y = 30;
    sprite.Draw(*surface_);
    const Host::HBITMAP saved = sprite.savedBackground;
    const Host::HBITMAP mask = sprite.mask;
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(mask, nullptr);
    // Taken after the first draw, which creates the saved background and the mask; from here on no
    // move may add a bitmap.
    const int bitmaps = Host::Testing::LiveBitmapCount();
    // An overlapping move, then over the top right corner, back inside, over the bottom left
    // corner and inside again.
    const Host::POINT places[] = {{25, 30}, {kSurfaceWidth - 4, -3}, {60, 20}, {-6, kSurfaceHeight - 2}, {33, 11}};
    for (const Host::POINT& place : places) {
        SCOPED_TRACE(::testing::Message() << "at " << place.x << ", " << place.y);
        sprite.x = place.x;
        sprite.y = place.y;
        sprite.Draw(*surface_);
        EXPECT_EQ(sprite.savedBackground, saved);
        EXPECT_EQ(sprite.mask, mask);
        EXPECT_EQ(Host::Testing::LiveBitmapCount(), bitmaps);
        ExpectSceneOutside(place.x, place.y, 10, 10);
    }
    // Pixels cut off at the edges must not have damaged the reused mask, so the full frame appears
    // again.
    ExpectFrame0At(33, 11);
    sprite.RestoreBackground(*surface_);
    ExpectSceneOutside(0, 0, 0, 0);
}

TEST_F(SpriteTest, DefaultHooksDoNothing) {
    Sprite sprite(10, 10, sheet_);
    VeskUtility::SpriteSheet sheet;
    EXPECT_FALSE(sprite.JumpStep(true));
    EXPECT_FALSE(sprite.JumpStep(false));
    sprite.TurnLeft(sheet);
    sprite.TurnRight(sheet);
    sprite.FrameShown(3);
    sprite.Reserved();
    EXPECT_EQ(sprite.frame, 1);
    EXPECT_EQ(sheet.firstFrame, 0);
}

TEST_F(SpriteTest, OwnedBitmapsGoWithTheSprite) {
    // Already includes the surface's bitmap and the shared sheet from SetUp.
    const int before = Host::Testing::LiveBitmapCount();
    {
        Sprite sprite(10, 10, FrameworkTest::MakeBitmap(10, 20, Sheet));
        // Hands the picture to the sprite, whose destructor at the end of the block must free it
        // along with the saved background and the mask.
        sprite.sharedPicture = false;
        sprite.x = 5;
        sprite.y = 5;
        sprite.Draw(*surface_);
        sprite.x = 30;
        sprite.Draw(*surface_);
    }
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), before);

    {
        Sprite shared(10, 10, sheet_);
        shared.Draw(*surface_);
    }
    // BitmapSize gives a width of 0 when the bitmap can't be queried, so 10 means that the sheet
    // still exists.
    EXPECT_EQ(FrameworkTest::BitmapSize(sheet_).cx, 10) << "a shared picture stays alive";
    EXPECT_EQ(Host::Testing::LiveBitmapCount(), before);
}

}  // namespace
