#!/usr/bin/env bash
# On a desktop with a window manager (openbox on Xvfb) the game ends with exit status 0 when
# the window manager closes its window: once by the close button's request (wmctrl asks openbox
# to close it, which sends WM_DELETE_WINDOW) on the title screen, once by Alt+F4 during play.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_require Xvfb xdotool openbox wmctrl
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

# Starts the game and waits for its window (GAME_PID, WINDOW).
start_game() {
    "$GAME" >"$E2E_WORK/game.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel: $(cat "$E2E_WORK/game.log")"
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
}

# The game ends by itself with status 0.
ends_with_zero() {  # how
    e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after $1"
    wait "$GAME_PID"
    local code=$?
    [ "$code" -eq 0 ] || e2e_fail "exit status $code after $1: $(cat "$E2E_WORK/game.log")"
}

start_game
sleep 0.5
wmctrl -ic "$WINDOW" || e2e_fail "wmctrl could not ask for the close"
ends_with_zero "the close button"

start_game
xdotool key g
sleep 1
xdotool key alt+F4
ends_with_zero "Alt+F4"
echo "PASS: the close button and Alt+F4 end the game with 0 under a window manager"
