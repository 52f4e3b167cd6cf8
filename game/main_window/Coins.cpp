// The coins of a level: their table, creation, placement, pick-up, the score and the coin sound.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/Collision.h"
#include "framework/SpriteSheet.h"
#include "game/LevelTables.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpriteMonete.h"
#include "game/sprites/SpritePlayer.h"
#include "platform/services/Sound.h"
#include "resources/EmbeddedResources.h"

namespace Tobbel {

namespace {

// Carries coins from the position table to the score. The table is filled once, at construction;
// for each level CreateCoins then makes the sprites, and LayOutCoins turns level positions into
// window positions and lists the coins in view. CollectCoins tests just that list against the
// player. A coin's index, its place in the table row, links the steps: collectedCoins holds the
// indexes already taken.
constexpr int CoinPoints = 50;

// The coin places of a table row; none for a row outside the table.
const std::vector<Host::POINT>& PositionsOf(const std::vector<std::vector<Host::POINT>>& table, int levelIndex) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<Host::POINT> none;
    // Level indexes count from 1: index 1 reads row 0, while 0 or anything above the row count
    // gets the empty list.
    if (levelIndex < 1 || static_cast<std::size_t>(levelIndex) > table.size()) {
        return none;
    }
    return table[static_cast<std::size_t>(levelIndex - 1)];
}

SpriteMonete* AsCoin(VeskUtility::Sprite* sprite) { return dynamic_cast<SpriteMonete*>(sprite); }

}  // namespace

void FormTobbel::FillCoinPositions() {
    auto& table = coinPositions;
    table.clear();
    for (int levelIndex = 1; levelIndex <= LevelLayouts; ++levelIndex) {
        std::vector<Host::POINT> positions;
        for (const TablePoint& point : CoinLayoutOf(levelIndex)) {
            positions.push_back(Host::POINT{point.x, point.y});
        }
        // A level without coins still adds its empty row, or the levels after it would read the
        // wrong one.
        table.push_back(std::move(positions));
    }
}

void FormTobbel::CreateCoins() {
    // Emptied first, since its plain pointers refer to sprites that levelCoins owns.
    visibleCoins.clear();
    levelCoins.clear();
    const std::vector<Host::POINT>& positions = PositionsOf(coinPositions, LevelIndex(level));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::unique_ptr<SpriteMonete> coin = CreateSpriteAs<SpriteMonete>(sheets[MoneySheet], *this, 0);
        if (!coin) {
            continue;
        }
        coin->index = static_cast<std::int32_t>(i);
        levelCoins.push_back(std::move(coin));
    }
}

void FormTobbel::LayOutCoins() {
    if (coinsCollected >= coinsTotal) {
        return;
    }
    visibleCoins.clear();
    const VeskUtility::SpriteSheet& sheet = sheets[MoneySheet];
    const std::vector<Host::POINT>& positions = PositionsOf(coinPositions, LevelIndex(level));
    const std::size_t count = std::min(positions.size(), levelCoins.size());
    for (std::size_t i = 0; i < count; ++i) {
        SpriteMonete* coin = AsCoin(levelCoins[i].get());
        if (coin == nullptr) {
            continue;
        }
        const Host::POINT position = positions[i];
        // A coin shows only while its full width fits the view. With scrollX at 100, such a coin
        // at 340 is drawn at x 240.
        if (position.x >= scrollX && position.x <= scrollX + sheet.viewWidth - coin->width) {
            const bool collected =
                std::find(collectedCoins.begin(), collectedCoins.end(), coin->index) != collectedCoins.end();
            if (collected) {
                continue;
            }
            coin->activeFlag = true;
            coin->x = position.x - scrollX;
            coin->y = position.y;
            DrawSprite(*coin);
            visibleCoins.push_back(coin);
        } else if (coin->activeFlag) {
            // Runs once as a coin leaves the view; the cleared flag keeps later calls from moving
            // and drawing it again.
            coin->activeFlag = false;
            coin->x = sheet.viewWidth + coin->width;
            DrawSprite(*coin);
        }
    }
}

void FormTobbel::CollectCoins() {
    // Tested before the pick-ups, so the level changes on the call after the one that took the
    // last coin.
    if (coinsCollected >= coinsTotal) {
        NextLevel();  // the level is complete
    }
    if (!player || visibleCoins.empty()) {
        return;
    }
    for (auto& slot : visibleCoins) {
        SpriteMonete* coin = AsCoin(slot);
        if (coin == nullptr || !VeskUtility::Overlap(*coin, 0, *player)) {
            continue;
        }
        collectedCoins.push_back(coin->index);
        EraseSprite(*coin);
        // Does not wait; a later sound cuts this one, and without a device it stays silent.
        Host::PlaySoundW(TobbelResources::CoinSoundId, instance,
                         Host::SND_RESOURCE | Host::SND_ASYNC | Host::SND_NODEFAULT);
        score += CoinPoints;
        DrawHud();
        // Nulled rather than erased, because the loop is still walking the list; AsCoin gives null
        // for it on the next call, which skips it.
        slot = nullptr;
        coinsCollected += 1;
    }
}

}  // namespace Tobbel
