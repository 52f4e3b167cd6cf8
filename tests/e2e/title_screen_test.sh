#!/usr/bin/env bash
# The real game through the SDL backend on its own X server: the title screen with its logo,
# red copyright line and blinking prompt, the window name, and "&Esci" ending the program
# with exit code 0.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    if [ -f "$E2E_WORK/shot1.png" ]; then
        mkdir -p "$BUILD/e2e" && cp "$E2E_WORK"/shot*.png "$BUILD/e2e/" 2>/dev/null
        echo "screenshots kept in $BUILD/e2e/" >&2
    fi
}

e2e_require Xvfb xdotool import convert compare
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb

# Own home and data folders; the game runs from the build folder, whose images_games it finds.
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")

COPYRIGHT=$(sed -n 's/.*CopyrightLine = "\(.*\)";.*/\1/p' "$SOURCE/game/Copyright.h")
[ ${#COPYRIGHT} -eq 41 ] || e2e_fail "could not read the copyright line"
e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel at its size: $(cat "$E2E_WORK/game.log")"
NAME=$(xdotool getwindowname "$WINDOW" 2>/dev/null)
# The window name: "Tobbel", one blank and the copyright line.
[ "$NAME" = "Tobbel $COPYRIGHT" ] || e2e_fail "window name is '$NAME'"

# The logo fills the client area, apart from the texts drawn over it, the copyright line is
# red, and from the first blink on the prompt strip is there.
title_shown() {
    e2e_shot shot1.png
    DIFF=$(compare -metric AE "$E2E_WORK/shot1.png[800x300+$CX+$((CY + 200))]" \
        "$BUILD/images_games/logo.bmp[800x300+0+200]" null: 2>&1)
    RED=$(e2e_count shot1.png 210 120 420 20 'rgb(255,0,0)')
    BLUE=$(e2e_count shot1.png 480 570 320 20 'rgb(0,0,255)')
    [ "$DIFF" = "0" ] && [ "$RED" -gt 150 ] && [ "$BLUE" -gt 3000 ]
}
if ! e2e_until 20 title_shown; then
    [ "$DIFF" = "0" ] || e2e_fail "logo differs from logo.bmp in $DIFF pixels"
    [ "$RED" -gt 150 ] || e2e_fail "copyright line not red ($RED red pixels)"
    e2e_fail "prompt strip not blue ($BLUE blue pixels)"
fi

# The prompt strip at (480, 570), 320 x 20, blue, with the prompt in white or red by turns.
SEEN_WHITE=0
SEEN_RED=0
for i in $(seq 1 24); do
    SHOT="shot$((i + 1)).png"
    e2e_shot "$SHOT"
    BLUE=$(e2e_count "$SHOT" 480 570 320 20 'rgb(0,0,255)')
    [ "$BLUE" -gt 3000 ] || e2e_fail "prompt strip not blue ($BLUE blue pixels)"
    WHITE=$(e2e_count "$SHOT" 480 570 320 20 'rgb(255,255,255)')
    REDTEXT=$(e2e_count "$SHOT" 480 570 320 20 'rgb(255,0,0)')
    [ "$WHITE" -gt 30 ] && [ "$REDTEXT" -eq 0 ] && SEEN_WHITE=1
    [ "$REDTEXT" -gt 30 ] && [ "$WHITE" -eq 0 ] && SEEN_RED=1
    [ $SEEN_WHITE -eq 1 ] && [ $SEEN_RED -eq 1 ] && break
    # Uneven pauses, so that a pass that happens to last one blink period cannot keep
    # sampling the same colour.
    sleep "0.$((i * 3 % 7 + 1))"
done
[ $SEEN_WHITE -eq 1 ] || e2e_fail "the prompt was never white"
[ $SEEN_RED -eq 1 ] || e2e_fail "the prompt was never red"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early"

# "&Esci": Alt+F opens "&File", Return chooses its one item.
xdotool mousemove $((CX + 400)) $((CY + 320))
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key Return
e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after File > Esci"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "exit code $CODE: $(cat "$E2E_WORK/game.log")"
echo "PASS: title screen, window name and File > Esci (exit code 0)"
