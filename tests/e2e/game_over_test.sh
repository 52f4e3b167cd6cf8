#!/usr/bin/env bash
# A whole game lost on level 1 through the SDL backend on its own X server: the player walks
# right into the bee three times, the name form "Classifica" opens centred over the game with
# the game-over picture behind it, the name is typed at once without clicking the form, Enter
# stores the line in the high-score file, and a key brings back the title screen with that
# line in its top strip.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/game_over"
}

e2e_require Xvfb xdotool import convert compare
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
[ -d "$SOURCE/game" ] || e2e_fail "no source folder at $SOURCE"
e2e_start_xvfb

# Own home and data folders; the game runs from the build folder, whose images_games it finds.
e2e_private_home
SCORES="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")

alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }

# The game window, once shown at its final size; looked up again after a second, as the window
# may be replaced while it is being set up.
find_game_window() {
    alive
    e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel at 800 x (640 + menu bar)"
}
find_game_window
sleep 1
find_game_window

# The game window's rectangle on the screen (CX, CY: where its client area starts).
GX=$X
GY=$Y
GW=$WIDTH
GH=$HEIGHT

# Pixels of a client rectangle of a screenshot that differ from the same place of a picture.
# One program reads, crops and compares both, so that a loop of shots stays quick.
differs() {  # shot picture x y w h
    compare -metric AE "$E2E_WORK/$1[$5x$6+$((CX + $3))+$((CY + $4))]" \
        "$BUILD/images_games/$2[$5x$6+$3+$4]" null: 2>&1
}

xdotool mousemove $((CX + 400)) $((CY + 320))
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 0.3
e2e_shot title.png

# G starts the game; the player lands in the middle of the level.
xdotool key g
level_shown() {
    alive
    e2e_shot playing.png
    [ "$(differs playing.png sfondopre1.bmp 0 100 800 300)" -lt 5000 ]
}
e2e_until 20 level_shown || e2e_fail "level 1 is not on screen"

# Level 1 has no pits: the bee patrolling from 690 to 290 at the player's height is the way to
# lose a life. Right held walks the player into it, again after each rebuilt level.
xdotool keydown Right
FORM=""
REPLAY_SEEN=0
END=$((SECONDS + 60))
while [ "$SECONDS" -lt "$END" ]; do
    FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
    [ -n "$FORM" ] && break
    alive
    if [ $REPLAY_SEEN -eq 0 ]; then
        e2e_shot replay_probe.png
        if [ "$(differs replay_probe.png replay.bmp 0 40 800 500)" = "0" ]; then
            REPLAY_SEEN=1
            cp "$E2E_WORK/replay_probe.png" "$E2E_WORK/replay.png"
        fi
    fi
    sleep 0.1
done
xdotool keyup Right
[ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 60 s"
[ $REPLAY_SEEN -eq 1 ] || e2e_fail "the replay picture was never seen between lives"

# The form is centred over the game window and the game-over picture is shown around it.
around_form() {
    alive
    e2e_shot form.png
    [ "$(differs form.png gameover.bmp 0 30 800 200)" = "0" ] && [ "$(differs form.png gameover.bmp 0 430 800 210)" = "0" ]
}
e2e_until 10 around_form
eval "$(xdotool getwindowgeometry --shell "$FORM")"
FX=$X
FY=$Y
FW=$WIDTH
FH=$HEIGHT
[ "$FW" -le 250 ] && [ "$FW" -ge 200 ] || e2e_fail "form width $FW"
[ "$FH" -le 150 ] && [ "$FH" -ge 90 ] || e2e_fail "form height $FH"
DX=$(((FX + FW / 2) - (GX + GW / 2)))
DY=$(((FY + FH / 2) - (GY + GH / 2)))
[ "${DX#-}" -le 16 ] && [ "${DY#-}" -le 40 ] || e2e_fail "form not centred over the game: off by $DX, $DY"
[ "$(differs form.png gameover.bmp 0 30 800 200)" = "0" ] || e2e_fail "no game-over picture above the form"
[ "$(differs form.png gameover.bmp 0 430 800 210)" = "0" ] || e2e_fail "no game-over picture below the form"
[ ! -e "$SCORES" ] || e2e_fail "a result was stored before the name was given"

# The name, typed at once: the text box has the keyboard without a click on the form.
xdotool type --delay 80 anna
# The text box (5, 35, 115 x 25 of the form's client area) now holds dark text on white.
name_shown() {
    alive
    e2e_shot typed.png
    BOX_DARK=$(convert "$E2E_WORK/typed.png" -crop "105x15+$((FX + 10))+$((FY + 40))" +repage -colorspace gray \
        -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
    [ "$BOX_DARK" -gt 20 ]
}
e2e_until 10 name_shown || e2e_fail "no name in the text box ($BOX_DARK dark pixels)"
convert "$E2E_WORK/typed.png" -crop "${FW}x${FH}+$FX+$FY" +repage "$E2E_WORK/form_typed.png"
xdotool key Return
e2e_until 20 test -e "$SCORES" || e2e_fail "no high-score file after Enter"
alive
form_gone() { [ -z "$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null)" ]; }
e2e_until 10 form_gone || e2e_fail "the form is still open"

# One line: eight digits of score (coins of 50), ANNA filled to twelve, " Level 1".
LINES=$(wc -l <"$SCORES")
[ "$LINES" -eq 1 ] || e2e_fail "high-score file holds $LINES lines: $(cat "$SCORES")"
LINE=$(head -n 1 "$SCORES")
[[ "$LINE" =~ ^([0-9]{8})\ ANNA\ {8}\ Level\ 1$ ]] || e2e_fail "stored line is '$LINE'"
POINTS=$((10#${BASH_REMATCH[1]}))
[ $((POINTS % 50)) -eq 0 ] || e2e_fail "score $POINTS is not made of coins"
[ "$(tail -c 1 "$SCORES" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the line has no line end"
# Where the form was, the game-over picture comes back.
picture_whole() {
    e2e_shot recorded.png
    [ "$(differs recorded.png gameover.bmp 0 30 800 610)" = "0" ]
}
e2e_until 10 picture_whole || e2e_fail "the game-over picture did not stay"

# No window manager runs here: X leaves the keyboard to no window when the focused form goes,
# where a desktop hands it back to the window below. Do what the window manager would.
find_game_window
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 0.3

# Any key, typed at the game window: the title screen with the new line in its top strip.
xdotool key x
SHOWN=0
for i in $(seq 1 40); do
    e2e_shot "strip$i.png"
    WHITE=$(e2e_count "strip$i.png" 0 0 800 20 'rgb(255,255,255)')
    DARK=$(e2e_count "strip$i.png" 0 0 800 20 'rgb(0,0,0)')
    if [ "$WHITE" -gt 12000 ] && [ "$DARK" -gt 300 ]; then
        SHOWN=1
        cp "$E2E_WORK/strip$i.png" "$E2E_WORK/strip.png"
        break
    fi
    alive
    sleep 0.2
done
[ $SHOWN -eq 1 ] || e2e_fail "the title strip never showed the stored line"
[ "$(differs strip.png logo.bmp 0 200 800 300)" = "0" ] || e2e_fail "the title screen is not back"
rm -f "$E2E_WORK"/strip[0-9]*.png

if [ -n "${TOBBEL_E2E_KEEP:-}" ]; then
    mkdir -p "$TOBBEL_E2E_KEEP" && cp "$E2E_WORK"/*.png "$SCORES" "$TOBBEL_E2E_KEEP/"
fi

# "&Esci" ends the program with exit code 0.
xdotool key alt+f
sleep 0.5
xdotool key Return
e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after File > Esci"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "exit code $CODE: $(cat "$E2E_WORK/game.log")"
echo "PASS: game lost on level 1, name form, ANNA stored ($LINE) and shown on the title screen"
