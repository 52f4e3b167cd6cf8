// The sprite factory, the six sheets, the frame animation and stopping a sprite's animations.
#include <gtest/gtest.h>

#include <ostream>
#include <typeinfo>
#include <vector>

#include "WorldFixture.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpriteFire.h"
#include "game/sprites/SpriteMonete.h"
#include "game/sprites/SpriteSheets.h"
#include "game/sprites/SpriteTiles.h"
#include "game/sprites/SpriteUfo.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;

// These tests open the game's window, fill its sheets and then drive the sprite code without
// playing: sprites are made from a sheet through CreateSprite, frame animations are stepped by
// hand, and animations are started and stopped on the form. The form holds the shared state,
// namely the sheets, the list of registered sprites and the list of frame animations, so Ready()
// comes before any use of a sheet. Tests that need another frame range either copy a sheet or
// change the form's own one, depending on whether the form should see the change.
class SpriteFactoryTest : public WorldFixture {
protected:
    FormTobbel& Ready() {
        FormTobbel& game = Open();
        Tobbel::SetUpSheets(game);
        return game;
    }
};

// One sprite to make and what it must look like. The sheet is an index into the form's sheets, and
// on the tiles sheet the variants 0, 1 and 2 give three different classes.
struct MadeCase {
    int sheet;
    int variant;
    // A pointer because type_info cannot be copied; the objects that typeid yields live until the
    // program ends.
    const std::type_info* type;
    int width;
    int height;
    bool saveUnder;
    bool transparent;
    bool isPlayer;
    bool backgroundFromPicture;  // tiles only
};

// GoogleTest finds this by argument lookup and prints, say, "variant 2, 64x32" for a failing case
// instead of its raw bytes.
void PrintTo(const MadeCase& c, std::ostream* os) {
    *os << "sheet " << c.sheet << " variant " << c.variant << ", " << c.width << "x" << c.height;
}

class SpriteKindTest : public SpriteFactoryTest, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(SpriteKindTest, MakesTheClassOfTheKindRegisteredButNotPlaced) {
    const MadeCase& c = GetParam();
    FormTobbel& game = Ready();
    // Emptied so that the size of 1 checked below counts just the sprite made here. The list holds
    // plain pointers; the sprite itself belongs to the caller of CreateSprite.
    game.sprites.clear();
    // Read before the sprite is made, because its id must be the next number of this count.
    const int before = VeskUtility::Sprite::InstanceCount();
    std::unique_ptr<VeskUtility::Sprite> sprite = Tobbel::CreateSprite(game.sheets[c.sheet], game, c.variant);
    ASSERT_TRUE(sprite);
    // typeid gives the dynamic class only when applied to the object; applied to the pointer it
    // would give the pointer's own type.
    const VeskUtility::Sprite& made = *sprite;
    EXPECT_EQ(typeid(made), *c.type);
    EXPECT_EQ(sprite->id, before + 1);
    EXPECT_EQ(sprite->width, c.width);
    EXPECT_EQ(sprite->height, c.height);
    EXPECT_EQ(sprite->saveUnder, c.saveUnder);
    EXPECT_EQ(sprite->transparent, c.transparent);
    EXPECT_EQ(sprite->isPlayer, c.isPlayer);
    EXPECT_TRUE(sprite->sharedPicture);
    EXPECT_NE(sprite->picture, nullptr);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->FrameIndex(), 0);
    // -1 stands for never drawn, which differs from the position 0 that a new sprite starts with.
    EXPECT_EQ(sprite->lastX, -1);
    ASSERT_EQ(game.sprites.size(), 1u);
    EXPECT_EQ(game.sprites[0], sprite.get());
    // A tiles case whose sprite is not a SpriteTiles lands in the else branch and fails there, so
    // the tile checks cannot be skipped unnoticed.
    if (auto* tile = dynamic_cast<Tobbel::SpriteTiles*>(sprite.get())) {
        EXPECT_EQ(tile->backgroundFromPicture, c.backgroundFromPicture);
        EXPECT_TRUE(tile->activeFlag);
        EXPECT_EQ(tile->form, &game);
    } else {
        EXPECT_NE(c.sheet, Tobbel::TilesSheet);
    }
    // Limits and world position of -1 and a velocity of 0 are the state before anything has placed
    // the enemy in a level.
    if (auto* enemy = dynamic_cast<Tobbel::SpriteApe*>(sprite.get())) {
        EXPECT_EQ(enemy->maxX, -1);
        EXPECT_EQ(enemy->minX, -1);
        EXPECT_EQ(enemy->worldX, -1);
        EXPECT_EQ(enemy->velocity, 0);
        EXPECT_EQ(enemy->form, &game);
    }
}

// The size is the sheet's frame size except for the platform, which is 64x32 although the tiles
// sheet has frames of 64x64. The ground tile alone neither saves what is under it nor has
// transparent parts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpriteKindTest,
    ::testing::Values(
        MadeCase{Tobbel::TilesSheet, 0, &typeid(Tobbel::SpriteTilesTerreno), 64, 64, false, false, false, false},
        MadeCase{Tobbel::TilesSheet, 1, &typeid(Tobbel::SpriteTilesVegetazione), 64, 64, true, true, false, true},
        MadeCase{Tobbel::TilesSheet, 2, &typeid(Tobbel::SpriteTilesPedana), 64, 32, true, false, false, true},
        MadeCase{Tobbel::PlayerSheet, 0, &typeid(Tobbel::SpritePlayer), 48, 64, true, true, true, false},
        MadeCase{Tobbel::MoneySheet, 5, &typeid(Tobbel::SpriteMonete), 24, 24, true, true, false, false},
        MadeCase{Tobbel::FireSheet, 0, &typeid(Tobbel::SpriteFire), 40, 30, true, true, false, false},
        MadeCase{Tobbel::BeeSheet, 0, &typeid(Tobbel::SpriteApe), 40, 30, true, true, false, false},
        MadeCase{Tobbel::UfoSheet, 1, &typeid(Tobbel::SpriteUfo), 40, 40, true, true, false, false}));

// 3 and -1 are the nearest values outside the tile variants 0 to 2. The unchanged instance count
// shows that no number was used up by a failed call.
TEST_F(SpriteFactoryTest, AnUnknownKindOrTileVariantGivesNothingAndRegistersNothing) {
    FormTobbel& game = Ready();
    game.sprites.clear();
    const int before = VeskUtility::Sprite::InstanceCount();
    EXPECT_FALSE(Tobbel::CreateSprite(game.sheets[Tobbel::TilesSheet], game, 3));
    EXPECT_FALSE(Tobbel::CreateSprite(game.sheets[Tobbel::TilesSheet], game, -1));
    // A copy, so that changing the kind leaves the form's bee sheet as it was.
    VeskUtility::SpriteSheet odd = game.sheets[Tobbel::BeeSheet];
    odd.kind = "Ape";  // compared exactly
    EXPECT_FALSE(Tobbel::CreateSprite(odd, game, 0));
    odd.kind = "";
    EXPECT_FALSE(Tobbel::CreateSprite(odd, game, 0));
    EXPECT_TRUE(game.sprites.empty());
    EXPECT_EQ(VeskUtility::Sprite::InstanceCount(), before);
}

TEST_F(SpriteFactoryTest, SheetsTakeTheClientAreaAndTheirPictures) {
    FormTobbel& game = Ready();
    struct Expected {
        int sheet;
        const char* kind;
        const char* file;
        int frameWidth, frameHeight, first, last, interval;
    };
    const std::vector<Expected> expected{
        {Tobbel::PlayerSheet, "player", "..\\images_games\\player.bmp", 48, 64, 0, 0, 300},
        {Tobbel::TilesSheet, "tiles", "..\\images_games\\tiles.bmp", 64, 64, 0, 0, 60},
        {Tobbel::MoneySheet, "money", "..\\images_games\\money.bmp", 24, 24, 0, 0, 60},
        {Tobbel::BeeSheet, "ape", "..\\images_games\\ape.bmp", 40, 30, 0, 0, 300},
        {Tobbel::FireSheet, "fire", "..\\images_games\\fire.bmp", 40, 30, 0, 11, 330},
        {Tobbel::UfoSheet, "ufo", "..\\images_games\\ufo.bmp", 40, 40, 0, 3, 300},
    };
    // The kind is added to the numeric checks because a bare number would not tell which sheet
    // failed.
    for (const Expected& e : expected) {
        const VeskUtility::SpriteSheet& sheet = game.sheets[e.sheet];
        EXPECT_EQ(sheet.kind, e.kind);
        EXPECT_EQ(sheet.file, e.file);
        EXPECT_EQ(sheet.viewWidth, 800) << e.kind;
        EXPECT_EQ(sheet.viewHeight, 640) << e.kind;
        EXPECT_EQ(sheet.frameWidth, e.frameWidth) << e.kind;
        EXPECT_EQ(sheet.frameHeight, e.frameHeight) << e.kind;
        EXPECT_EQ(sheet.firstFrame, e.first) << e.kind;
        EXPECT_EQ(sheet.lastFrame, e.last) << e.kind;
        EXPECT_EQ(sheet.frameIntervalMs, e.interval) << e.kind;
    }
}

TEST_F(SpriteFactoryTest, APlatformShowsTheLowerHalfOfTheGroundTile) {
    FormTobbel& game = Ready();
    std::unique_ptr<VeskUtility::Sprite> platform = Tobbel::CreateSprite(game.sheets[Tobbel::TilesSheet], game, 2);
    ASSERT_TRUE(platform);
    // Frame 1 of a sprite 32 pixels high is expected to start at row 1 * 32 = 32 of the picture,
    // the lower half of the 64-pixel tile.
    platform->SetFrame(1);
    platform->x = 100;
    platform->y = 300;
    game.BeginFrame(false);
    game.DrawSprite(*platform);
    game.EndFrame();
    PictureReader& tiles = Picture("tiles.bmp");
    // Counted rather than checked pixel by pixel, so a wrong picture gives one failure and not up
    // to 32 * 64 = 2048.
    int wrong = 0;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 64; ++column) {
            wrong += Pixel(100 + column, 300 + row) != tiles.Pixel(column, 32 + row) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A sprite that notes every frame an animation tells it about.
class NotedSprite : public VeskUtility::Sprite {
public:
    using Sprite::Sprite;
    void FrameShown(int index) override { shown.push_back(index); }
    std::vector<int> shown;
};

// The length of shown also sets how many steps the test makes, one for each entry.
struct CycleCase {
    int first;
    int last;
    int startFrame;
    std::vector<int> shown;
};
void PrintTo(const CycleCase& c, std::ostream* out) {
    *out << "frames " << c.first << " to " << c.last << " from " << c.startFrame;
}

class FrameCycleTest : public SpriteFactoryTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(FrameCycleTest, StepsThroughTheRangeAndTellsTheSprite) {
    const CycleCase& c = GetParam();
    FormTobbel& game = Ready();
    // The range is changed on a copy, before the animation is made, because an animation takes its
    // range at construction.
    VeskUtility::SpriteSheet sheet = game.sheets[Tobbel::FireSheet];
    sheet.firstFrame = c.first;
    sheet.lastFrame = c.last;
    NotedSprite sprite(40, 30, nullptr);
    sprite.SetFrame(c.startFrame);
    Tobbel::SpriteAnimazione animation(sheet, sprite, game);
    // Collected from the sprite itself, beside the frames it was told through FrameShown. Both
    // lists must match, so an animation that moves the frame without telling the sprite fails.
    std::vector<int> frames;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        animation.Step();
        frames.push_back(sprite.FrameIndex());
    }
    EXPECT_EQ(frames, c.shown);
    EXPECT_EQ(sprite.shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FrameCycleTest,
    ::testing::Values(CycleCase{0, 11, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}},  // fire: 12 steps a cycle
                      CycleCase{2, 3, 2, {3, 2, 3, 2, 3}},                             // bee flying left
                      CycleCase{3, 5, 0, {1, 2, 3, 4, 5, 3}},  // below the range: walks up into it
                      CycleCase{4, 4, 4, {4, 4, 4}},           // one frame: no change, still told
                      CycleCase{0, 3, 9, {0, 1, 2}}));         // above the range: back to the first

// In a range from 0 to 0 the frame never changes, so a step has nothing to paint, yet FrameShown
// must still be called at each step, hence the two zeros.
TEST_F(SpriteFactoryTest, AnAnimationWithOneFrameNeverRedraws) {
    FormTobbel& game = Ready();
    VeskUtility::SpriteSheet sheet = game.sheets[Tobbel::FireSheet];
    sheet.firstFrame = 0;
    sheet.lastFrame = 0;
    NotedSprite sprite(40, 30, nullptr);
    Tobbel::SpriteAnimazione animation(sheet, sprite, game);
    animation.Step();
    animation.Step();
    EXPECT_EQ(sprite.lastX, -1);  // never drawn
    EXPECT_EQ(sprite.shown, (std::vector<int>{0, 0}));
}

TEST_F(SpriteFactoryTest, CloneCarriesRangeIntervalAndElapsed) {
    FormTobbel& game = Ready();
    // A reference, so the later change of lastFrame reaches the very sheet the animation points
    // to. The copy must still end at 3: a clone that read its range from the sheet again would end
    // at 1.
    VeskUtility::SpriteSheet& sheet = game.sheets[Tobbel::UfoSheet];
    NotedSprite sprite(40, 40, nullptr);
    Tobbel::SpriteAnimazione animation(sheet, sprite, game);
    animation.elapsed = 120;
    sheet.lastFrame = 1;  // the animation keeps the range it was made with
    std::unique_ptr<VeskUtility::SpriteAnim> copy = animation.Clone();
    auto* same = dynamic_cast<Tobbel::SpriteAnimazione*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->elapsed, 120);
    EXPECT_EQ(same->interval, 300);
    EXPECT_EQ(same->firstFrame, 0);
    EXPECT_EQ(same->lastFrame, 3);
    // The clone points to the same sprite, sheet and form and copies none of them, so they must
    // outlive it too.
    EXPECT_EQ(same->sprite, &sprite);
    EXPECT_EQ(same->sheet, &sheet);
    EXPECT_EQ(same->form, &game);
}

TEST_F(SpriteFactoryTest, StoppingRemovesOnlyTheFirstAnimationOfThatSprite) {
    FormTobbel& game = Ready();
    VeskUtility::SpriteSheet& sheet = game.sheets[Tobbel::BeeSheet];
    NotedSprite a(40, 30, nullptr);
    NotedSprite b(40, 30, nullptr);
    Tobbel::StartFrameAnimation(sheet, game, a);
    // Changed after the first start to tell the two animations of sprite a apart: the first ends
    // at frame 0, the later one at frame 1.
    sheet.lastFrame = 1;
    Tobbel::StartFrameAnimation(sheet, game, b);
    Tobbel::StartFrameAnimation(sheet, game, a);
    ASSERT_EQ(game.frameAnimations.size(), 3u);
    EXPECT_EQ(game.frameAnimations[2]->lastFrame, 1);
    EXPECT_EQ(game.frameAnimations[2]->interval, 300);

    // The list goes from a, b, a to b, a: the earliest match is taken out and the others keep
    // their order.
    Tobbel::StopFrameAnimation(game, a);
    ASSERT_EQ(game.frameAnimations.size(), 2u);
    EXPECT_EQ(game.frameAnimations[0]->sprite, &b);
    EXPECT_EQ(game.frameAnimations[1]->sprite, &a);
    // Movements are a list of their own.
    Tobbel::StopMovement(game, b);
    EXPECT_EQ(game.frameAnimations.size(), 2u);
    // A sprite without any animation: stopping it must leave the list as it is.
    NotedSprite none(40, 30, nullptr);
    Tobbel::StopFrameAnimation(game, none);
    EXPECT_EQ(game.frameAnimations.size(), 2u);
    // The remaining animations point to sprites that end with this function, while the form lives
    // on in the fixture, so they are stopped first.
    game.StopAnimations();
}

}  // namespace
}  // namespace TobbelTest
