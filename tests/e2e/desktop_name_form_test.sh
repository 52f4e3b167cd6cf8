#!/usr/bin/env bash
# On a desktop with a window manager (openbox on Xvfb): a game lost on level 1 opens the name
# form; the player types half the name, clicks another program, clicks back on the form's
# title bar and types the rest: the box takes it without a click into it, and Enter stores the
# whole name.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/desktop_name_form"
}

e2e_require Xvfb xdotool import openbox wmctrl xmessage xwininfo
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
SCORES="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"

xmessage -geometry +1000+700 "altro programma" &
E2E_PIDS+=("$!")
e2e_until 10 xdotool search --onlyvisible --name '^xmessage$' >/dev/null || e2e_fail "no other program"
OTHER=$(xdotool search --onlyvisible --name '^xmessage$' | head -n 1)

cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }
e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
xdotool key g
sleep 1

# Right held walks the little man into the bee, again after each life.
xdotool keydown Right
form_open() { alive; FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1); [ -n "$FORM" ]; }
e2e_until 50 form_open || { xdotool keyup Right; e2e_fail "no name form after walking into the bee"; }
xdotool keyup Right

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The form has the keyboard when it opens (openbox gives new windows the focus).
e2e_until 10 focused "$FORM" || xdotool windowactivate --sync "$FORM" 2>/dev/null
xdotool type --delay 80 an
sleep 0.3

# A click on the other program, then one on the form's title bar.
e2e_absolute_position "$OTHER"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
e2e_until 10 focused "$OTHER" || e2e_fail "the click did not give the other program the focus"
e2e_absolute_position "$FORM"
xdotool mousemove $((X + 20)) $((Y - 8)) click 1
e2e_until 10 focused "$FORM" || e2e_fail "the click on the title bar did not give the form the focus"
sleep 0.3
xdotool type --delay 80 na
sleep 0.3
e2e_shot typed.png
xdotool key Return
e2e_until 20 test -e "$SCORES" || e2e_fail "no high-score file after Enter"
LINE=$(head -n 1 "$SCORES")
[[ "$LINE" =~ ^[0-9]{8}\ ANNA\ {8}\ Level\ 1$ ]] || e2e_fail "stored line is '$LINE', not the whole name ANNA"

e2e_end_game "$GAME_PID" "$E2E_WORK/game.log"
echo "PASS: the name form takes typed keys again after a click elsewhere and one on its frame"
