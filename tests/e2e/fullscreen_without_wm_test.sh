#!/usr/bin/env bash
# Fullscreen with no window manager (a bare X server, a kiosk): --fullscreen opens over the
# whole screen showing the game at the largest whole scale, and F11 goes in and out at once,
# however often it is pressed. Nobody answered SDL's fullscreen request here: --fullscreen gave
# an 800 x 600 window showing a cropped corner, and every F11 waited a tenth of a second.
# Arguments: build folder, source folder.
set -u
BUILD=$(cd "${1:?build folder}" && pwd)
. "$(dirname "$0")/lib.sh"
GAME="$BUILD/tobbel"
e2e_require Xvfb xdotool xwininfo import convert compare
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
E2E_SCREEN=1600x1320x24 e2e_start_xvfb
e2e_private_home
export XDG_CONFIG_HOME="$E2E_WORK/config"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

place() { e2e_game_window && e2e_place; }  # AX, AY, AW, AH of the game's display window
at() { place && [ "$AX" -eq "$1" ] && [ "$AY" -eq "$2" ] && [ "$AW" -eq "$3" ] && [ "$AH" -eq "$4" ]; }
sized() { e2e_sized "$@"; }

# The logo (rows 200 to 500 of logo.bmp) with each pixel doubled, 40 + 400 rows into a window
# that shows the game at 2x.
convert "$BUILD/images_games/logo.bmp[800x300+0+200]" -scale 200% "$E2E_WORK/logo2x.png"
logo_at_2x() {
    e2e_shot shot.png
    DIFF=$(compare -metric AE "$E2E_WORK/shot.png[1600x600+$AX+$((AY + 440))]" "$E2E_WORK/logo2x.png" null: 2>&1)
    [ "$DIFF" = "0" ]
}

{ "$GAME" --fullscreen --scale 1; echo "ended with $?"; } >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_until 20 at 0 0 1600 1320 ||
    e2e_fail "--fullscreen did not cover the 1600 x 1320 screen: $AX,$AY ${AW} x ${AH}; $(cat "$E2E_WORK/game.log")"
e2e_until 20 logo_at_2x || e2e_fail "fullscreen does not show the game at 2x ($DIFF pixels differ)"

# F11 gives the window back at the scale asked for, F11 again fills the screen.
xdotool key F11
e2e_until 10 sized 800 660 || e2e_fail "F11 did not give an 800 x 660 window back (${AW} x ${AH})"
xdotool key F11
e2e_until 10 at 0 0 1600 1320 || e2e_fail "the second F11 did not fill the screen ($AX,$AY ${AW} x ${AH})"

# A burst of presses: the game follows them and still answers, windowed after an even number.
xdotool key --delay 5 --repeat 60 F11
e2e_until 20 at 0 0 1600 1320 || e2e_fail "after 60 presses the game is not fullscreen ($AX,$AY ${AW} x ${AH})"
xdotool key F11
e2e_until 10 sized 800 660 || e2e_fail "after 61 presses the game is not windowed (${AW} x ${AH})"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended: $(cat "$E2E_WORK/game.log")"

xdotool key ctrl+q
e2e_wait_exit "$GAME_PID" || e2e_fail "the game did not end on Ctrl+Q"
wait "$GAME_PID"
grep -qx 'ended with 0' "$E2E_WORK/game.log" || e2e_fail "the game did not end well: $(cat "$E2E_WORK/game.log")"
# Closed windowed at 1x, as a first start opens: no settings to keep, or windowed ones.
if [ -e "$XDG_CONFIG_HOME/tobbel/display" ]; then
    grep -qx 'fullscreen=0' "$XDG_CONFIG_HOME/tobbel/display" || e2e_fail "windowed not remembered"
fi
echo "PASS: without a window manager fullscreen covers the screen at once and shows the whole game"
