// An hour of play on the manual clock (180,000 frame ticks): games started from the title,
// coins collected, levels changed, lives lost, names entered. Whatever the host holds alive is
// the same at every return to the title, and the process does not grow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "WorldFixture.h"
#include "forms/FormNamePlayer.h"
#include "toolkit/Registry.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOBBEL_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOBBEL_SOAK_UNDER_ASAN 1
#endif
#endif

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

constexpr std::uint64_t HourMs = 60ull * 60 * 1000;

// Resident memory of this process in KiB, from /proc.
long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// One return to the title screen after a game.
struct TitleVisit {
    std::uint64_t atMs = 0;
    HostObjects objects;
    std::size_t disposed = 0;
    long residentKib = 0;
};

class SoakPlayTest : public WorldFixture {
protected:
    void Run(std::uint64_t ms) {
        Advance(ms);
        elapsed += ms;
    }

    bool RunUntil(const std::function<bool()>& condition, std::uint64_t limitMs) {
        for (std::uint64_t waited = 0; waited <= limitMs; waited += TickMs) {
            if (condition()) return true;
            Run(TickMs);
        }
        return condition();
    }

    // One stretch of play on the level under way: on a level with the layout of level 1, left
    // over the first coins and then right into the bee; on any other, a walk to the right with
    // a jump, then on to the next level.
    void PlayLevel(FormTobbel& game) {
        ASSERT_TRUE(RunUntil([&] { return game.gameState != GameState::Playing || !game.inAir; }, 3000));
        if (game.gameState != GameState::Playing) return;
        const int livesBefore = game.lives;
        const bool firstLayout = game.level % 8 == 1;
        if (firstLayout) {
            Hold(VkLeft);
            Run(1500);
            Release(VkLeft);
            coins += game.coinsCollected;
            if (game.level == 1) {
                Type(u"n");
                return;
            }
            Hold(VkRight);
            ASSERT_TRUE(RunUntil([&] { return game.lives < livesBefore; }, 15000)) << "level " << game.level;
            Release(VkRight);
            return;
        }
        Hold(VkRight);
        Run(300);
        Hold(VkUp);
        Run(200);
        Release(VkUp);
        Run(500);
        Release(VkRight);
        coins += game.coinsCollected;
        if (game.gameState == GameState::Playing) Type(u"n");
    }

    std::uint64_t elapsed = 0;
    int coins = 0;
};

TEST_F(SoakPlayTest, AnHourOfPlayKeepsTheHostObjectsAndTheMemoryFlat) {
    FormTobbel& game = Open();
    std::vector<TitleVisit> visits;
    std::vector<long> residentPerMinute;
    int games = 0;
    int levelsSeen = 0;
    int livesLost = 0;
    const char16_t* names[] = {u"anna", u"zoe", u"bruno", u"ugo", u"tobbel"};

    while (elapsed < HourMs) {
        while (residentPerMinute.size() <= elapsed / 60000) residentPerMinute.push_back(ResidentKib());
        switch (game.gameState) {
            case GameState::Title:
                visits.push_back(
                    TitleVisit{elapsed, HostObjects::Now(), VeskUtility::disposalList.size(), ResidentKib()});
                Run(1200);
                Type(u"g");
                ASSERT_EQ(game.gameState, GameState::Playing);
                Run(TickMs);
                break;
            case GameState::Playing: {
                const int levelBefore = game.level;
                const int livesBefore = game.lives;
                PlayLevel(game);
                if (HasFatalFailure()) return;
                levelsSeen += game.level != levelBefore ? 1 : 0;
                livesLost += livesBefore - game.lives;
                break;
            }
            case GameState::Interlude:
                ASSERT_TRUE(RunUntil([&] { return game.gameState != GameState::Interlude; }, 2000));
                break;
            case GameState::NameEntry: {
                ASSERT_NE(game.nameForm, nullptr);
                Type(names[games % 5]);
                Host::Testing::PressKey(Host::VK_RETURN);
                Host::Testing::PumpUntilIdle();
                ASSERT_EQ(game.gameState, GameState::GameOver);
                games += 1;
                break;
            }
            case GameState::GameOver:
                Run(500);
                Type(u"x");
                ASSERT_EQ(game.gameState, GameState::Title);
                break;
            default: FAIL() << "unexpected state " << static_cast<int>(game.gameState) << " at " << elapsed << " ms";
        }
    }

    // Enough of everything happened.
    ASSERT_GE(games, 20);
    EXPECT_GE(levelsSeen, 5 * games);
    EXPECT_GE(livesLost, 3 * games);
    EXPECT_GT(coins, games);
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    std::ifstream table(ScoreFile());
    int lines = 0;
    for (std::string line; std::getline(table, line);) ++lines;
    EXPECT_EQ(lines, 10);

    // The first visit is before any game, and the pictures are cached as they are first
    // needed; from the third on every visit finds the same, apart from the name form of each
    // finished game, which stays with its controls and icons until the program ends.
    ASSERT_GE(visits.size(), 4u);
    const TitleVisit& base = visits[2];
    const std::size_t elementsPerGame = visits[3].objects.elements - base.objects.elements;
    const int iconsPerGame = visits[3].objects.icons - base.objects.icons;
    EXPECT_LE(elementsPerGame, 4u);
    EXPECT_LE(iconsPerGame, 1);  // the form's own icon
    for (std::size_t i = 3; i < visits.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "visit " << i << " at " << visits[i].atMs << " ms");
        const std::size_t games = i - 2;
        HostObjects expected = base.objects;
        expected.icons += static_cast<int>(games) * iconsPerGame;
        expected.elements += games * elementsPerGame;
        EXPECT_EQ(visits[i].objects, expected);
        EXPECT_EQ(visits[i].disposed, base.disposed + games);
    }

#ifndef TOBBEL_SOAK_UNDER_ASAN
    // Flat from the first minute of play to the last: no more than the name forms kept, and
    // far less than one more picture-sized bitmap (2 MB) per game would make.
    ASSERT_GE(residentPerMinute.size(), 60u);
    const long growth = residentPerMinute.back() - residentPerMinute[1];
    std::ostringstream perMinute;
    for (long kib : residentPerMinute) perMinute << kib << " ";
    EXPECT_LT(growth, 2048) << "VmRSS per minute (KiB): " << perMinute.str();
#endif
    std::printf(
        "soak: %d games, %d level changes, %d lives lost, %d coins; VmRSS %ld KiB after the first minute, %ld KiB at the last\n",
        games, levelsSeen, livesLost, coins, residentPerMinute[1], residentPerMinute.back());
    RecordProperty("games", games);
    RecordProperty("levels", levelsSeen);
    RecordProperty("livesLost", livesLost);
    RecordProperty("firstMinuteKib", static_cast<int>(residentPerMinute[1]));
    RecordProperty("lastMinuteKib", static_cast<int>(residentPerMinute.back()));
}

}  // namespace
}  // namespace TobbelTest
