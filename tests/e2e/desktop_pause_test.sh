#!/usr/bin/env bash
# On a desktop with a window manager (openbox on Xvfb): the little man walks left, another
# program takes the focus while Left is held, and the game stops with the PAUSA sign and stays
# still; back in the game, P resumes and he does not walk on, as the key was let go. Then an
# open pull-down holds the game still, and Escape closes it and play goes on by itself.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/desktop_pause"
}

e2e_require Xvfb xdotool import convert compare openbox wmctrl xmessage
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")

alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }
e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel"
GAME_WINDOW=$WINDOW

# Pixels that differ between two screenshots in the client area.
client_changes() {  # a b
    compare -metric AE "$E2E_WORK/$1[800x640+$CX+$CY]" "$E2E_WORK/$2[800x640+$CX+$CY]" null: 2>&1
}
# The sign: its red frame and white letters in the middle of the play field.
sign_shown() {  # shot
    [ "$(e2e_count "$1" 220 272 360 96 'rgb(255,0,0)')" -gt 1000 ] &&
        [ "$(e2e_count "$1" 230 282 340 50 'rgb(255,255,255)')" -gt 300 ]
}
shot_signed() { alive; e2e_shot "$1"; sign_shown "$1"; }
# Two screenshots a second apart are the same.
still_for_a_second() {  # name
    e2e_shot "$1_a.png"
    sleep 1
    e2e_shot "$1_b.png"
    [ "$(client_changes "$1_a.png" "$1_b.png")" = "0" ]
}

# Another program, to switch to with Alt+Tab.
xmessage -geometry +900+40 "altro programma" &
E2E_PIDS+=("$!")
e2e_until 10 xdotool search --onlyvisible --name '^xmessage$' >/dev/null || e2e_fail "no other program"
xdotool windowactivate --sync "$GAME_WINDOW" 2>/dev/null
xdotool mousemove $((CX + 400)) $((CY + 320))
xdotool key g
# In play and settled: the black score line at the top (the title has sky there, and a little
# man of its own, which may still show while the level is being put on screen), and the little
# man at the same place in two shots.
on_field() {
    alive
    e2e_shot start0.png
    sleep 0.3
    e2e_shot start.png
    local before now
    before=$(e2e_player_x start0.png)
    now=$(e2e_player_x start.png)
    [ "$(e2e_count start.png 0 0 800 16 black)" -gt 8000 ] && [ -n "$now" ] && [ "$now" = "$before" ]
}
e2e_until 20 on_field || e2e_fail "the little man is not on the play field"
START_X=$(e2e_player_x start.png)

# (a) Left held, out of the bee's way; Alt+Tab to the other program, and Left let go there.
xdotool keydown Left
sleep 0.3  # a short walk: he must stay clear of the left edge
xdotool keydown alt key Tab
xdotool keyup Left  # while the window manager has the keyboard
xdotool keyup alt
e2e_until 10 shot_signed focus_lost.png || e2e_fail "no PAUSA sign after Alt+Tab"
still_for_a_second away || e2e_fail "the game ran on behind the other window"
PAUSED_X=$(e2e_player_x away_b.png)
# He walked, and is still clear of the left edge, so that walking on would show.
[ -n "$PAUSED_X" ] && [ "$PAUSED_X" -lt "$START_X" ] && [ "$PAUSED_X" -gt 30 ] ||
    e2e_fail "the little man stopped at '$PAUSED_X' (from $START_X): no walk, or too near the edge to tell"

xdotool windowactivate --sync "$GAME_WINDOW" 2>/dev/null
sleep 0.3
still_for_a_second back || e2e_fail "getting the focus back resumed the game without P"
xdotool key p
resumed() { alive; e2e_shot resumed.png; ! sign_shown resumed.png; }
e2e_until 10 resumed || e2e_fail "P did not take the sign away"
sleep 1
e2e_shot after.png
AFTER_X=$(e2e_player_x after.png)
[ -n "$AFTER_X" ] && [ -n "$PAUSED_X" ] || e2e_fail "the little man is gone (paused at '$PAUSED_X', now '$AFTER_X')"
[ "$AFTER_X" -eq "$PAUSED_X" ] || e2e_fail "the little man walked on after the focus came back: $PAUSED_X -> $AFTER_X"

# (b) The pull-down File, opened with a click on the bar, holds the game.
xdotool mousemove $((CX + 20)) $((CY - 10)) click 1
e2e_until 10 shot_signed menu_open.png || e2e_fail "no PAUSA sign with the pull-down open"
still_for_a_second menu || e2e_fail "the game ran on behind the open pull-down"
xdotool key Escape
sleep 0.2
xdotool key Escape
moving() {
    alive
    e2e_shot moving_a.png
    sleep 0.5
    e2e_shot moving_b.png
    ! sign_shown moving_b.png && [ "$(client_changes moving_a.png moving_b.png)" != "0" ]
}
e2e_until 10 moving || e2e_fail "play did not go on after Escape closed the menu"

e2e_end_game "$GAME_PID"
echo "PASS: focus loss and an open pull-down pause the game with its sign; keys held are let go"
