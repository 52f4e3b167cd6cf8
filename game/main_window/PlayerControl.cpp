// The player: placing him, the arrow keys and joystick, walking, jumps and falls, and what lies
// under his feet and over his head.
#include <cstdlib>
#include <memory>

#include "framework/Collision.h"
#include "framework/Joystick.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/animations/SpriteJumping.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpritePlayer.h"
#include "game/sprites/SpriteTilesPedana.h"
#include "game/sprites/SpriteTilesTerreno.h"

namespace Tobbel {

namespace {

constexpr int ArrowLeft = 37;
constexpr int ArrowUp = 38;
constexpr int ArrowRight = 39;
constexpr int ArrowDown = 40;

// The joystick found for this input call, read afresh for each direction.
struct JoystickInput {
    bool enabled = false;
    VeskUtility::JoystickState state;

    bool Read() { return enabled && state.capabilitiesRead && VeskUtility::ReadJoystick(state); }
    bool Left() { return Read() && state.x < 0; }
    bool Right() { return Read() && state.x > 0; }
    bool Up() { return Read() && state.y < 0; }
    bool Down() { return Read() && state.y > 0; }
};

template <class Tile>
bool TileActive(const VeskUtility::Sprite& sprite) {
    const auto* tile = dynamic_cast<const Tile*>(&sprite);
    return tile != nullptr && tile->activeFlag;
}

}  // namespace

void FormTobbel::PlacePlayer() {
    VeskUtility::SpriteSheet& sheet = sheets[PlayerSheet];
    player = CreateSpriteAs<SpritePlayer>(sheet, *this, 0);
    if (!player) {
        return;
    }
    player->SetFrame(3);  // facing right
    player->x = (sheet.viewWidth - sheet.frameWidth) / 2;
    player->y = sheet.viewHeight - sheet.frameHeight - maxJumpRise;
    DrawSprite(*player);
    StartFall();
}

void FormTobbel::StartJump() {
    if (!inAir) {
        inAir = true;
        jumpVelocity = -std::abs(jumpVelocity);
        jumpRise = 0;
    }
    if (player) {
        movements.push_back(std::make_unique<SpriteJumping>(sheets[PlayerSheet], *player, *this));
    }
}

void FormTobbel::StartFall() {
    // The first jump step turns this into a fall at once.
    jumpRise = maxJumpRise;
    jumpVelocity = -std::abs(jumpVelocity);
    inAir = true;
    StartJump();
}

bool FormTobbel::MovePlayerBy(int dx) {
    if (!player) {
        return false;
    }
    const int nx = player->x + dx;
    if (nx < 0 || nx > sheets[PlayerSheet].viewWidth - player->width) {
        return false;
    }
    player->x = nx;
    DrawSprite(*player);
    CollectCoins();
    return true;
}

std::optional<Host::POINT> FormTobbel::FindGround() {
    if (!player) {
        return std::nullopt;
    }
    const int bottom = player->y + player->height;
    for (const auto& tile : terrainTiles) {
        if (!TileActive<SpriteTilesTerreno>(*tile)) {
            continue;
        }
        if (tile->y > bottom) {
            break;
        }
        if (VeskUtility::BottomContact(*tile, *player)) {
            if (tile->x != -1) {
                return Host::POINT{tile->x, tile->y};
            }
            break;  // a ground tile at x -1 holds nobody; the platforms may
        }
    }
    for (const auto& platform : platformTiles) {
        if (!TileActive<SpriteTilesPedana>(*platform)) {
            continue;
        }
        if (platform->y > bottom) {
            break;
        }
        if (VeskUtility::BottomContact(*platform, *player)) {
            return Host::POINT{platform->x, platform->y};
        }
    }
    return std::nullopt;
}

std::optional<Host::POINT> FormTobbel::FindCeilingPlatform() {
    if (!player) {
        return std::nullopt;
    }
    for (const auto& platform : platformTiles) {
        if (!TileActive<SpriteTilesPedana>(*platform)) {
            continue;
        }
        if (platform->y + platform->height < player->y) {
            break;
        }
        if (VeskUtility::BottomContact(*player, *platform)) {
            return Host::POINT{platform->x, platform->y};
        }
    }
    return std::nullopt;
}

void FormTobbel::HandleInput() {
    JoystickInput joystick;
    joystick.enabled = joystickEnabled;
    const int found = VeskUtility::FindJoystick();
    if (found >= 0) {
        joystick.state.id = found;
        joystick.state.capabilitiesRead =
            Host::joyGetDevCapsW(static_cast<Host::UINT>(found), &joystick.state.capabilities,
                                 sizeof(Host::JOYCAPSW)) == Host::JOYERR_NOERROR;
    }
    if (inputToggle) {
        inputToggle = false;
        return;
    }
    inputToggle = true;
    if (!player) {
        return;
    }
    VeskUtility::SpriteSheet& sheet = sheets[PlayerSheet];
    // A coin or a fall may end the level halfway; the rest of the input then waits.
    const auto stillPlaying = [this] { return gameState == GameState::Playing && player != nullptr; };
    bool moved = false;

    if (keys[ArrowLeft] != 0 || joystick.Left()) {
        moved = true;
        if (sheet.firstFrame != 0) {
            player->TurnLeft(sheet);
        }
        if (scrollOverrun > 0) {
            scrollOverrun += stepLeft;
            MovePlayerBy(stepLeft);
        } else if (scrollX + stepLeft >= 0) {
            scrollX += stepLeft;
            LayOutTiles();
            LayOutCoins();
            LayOutFires();
        } else {
            MovePlayerBy(stepLeft);
        }
        if (!stillPlaying()) {
            return;
        }
        if (!inAir && !FindGround()) {
            StartFall();
        }
    }
    if (keys[ArrowUp] != 0 || joystick.Up()) {
        if (!inAir) {
            StartJump();
        }
    }
    if (keys[ArrowRight] != 0 || joystick.Right()) {
        moved = true;
        if (sheet.firstFrame != 3) {
            player->TurnRight(sheet);
        }
        if (scrollX <= 0 && player->x + stepRight < sheet.viewWidth / 2) {
            MovePlayerBy(stepRight);
        } else if (maxScroll > 0 && scrollX + stepRight > maxScroll) {
            scrollOverrun += stepRight;
            MovePlayerBy(stepRight);
        } else {
            scrollX += stepRight;
            LayOutTiles();
            LayOutCoins();
            LayOutFires();
        }
        if (!stillPlaying()) {
            return;
        }
        if (!inAir && !FindGround()) {
            StartFall();
        }
    }
    if (keys[ArrowDown] != 0 || joystick.Down()) {
        if (inAir && jumpVelocity < 0) {
            jumpRise = maxJumpRise;  // the jump stops rising
        }
    }
    if (!moved && sheet.firstFrame != -1) {
        // The walking animation stops on the current frame.
        StopFrameAnimation(*this, *player);
        sheet.firstFrame = -1;
        sheet.lastFrame = -1;
    }
}

}  // namespace Tobbel
