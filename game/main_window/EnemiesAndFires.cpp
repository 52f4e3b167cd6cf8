// The bees and UFOs of each level and the fires standing on the ground.
#include <algorithm>
#include <memory>

#include "framework/SpriteSheet.h"
#include "game/LevelTables.h"
#include "game/animations/MovementEnemies.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteApe.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpriteFire.h"
#include "game/sprites/SpriteUfo.h"

namespace Tobbel {

// Turns the table rows that match a level into bees, UFOs and fires. Enemies get an object in
// movements as well as a frame animation and are drawn at once, while fires only get an animation
// and wait for LayOutFires to place them. Fire positions must be set before CreateFires, which
// makes one sprite per position. The animations are built on sprites owned by other lists, and
// StartLevel stops them before those sprites are replaced.
void FormTobbel::CreateEnemies(int levelIndex) {
    for (const EnemyEntry& entry : EnemyTable) {
        if (entry.levelIndex != levelIndex) {
            continue;
        }
        if (entry.kind == EnemyKind::Bee) {
            CreateBee(entry.height, entry.startX, entry.velocity, entry.minX, entry.maxX);
        } else {
            CreateUfo(entry.height, entry.startX, entry.velocity, entry.minX, entry.maxX);
        }
    }
}

void FormTobbel::CreateBee(int a, int x0, int v, int minX, int maxX) {
    VeskUtility::SpriteSheet& sheet = sheets[BeeSheet];
    std::unique_ptr<SpriteApe> bee = CreateSpriteAs<SpriteApe>(sheet, *this, 0);
    if (!bee) {
        return;
    }
    bee->maxX = maxX;
    bee->minX = minX;
    bee->worldX = x0;
    bee->velocity = v;
    bee->SetFrame(2);
    // In a view 800 wide, a maxX of 500 starts the bee at 500; -1 or 900 starts it at 800, the
    // right edge.
    bee->x = maxX != -1 && maxX < sheet.viewWidth ? maxX : sheet.viewWidth;
    // The table counts height up from the bottom of the view: 200 in a view 600 high gives y 400.
    bee->y = sheet.viewHeight - a;
    movements.push_back(std::make_unique<MovementEnemies>(sheet, *bee, *this));
    StartFrameAnimation(sheet, *this, *bee);
    // The heading replaces the animation just started.
    if (v < 0) {
        // Only a negative velocity turns it left; 0 counts as right.
        bee->TurnLeft(sheet);
    } else {
        bee->TurnRight(sheet);
    }
    DrawSprite(*bee);
    // Moving the pointer hands over ownership but leaves the bee at its address, so the movement
    // built on it above stays valid.
    bees.push_back(std::move(bee));
}

// Built like a bee, but with no heading to set and no use of maxX for the first x.
void FormTobbel::CreateUfo(int a, int x0, int v, int minX, int maxX) {
    VeskUtility::SpriteSheet& sheet = sheets[UfoSheet];
    std::unique_ptr<SpriteUfo> ufo = CreateSpriteAs<SpriteUfo>(sheet, *this, 0);
    if (!ufo) {
        return;
    }
    ufo->worldX = x0;
    ufo->velocity = v;
    ufo->maxX = maxX;
    ufo->minX = minX;
    movements.push_back(std::make_unique<MovementEnemies>(sheet, *ufo, *this));
    StartFrameAnimation(sheet, *this, *ufo);
    ufo->y = sheet.viewHeight - a;
    ufo->x = sheet.viewWidth;  // outside the view until its first step
    DrawSprite(*ufo);
    ufos.push_back(std::move(ufo));
}

void FormTobbel::SetFirePositions(int levelIndex) {
    firePositions.clear();
    for (const FireEntry& entry : FireTable) {
        if (entry.levelIndex == levelIndex) {
            // The y of 0 is never read; LayOutFires works out the height from the sheets.
            firePositions.push_back(Host::POINT{entry.x, 0});
        }
    }
}

void FormTobbel::CreateFires() {
    if (firePositions.empty()) {
        return;  // the old fires stay in their list, never drawn or animated again
    }
    fireSprites.clear();
    VeskUtility::SpriteSheet& sheet = sheets[FireSheet];
    for (std::size_t i = 0; i < firePositions.size(); ++i) {
        std::unique_ptr<SpriteFire> fire = CreateSpriteAs<SpriteFire>(sheet, *this, 0);
        if (!fire) {
            continue;
        }
        frameAnimations.push_back(std::make_unique<SpriteAnimazione>(sheet, *fire, *this));
        // Inactive until LayOutFires finds its position inside the view.
        fire->activeFlag = false;
        fireSprites.push_back(std::move(fire));
    }
}

void FormTobbel::LayOutFires() {
    const VeskUtility::SpriteSheet& fireSheet = sheets[FireSheet];
    const int tileHeight = sheets[TilesSheet].frameHeight;
    // Also covers a level without fires: 0 positions and 3 sprites left from before give 0 rounds.
    const std::size_t count = std::min(firePositions.size(), fireSprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto* fire = dynamic_cast<SpriteFire*>(fireSprites[i].get());
        if (fire == nullptr) {
            continue;
        }
        const int x = firePositions[i].x;
        // The whole frame must fit: with scrollX 200, a view 800 wide and a frame 40 wide, x from
        // 200 to 960 is shown.
        if (x >= scrollX && x <= scrollX + fireSheet.viewWidth - fireSheet.frameWidth) {
            fire->activeFlag = true;
            fire->x = x - scrollX;
            // Stands on one row of tiles: view 600, frame 50 and tile 40 give y 510.
            fire->y = fireSheet.viewHeight - fireSheet.frameHeight - tileHeight;
        } else {
            fire->activeFlag = false;
            fire->x = fireSheet.viewWidth + fireSheet.frameWidth;
        }
        // Unlike a coin, a fire is drawn on every layout, even when parked beyond the right edge.
        DrawSprite(*fire);
    }
}

}  // namespace Tobbel
