#!/usr/bin/env bash
# The Windows build under Wine on its own X server: the title screen is the Linux build's pixel
# for pixel outside its text strings, G starts a game, the player walks into the bee until the
# name form "Classifica" opens, the typed name is written to the score file in the local
# application data folder of the Wine prefix, and Ctrl+Q ends the game with exit code 0.
# With no window manager Wine's windows have no decorations, and the keyboard may need a click
# before it reaches a window: each window is clicked before it is typed at.
# Arguments: Windows build folder, source folder, Linux build folder, Wine prefix.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
LINUX_BUILD=${3:-}
WINE_PREFIX=$4
. "$SOURCE/tests/e2e/lib.sh"
. "$SOURCE/tests/windows/wine.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/wine_game"
    [ -f "$E2E_WORK/game.log" ] && tail -n 20 "$E2E_WORK/game.log" >&2
}

e2e_require Xvfb xdotool import convert compare
[ -x "$BUILD/tobbel.exe" ] || e2e_fail "no game at $BUILD/tobbel.exe"
[ -f "$WINE_PREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINE_PREFIX"
if [ -z "$LINUX_BUILD" ] || [ ! -x "$LINUX_BUILD/tobbel" ]; then
    echo "SKIP: no Linux build to compare the title screen with (give TOBBEL_LINUX_BUILD)" >&2
    exit 77
fi
e2e_start_xvfb
e2e_private_home

# The client area (800 x 640) of a screenshot, cut out.
client() {  # shot out
    convert "$E2E_WORK/$1" -crop "800x640+$CX+$CY" +repage "$E2E_WORK/$2"
}
# Pixels of a client rectangle of a screenshot that differ from the same place of a picture.
differs() {  # shot picture x y w h
    compare -metric AE "$E2E_WORK/$1[$5x$6+$((CX + $3))+$((CY + $4))]" \
        "$BUILD/images_games/$2[$5x$6+$3+$4]" null: 2>&1
}
# The title's text strings, painted over in both pictures: the high-score strip, the copyright
# line and the prompt, whose faces differ between the two systems' font engines.
without_text() {  # in out
    convert "$E2E_WORK/$1" -fill magenta -draw 'rectangle 0,0 799,21' -draw 'rectangle 200,112 730,148' \
        -draw 'rectangle 470,562 799,598' "$E2E_WORK/$2"
}

# The Linux build's title screen, for the comparison.
(cd "$LINUX_BUILD" && exec ./tobbel) >"$E2E_WORK/linux.log" 2>&1 &
LINUX_PID=$!
E2E_PIDS+=("$LINUX_PID")
e2e_wait_window "$LINUX_PID" || e2e_fail "the Linux build showed no window: $(cat "$E2E_WORK/linux.log")"
sleep 1
e2e_wait_window "$LINUX_PID" || e2e_fail "the Linux build's window went away"
xdotool mousemove $((CX + 400)) $((CY + 320))
linux_title() {
    e2e_shot linux.png
    [ "$(differs linux.png logo.bmp 0 200 800 300)" = "0" ]
}
e2e_until 20 linux_title || e2e_fail "the Linux build shows no title screen"
client linux.png linux_title.png
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key ctrl+q
e2e_wait_exit "$LINUX_PID" || e2e_fail "the Linux build did not end on Ctrl+Q"

# The scores go to the local application data folder of the prefix's user.
APPDATA=$(ls -d "$WINE_PREFIX"/drive_c/users/*/AppData/Local 2>/dev/null | grep -v '/Public/' | head -n 1)
[ -n "$APPDATA" ] || e2e_fail "no local application data folder in the prefix"
rm -rf "$APPDATA/Tobbel"
SCORES="$APPDATA/Tobbel/Score/Classifica.txt"

cd "$BUILD" || e2e_fail "cannot enter $BUILD"
wine_start_game "$E2E_WORK/game.log" "$E2E_WORK/game.log"

wine_title() {
    alive
    e2e_shot wine.png
    [ "$(differs wine.png logo.bmp 0 200 800 300)" = "0" ]
}
e2e_until 30 wine_title || e2e_fail "the title screen is not shown under Wine"
client wine.png wine_title.png
without_text linux_title.png linux_masked.png
without_text wine_title.png wine_masked.png
DIFFERENT=$(compare -metric AE "$E2E_WORK/linux_masked.png" "$E2E_WORK/wine_masked.png" "$E2E_WORK/title_diff.png" 2>&1)
[ "$DIFFERENT" = "0" ] || e2e_fail "the title differs from the Linux build's in $DIFFERENT pixels outside the texts"

# G starts the game; Right held walks the player into the bee, again after each lost life.
click_game
xdotool key g
level_shown() {
    alive
    e2e_shot playing.png
    [ "$(differs playing.png sfondopre1.bmp 0 100 800 300)" -lt 5000 ]
}
e2e_until 30 level_shown || e2e_fail "level 1 is not on screen after G"
wine_walk_to_name_form
[ ! -e "$SCORES" ] || e2e_fail "a result was stored before the name was given"

# The name, typed into the form's text box (5, 35, 115 x 25 of its client area).
form_placed() { eval "$(xdotool getwindowgeometry --shell "$FORM" 2>/dev/null)" && [ "${WIDTH:-0}" -gt 100 ]; }
e2e_until 10 form_placed || e2e_fail "the name form has no size"
e2e_absolute_position "$FORM"
# No decorations: the form's client area is its whole window.
xdotool mousemove $((X + 60)) $((Y + 47)) click 1
sleep 0.3
xdotool type --delay 80 anna
xdotool key Return
e2e_until 30 test -s "$SCORES" || e2e_fail "no high-score file in the prefix's local application data after Enter"
LINES=$(wc -l <"$SCORES")
[ "$LINES" -eq 1 ] || e2e_fail "high-score file holds $LINES lines: $(cat "$SCORES")"
LINE=$(head -n 1 "$SCORES")
[[ "$LINE" =~ ^([0-9]{8})\ ANNA\ {8}\ Level\ 1$ ]] || e2e_fail "stored line is '$LINE'"
form_gone() { [ -z "$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null)" ]; }
e2e_until 10 form_gone || e2e_fail "the form is still open"
alive

# Ctrl+Q, as File > Esci, ends the game with exit code 0.
e2e_wait_window "$GAME_PID" || e2e_fail "the game window is gone"
wine_quit_with_ctrl_q "$E2E_WORK/game.log"
echo "PASS: under Wine the title matches the Linux build's, a game was lost, ANNA stored ($LINE), Ctrl+Q ended it"
