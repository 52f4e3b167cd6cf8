#!/usr/bin/env bash
# A result that cannot be stored (a plain file stands where the Score folder belongs): after
# Enter in the name form, one line on stderr names the place and the reason, the game's box
# "Errore" says the result is kept, and once it is dismissed the game goes on: any key shows the
# title screen with the result in its top strip. The file in the folder's place is untouched.
# It used to say nothing and lose the result. Arguments: build folder, source folder.
set -u
BUILD=$(cd "${1:?build folder}" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"
e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/score_not_saved"
}
e2e_require Xvfb xdotool import convert
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_private_home
mkdir -p "$XDG_DATA_HOME/Tobbel"
printf 'not a folder\n' >"$XDG_DATA_HOME/Tobbel/Score"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.err")"; }
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.err")"
sleep 1
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.err")"

xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key g
sleep 1
xdotool keydown Right
FORM=""
END=$((SECONDS + 60))
while [ "$SECONDS" -lt "$END" ]; do
    FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
    [ -n "$FORM" ] && break
    alive
    sleep 0.1
done
xdotool keyup Right
[ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 60 s"
xdotool type --delay 80 ugo
xdotool key Return
e2e_keys_up

box_shown() { BOX=$(xdotool search --onlyvisible --name '^Errore$' 2>/dev/null | head -n 1); [ -n "$BOX" ]; }
e2e_until 20 box_shown || e2e_fail "no error box after the failed save: $(cat "$E2E_WORK/game.err")"
grep -q "^Tobbel: the result could not be saved to $XDG_DATA_HOME/Tobbel/Score\(/Classifica.txt\)\?: .*; it is kept and the next save writes it\.$" \
    "$E2E_WORK/game.err" || e2e_fail "no line on stderr for the failed save: $(cat "$E2E_WORK/game.err")"
alive
box_gone() {
    box_shown || return 0
    xdotool key --window "$BOX" Return 2>/dev/null
    return 1
}
e2e_until 20 box_gone || e2e_fail "the error box does not go"
e2e_keys_up
alive

# Any key: the title screen, its strip showing the kept result (black text on white).
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key x
strip_drawn() {
    alive
    xdotool key x 2>/dev/null
    e2e_shot title.png
    [ "$(e2e_count title.png 0 0 800 20 'rgb(255,255,255)')" -gt 8000 ] && [ "$(e2e_count title.png 0 0 800 20 'rgb(0,0,0)')" -gt 100 ]
}
e2e_until 20 strip_drawn || e2e_fail "the title shows no high-score line"
[ "$(cat "$XDG_DATA_HOME/Tobbel/Score")" = "not a folder" ] || e2e_fail "the file in the folder's place changed"
xdotool key ctrl+q
e2e_wait_exit "$GAME_PID" || e2e_fail "the game did not end on Ctrl+Q"
wait "$GAME_PID" || e2e_fail "the game ended with $?: $(cat "$E2E_WORK/game.err")"
echo "PASS: a result that cannot be stored is told on stderr and in a box, kept, and the game goes on"
