// The game's states and the data the main window keeps for its frame tick and title screen.
#pragma once

#include <cstdint>

#include "game/TimeStamp.h"
#include "platform/HostTypes.h"

namespace Tobbel {

enum class GameState : std::int32_t {
    Building = 0,   // a level is being built; also while the window is constructed
    Title = 1,      // title screen
    Playing = 2,    // a level is played
    Paused = 3,     // halted by the pause key, or while a lost life or level change runs
    Interlude = 4,  // a splash picture before a level (re)starts
    NameEntry = 5,  // game over, the name form is open
    GameOver = 6,   // the score is recorded; any key returns to the title
};

// Why play is halted in Paused. None: a lost life or a level change holds it, which no key or
// window event may end.
enum class PauseCause : std::int32_t {
    None = 0,
    Key = 1,    // the pause key
    Focus = 2,  // another window took the activation
    Menu = 3,   // the menu bar is driven; it lets the game go when it closes
};

// Kept by the window for the whole run; set up by its first tick.
struct FrameTickState {
    bool started = false;
    TimeStamp lastTickTime;       // time of the last tick that did work
    TimeStamp interludeDeadline;  // end of the running interlude; year 1900 = not armed
    bool tickBusy = false;        // a tick is being processed

    // t is strictly later than the interlude deadline.
    bool InterludeElapsed(const TimeStamp& t) const { return CompareTimeStamps(t, interludeDeadline) == 1; }
};

// Kept by the window for the whole run; set up by its first title animation.
struct TitleBlinkState {
    bool started = false;
    TimeStamp lastBlinkTime;
    int blinkCount = 0;  // blinks since the high-score line last changed, 0 to 5
    Host::COLORREF promptColour = Host::RGB(255, 0, 0);
};

}  // namespace Tobbel
