#!/usr/bin/env bash
# A result that cannot be stored, under Wine as on Linux: a plain file stands where the Score
# folder belongs in the prefix's local application data. After Enter in the name form, one line
# on stderr names the place and the reason, the box "Errore" says the result is kept, and once it
# is dismissed the game goes on: any key shows the title screen with the result in its top strip.
# The file in the folder's place is untouched, and Ctrl+Q ends the game with exit code 0.
# Arguments: Windows build folder, source folder, Wine prefix.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
WINE_PREFIX=$3
. "$SOURCE/tests/e2e/lib.sh"
. "$SOURCE/tests/windows/wine.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/wine_score_not_saved"
    [ -f "$E2E_WORK/game.err" ] && tail -n 20 "$E2E_WORK/game.err" >&2
}
e2e_require Xvfb xdotool import convert
[ -x "$BUILD/tobbel.exe" ] || e2e_fail "no game at $BUILD/tobbel.exe"
[ -f "$WINE_PREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINE_PREFIX"
e2e_start_xvfb
e2e_private_home

APPDATA=$(ls -d "$WINE_PREFIX"/drive_c/users/*/AppData/Local 2>/dev/null | grep -v '/Public/' | head -n 1)
[ -n "$APPDATA" ] || e2e_fail "no local application data folder in the prefix"
rm -rf "$APPDATA/Tobbel"
mkdir -p "$APPDATA/Tobbel"
printf 'not a folder\n' >"$APPDATA/Tobbel/Score"
# The prefix is shared with the other Windows tests: the next one finds no such file.
e2e_on_exit_remove() { rm -rf "$APPDATA/Tobbel"; }
trap 'e2e_on_exit_remove; e2e_cleanup' EXIT

cd "$BUILD" || e2e_fail "cannot enter $BUILD"
wine_start_game "$E2E_WORK/game.out" "$E2E_WORK/game.err"
level_shown() {
    alive
    e2e_shot playing.png
    [ "$(compare -metric AE "$E2E_WORK/playing.png[800x300+$CX+$((CY + 100))]" \
        "$BUILD/images_games/sfondopre1.bmp[800x300+0+100]" null: 2>&1)" -lt 5000 ]
}
start_game() { click_game; xdotool key g; level_shown; }
e2e_until 60 start_game || e2e_fail "level 1 is not on screen after G"
wine_walk_to_name_form

form_placed() { eval "$(xdotool getwindowgeometry --shell "$FORM" 2>/dev/null)" && [ "${WIDTH:-0}" -gt 100 ]; }
e2e_until 10 form_placed || e2e_fail "the name form has no size"
e2e_absolute_position "$FORM"
xdotool mousemove $((X + 60)) $((Y + 47)) click 1
sleep 0.3
xdotool type --delay 80 ugo
xdotool key Return
e2e_keys_up

box_shown() { BOX=$(xdotool search --onlyvisible --name '^Errore$' 2>/dev/null | head -n 1); [ -n "$BOX" ]; }
e2e_until 30 box_shown || e2e_fail "no error box after the failed save: $(cat "$E2E_WORK/game.err")"
said() {
    tr -d '\r' <"$E2E_WORK/game.err" |
        grep -q '^Tobbel: the result could not be saved to .*Tobbel.Score\(.Classifica\.txt\)\?: .*; it is kept and the next save writes it\.$'
}
e2e_until 10 said || e2e_fail "no line on stderr for the failed save: $(cat "$E2E_WORK/game.err")"
alive

# The box dismissed with Enter, after a click so the keyboard is the box's.
box_gone() {
    box_shown || return 0
    eval "$(xdotool getwindowgeometry --shell "$BOX" 2>/dev/null)" || return 1
    e2e_absolute_position "$BOX"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1
    sleep 0.3
    xdotool key Return
    return 1
}
e2e_until 30 box_gone || e2e_fail "the error box does not go"
e2e_keys_up
alive

# Any key: the title screen, its strip showing the kept result (black text on white).
e2e_wait_window "$GAME_PID" || e2e_fail "the game window is gone"
strip_drawn() {
    alive
    click_game
    xdotool key x 2>/dev/null
    e2e_shot title.png
    [ "$(e2e_count title.png 0 0 800 20 'rgb(255,255,255)')" -gt 8000 ] &&
        [ "$(e2e_count title.png 0 0 800 20 'rgb(0,0,0)')" -gt 100 ]
}
e2e_until 30 strip_drawn || e2e_fail "the title shows no high-score line"
[ "$(cat "$APPDATA/Tobbel/Score")" = "not a folder" ] || e2e_fail "the file in the folder's place changed"

wine_quit_with_ctrl_q "$E2E_WORK/game.err"
LINE=$(tr -d '\r' <"$E2E_WORK/game.err" | grep '^Tobbel: the result could not be saved' | head -n 1)
echo "PASS: under Wine a result that cannot be stored is told on stderr ($LINE) and in a box, kept, and the game goes on"
