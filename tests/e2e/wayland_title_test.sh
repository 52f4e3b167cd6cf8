#!/usr/bin/env bash
# The game on a Wayland desktop with no X server (sway, headless): SDL picks Wayland by itself,
# the window appears with its name, its logo is logo.bmp pixel for pixel, G starts a game, and
# Ctrl+Q ends the program with exit code 0.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway.sh"

e2e_on_fail() {
    [ -f "$E2E_WORK/game.log" ] && echo "game log: $(cat "$E2E_WORK/game.log")" >&2
    e2e_keep_shots "$BUILD/e2e/wayland_title"
}

[ -x "$BUILD/tobbel" ] || e2e_fail "no game at $BUILD/tobbel"
e2e_start_sway
e2e_wl_copy_game "$BUILD"
# No SDL_VIDEODRIVER and no DISPLAY: SDL finds the Wayland desktop itself.
e2e_wl_start_game
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }

COPYRIGHT=$(sed -n 's/.*CopyrightLine = "\(.*\)";.*/\1/p' "$SOURCE/game/Copyright.h")
[ ${#COPYRIGHT} -eq 41 ] || e2e_fail "could not read the copyright line"
e2e_wl_wait_window "$GAME_PID" || e2e_fail "no window of the game on the desktop: $(cat "$E2E_WORK/game.log")"
NAME=$(e2e_wl swaymsg -t get_tree -r | jq -r '[.. | objects | select(.app_id? == "tobbel")] | first | .name')
[ "$NAME" = "Tobbel $COPYRIGHT" ] || e2e_fail "window name is '$NAME'"

# The logo, below the texts drawn over it, exactly as the picture; the prompt strip blue.
title_shown() {
    alive
    e2e_wl_shot title.png
    DIFF=$(compare -metric AE "$E2E_WORK/title.png[800x300+$CX+$((CY + 200))]" \
        "$BUILD/images_games/logo.bmp[800x300+0+200]" null: 2>&1)
    BLUE=$(e2e_count title.png 480 570 320 20 'rgb(0,0,255)')
    [ "$DIFF" = "0" ] && [ "$BLUE" -gt 3000 ]
}
if ! e2e_until 20 title_shown; then
    [ "$DIFF" = "0" ] || e2e_fail "logo differs from logo.bmp in $DIFF pixels"
    e2e_fail "prompt strip not blue ($BLUE blue pixels)"
fi
# The whole logo outside the copyright line and the prompt strip.
DIFF=$(compare -metric AE "$E2E_WORK/title.png[800x100+$CX+$((CY + 150))]" \
    "$BUILD/images_games/logo.bmp[800x100+0+150]" null: 2>&1)
[ "$DIFF" = "0" ] || e2e_fail "the logo's middle differs from logo.bmp in $DIFF pixels"

# G starts a game: level 1's background below the score line.
e2e_wl_keys g
level_shown() {
    alive
    e2e_wl_shot playing.png
    LEVEL_DIFF=$(compare -metric AE "$E2E_WORK/playing.png[800x300+$CX+$((CY + 100))]" \
        "$BUILD/images_games/sfondopre1.bmp[800x300+0+100]" null: 2>&1)
    [ "$LEVEL_DIFF" -lt 5000 ]
}
e2e_until 20 level_shown || e2e_fail "level 1 is not on screen after G ($LEVEL_DIFF pixels differ)"

# Ctrl+Q: the program ends with exit code 0.
e2e_wl_keys -P Control_L -k q -p Control_L
e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after Ctrl+Q"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "exit code $CODE: $(cat "$E2E_WORK/game.log")"
echo "PASS: on Wayland the title window, its logo as logo.bmp, G starts a game, Ctrl+Q ends it (exit code 0)"
