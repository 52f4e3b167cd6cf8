// The player: placing him, the arrow keys and joystick, walking, jumps and falls, and what lies
// under his feet and over his head.
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Collision.h"
#include "framework/Joystick.h"
#include "game/PlayerRules.h"
#include "game/animations/SpriteAnimazione.h"
#include "game/animations/SpriteJumping.h"
#include "game/main_window/FormTobbel.h"
#include "game/sprites/SpriteFactory.h"
#include "game/sprites/SpritePlayer.h"
#include "game/sprites/SpriteTiles.h"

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
    bool Towards(Facing facing) {
        return Read() && VeskUtility::AxisDirection(state.x) == (facing == Facing::Left ? -1 : 1);
    }
    // The stick or d-pad up, or the A button.
    bool Up() {
        return Read() &&
               (VeskUtility::AxisDirection(state.y) < 0 || (state.buttons & VeskUtility::JoystickJumpButton) != 0);
    }
    bool Down() { return Read() && VeskUtility::AxisDirection(state.y) > 0; }
};

// Looked for on every call, the skipped ones too, while the option is on; its capabilities are
// read when it is found. With the option off no pad is asked: a pad plugged in meanwhile is
// found by the first call after the option is switched on.
JoystickInput SteeringJoystick(bool enabled) {
    JoystickInput joystick;
    joystick.enabled = enabled;
    if (!enabled) {
        return joystick;
    }
    const int found = VeskUtility::FindJoystick();
    if (found >= 0) {
        joystick.state.id = found;
        joystick.state.capabilitiesRead =
            Host::joyGetDevCapsW(static_cast<Host::UINT>(found), &joystick.state.capabilities,
                                 sizeof(Host::JOYCAPSW)) == Host::JOYERR_NOERROR;
    }
    return joystick;
}

bool TileActive(const VeskUtility::Sprite& sprite) {
    const auto* tile = dynamic_cast<const SpriteTiles*>(&sprite);
    return tile != nullptr && tile->activeFlag;
}

// The first active tile of the pool whose top his feet touch; the pool is searched up to the
// first tile lower than his feet.
const VeskUtility::Sprite* TileUnderFeet(const std::vector<std::unique_ptr<VeskUtility::Sprite>>& pool,
                                         const VeskUtility::Sprite& player) {
    const int bottom = player.y + player.height;
    for (const auto& tile : pool) {
        if (!TileActive(*tile)) {
            continue;
        }
        if (tile->y > bottom) {
            break;
        }
        if (VeskUtility::BottomContact(*tile, player)) {
            return tile.get();
        }
    }
    return nullptr;
}

// His walking animation runs for that heading (after a new game the sheet says left while he
// faces right: he then walks unturned until he has stopped once).
bool WalkingTowards(const VeskUtility::SpriteSheet& sheet, Facing facing) {
    return sheet.firstFrame == WalkingFrames(facing).first;
}

// One step of the walk: turn to the heading unless walking that way already, move him or the
// view, and fall when he walked off his footing. False when the step ended the level or his
// life, so that the rest of the input waits.
bool WalkStep(FormTobbel& game, Facing facing) {
    VeskUtility::SpriteSheet& sheet = game.sheets[PlayerSheet];
    if (!WalkingTowards(sheet, facing)) {
        game.player->Turn(sheet, facing);
    }
    const int step = facing == Facing::Left ? game.stepLeft : game.stepRight;
    const StepPlace place{game.scrollX, game.scrollOverrun, game.maxScroll, game.player->x, sheet.viewWidth};
    switch (WhereStepGoes(facing, step, place)) {
        case StepKind::Walk: game.MovePlayerBy(step); break;
        case StepKind::Overrun:
            game.scrollOverrun += step;
            game.MovePlayerBy(step);  // also when the edge of the view refuses it
            break;
        case StepKind::Scroll:
            game.scrollX += step;
            game.LayOutTiles();
            game.LayOutCoins();
            game.LayOutFires();
            break;
    }
    if (game.gameState != GameState::Playing || game.player == nullptr) {
        return false;
    }
    if (!game.inAir && !game.FindGround()) {
        game.StartFall();
    }
    return true;
}

// No walking this call: the walking animation stops on the frame it shows.
void StopWalking(FormTobbel& game) {
    VeskUtility::SpriteSheet& sheet = game.sheets[PlayerSheet];
    if (sheet.firstFrame == NoWalkingFrame) {
        return;
    }
    StopFrameAnimation(game, *game.player);
    sheet.firstFrame = NoWalkingFrame;
    sheet.lastFrame = NoWalkingFrame;
}

}  // namespace

void FormTobbel::PlacePlayer() {
    VeskUtility::SpriteSheet& sheet = sheets[PlayerSheet];
    player = CreateSpriteAs<SpritePlayer>(sheet, *this, 0);
    if (!player) {
        return;
    }
    player->SetFrame(WalkingFrames(Facing::Right).first);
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
    // A ground tile at x -1 holds nobody; the platforms may.
    const VeskUtility::Sprite* ground = TileUnderFeet(terrainTiles, *player);
    if (ground != nullptr && ground->x != -1) {
        return Host::POINT{ground->x, ground->y};
    }
    if (const VeskUtility::Sprite* platform = TileUnderFeet(platformTiles, *player)) {
        return Host::POINT{platform->x, platform->y};
    }
    return std::nullopt;
}

std::optional<Host::POINT> FormTobbel::FindCeilingPlatform() {
    if (!player) {
        return std::nullopt;
    }
    for (const auto& platform : platformTiles) {
        if (!TileActive(*platform)) {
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

void FormTobbel::PollStartButton() {
    bool held = false;
    if (joystickEnabled) {
        JoystickInput joystick = SteeringJoystick(true);
        held = joystick.Read() && (joystick.state.buttons & VeskUtility::JoystickStartButton) != 0;
    }
    const bool pressed = held && !startButtonHeld;
    startButtonHeld = held;
    if (!pressed) {
        return;
    }
    // As the letter keys: G on the title screen, P in play and while paused.
    if (gameState == GameState::Title) {
        OnChar('G');
    } else if (gameState == GameState::Playing || gameState == GameState::Paused) {
        OnChar('P');
    }
}

void FormTobbel::HandleInput() {
    JoystickInput joystick = SteeringJoystick(joystickEnabled);
    if (inputToggle) {
        inputToggle = false;  // every second call only
        return;
    }
    inputToggle = true;
    if (!player) {
        return;
    }
    bool walked = false;
    if (keys[ArrowLeft] != 0 || joystick.Towards(Facing::Left)) {
        walked = true;
        if (!WalkStep(*this, Facing::Left)) {
            return;
        }
    }
    if (keys[ArrowUp] != 0 || joystick.Up()) {
        if (!inAir) {
            StartJump();
        }
    }
    if (keys[ArrowRight] != 0 || joystick.Towards(Facing::Right)) {
        walked = true;
        if (!WalkStep(*this, Facing::Right)) {
            return;
        }
    }
    if (keys[ArrowDown] != 0 || joystick.Down()) {
        if (inAir && jumpVelocity < 0) {
            jumpRise = maxJumpRise;  // the jump stops rising
        }
    }
    if (!walked) {
        StopWalking(*this);
    }
}

}  // namespace Tobbel
