// A game under way on the virtual display: helpers to start a level, hold arrow keys, let time
// pass tick by tick and compare the window with the pictures of the asset set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "TobbelWindowFixture.h"
#include "assets/PictureCache.h"
#include "forms/PlayerName.h"
#include "framework/SpriteSheet.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/sprites/SpritePlayer.h"
#include "platform/services/Joystick.h"

namespace TobbelTest {

inline constexpr int VkLeft = 37;
inline constexpr int VkUp = 38;
inline constexpr int VkRight = 39;
inline constexpr int VkDown = 40;
inline constexpr int TickMs = 20;
// The input is handled on every second tick: one processed call, one step of the walk.
inline constexpr int InputCallMs = 2 * TickMs;

// Places of the player in the 800 x 640 view (his frame is 48 x 64).
inline constexpr int DropInX = 376;          // dropped in at level start: (800 - 48) / 2
inline constexpr int DropInY = 466;          // 640 - 64 - 110, the highest jump above the ground
inline constexpr int GroundY = 518;          // standing on the ground: its tiles' top 576, less 64, plus 6
inline constexpr int PlatformY = 394;        // standing on a platform: its top 452, less 64, plus 6
inline constexpr int RightEdgeX = 752;       // 800 - 48, the furthest he walks right
inline constexpr int GroundTileY = 576;      // top of the ground row
inline constexpr int VegetationTileY = 512;  // vegetation stands on the ground row
inline constexpr int PlatformTileY = 452;    // top of a platform

// The pixels of one BMP of the asset set, read through the host.
class PictureReader {
public:
    explicit PictureReader(const std::string& fileName) {
        bitmap = Tobbel::LoadBitmapFile(std::string(TOBBEL_ASSET_DIR) + "/" + fileName);
        dc = Host::CreateCompatibleDC(nullptr);
        if (bitmap != nullptr) old = Host::SelectObject(dc, bitmap);
    }
    ~PictureReader() {
        if (bitmap != nullptr) {
            Host::SelectObject(dc, old);
            Host::DeleteObject(bitmap);
        }
        Host::DeleteDC(dc);
    }
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    bool Loaded() const { return bitmap != nullptr; }
    Host::COLORREF Pixel(int x, int y) const { return Host::GetPixel(dc, x, y); }

private:
    Host::HBITMAP bitmap = nullptr;
    Host::HDC dc = nullptr;
    Host::HGDIOBJ old = nullptr;
};

class WorldFixture : public TobbelWindowFixture {
protected:
    void SetUp() override {
        TobbelWindowFixture::SetUp();
        Host::Testing::UseVirtualJoysticks(true);
        VeskUtility::PlayerName.clear();
    }

    void TearDown() override {
        pictures.clear();
        TobbelWindowFixture::TearDown();
        VeskUtility::PlayerName.clear();
    }

    // G on the title screen; the first tick afterwards only takes the time.
    Tobbel::FormTobbel& StartGame() {
        Tobbel::FormTobbel& game = Open();
        Type(u"g");
        EXPECT_EQ(game.gameState, Tobbel::GameState::Playing);
        Advance(TickMs);
        return game;
    }

    // A new game moved on to the given level number, built afresh.
    Tobbel::FormTobbel& StartAtLevel(int level) {
        Tobbel::FormTobbel& game = StartGame();
        if (level != 1) {
            game.level = level;
            game.StartLevel();
        }
        return game;
    }

    // Lets ticks pass until the condition holds; false if it does not within limitMs.
    static bool AdvanceUntil(const std::function<bool()>& condition, int limitMs) {
        for (int waited = 0; waited <= limitMs; waited += TickMs) {
            if (condition()) return true;
            Advance(TickMs);
        }
        return condition();
    }

    // The player dropped in at level start has landed.
    void Land(Tobbel::FormTobbel& game) {
        ASSERT_TRUE(AdvanceUntil([&] { return !game.inAir; }, 2000));
    }

    // The level's bees and UFOs stop where they are (for tests about something else).
    static void GroundEnemies(Tobbel::FormTobbel& game) {
        for (const auto& bee : game.bees) Tobbel::StopMovement(game, *bee);
        for (const auto& ufo : game.ufos) Tobbel::StopMovement(game, *ufo);
    }

    static void Hold(int vk) {
        Host::Testing::KeyDown(vk);
        Host::Testing::PumpUntilIdle();
    }
    static void Release(int vk) {
        Host::Testing::KeyUp(vk);
        Host::Testing::PumpUntilIdle();
    }
    // Holds the key for ms of ticks, then lets it go.
    static void HoldFor(int vk, std::uint64_t ms) {
        Hold(vk);
        Advance(ms);
        Release(vk);
    }
    // The key for one processed input call.
    static void Tap(int vk) { HoldFor(vk, InputCallMs); }
    // The key for that many processed input calls.
    static void Walk(int vk, int moves) { HoldFor(vk, static_cast<std::uint64_t>(moves) * InputCallMs); }

    // Puts the player at (x, y), drawn there; on the ground unless told.
    static void PlaceStanding(Tobbel::FormTobbel& game, int x, int y = GroundY) {
        game.BeginFrame(false);
        game.EraseSprite(*game.player);
        game.player->x = x;
        game.player->y = y;
        game.DrawSprite(*game.player);
        game.EndFrame();
    }

    PictureReader& Picture(const std::string& fileName) {
        auto found = pictures.find(fileName);
        if (found == pictures.end()) {
            found = pictures.emplace(fileName, std::make_unique<PictureReader>(fileName)).first;
        }
        return *found->second;
    }

    // Pixels of the window area that differ from the same area of a full-size picture.
    int DiffersFromPicture(const std::string& fileName, int x, int y, int w, int h) {
        PictureReader& picture = Picture(fileName);
        int differences = 0;
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                differences += Pixel(column, row) != picture.Pixel(column, row) ? 1 : 0;
            }
        }
        return differences;
    }

    // Figure pixels (not black) of frame `frame` of a sheet that the window does not show at
    // (x, y); only pixels inside the clip rectangle (the client area by default) are counted.
    int FigureMissing(const std::string& fileName, int frameWidth, int frameHeight, int frame, int x, int y,
                      Host::RECT clip = Host::RECT{0, 0, 800, 640}) {
        PictureReader& picture = Picture(fileName);
        int missing = 0;
        for (int row = 0; row < frameHeight; ++row) {
            for (int column = 0; column < frameWidth; ++column) {
                const Host::COLORREF figure = picture.Pixel(column, frame * frameHeight + row);
                const int wx = x + column;
                const int wy = y + row;
                if (figure == 0 || wx < clip.left || wx >= clip.right || wy < clip.top || wy >= clip.bottom) continue;
                missing += Pixel(wx, wy) != figure ? 1 : 0;
            }
        }
        return missing;
    }

    // Number of figure pixels in a frame of a sheet.
    int FigureSize(const std::string& fileName, int frameWidth, int frameHeight, int frame) {
        PictureReader& picture = Picture(fileName);
        int size = 0;
        for (int row = 0; row < frameHeight; ++row) {
            for (int column = 0; column < frameWidth; ++column) {
                size += picture.Pixel(column, frame * frameHeight + row) != 0 ? 1 : 0;
            }
        }
        return size;
    }

    int PlayerMissing(Tobbel::FormTobbel& game, int frame) {
        return FigureMissing("player.bmp", 48, 64, frame, game.player->x, game.player->y);
    }

    std::map<std::string, std::unique_ptr<PictureReader>> pictures;
};

}  // namespace TobbelTest
