#!/usr/bin/env bash
# Another program destroys the game window while the name form is open (xdotool windowclose):
# the form stays and takes the name, Enter stores the result, and then the game ends with exit
# code 0. It used to wait in its message loop with no window until it was killed.
# Arguments: build folder, source folder.
set -u
BUILD=$(cd "${1:?build folder}" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"
e2e_require Xvfb xdotool
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_private_home
SCORES="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
{ "$GAME"; echo "ended with $?"; } >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.log")"
sleep 1
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.log")"
GAME_WINDOW=$WINDOW

# Right held walks the player into the level 1 bee, three times over.
xdotool windowfocus --sync "$GAME_WINDOW" 2>/dev/null
xdotool key g
sleep 1
xdotool keydown Right
FORM=""
END=$((SECONDS + 60))
while [ "$SECONDS" -lt "$END" ]; do
    FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
    [ -n "$FORM" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"
    sleep 0.1
done
xdotool keyup Right
[ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 60 s"

xdotool windowclose "$GAME_WINDOW"
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended before the name was given: $(cat "$E2E_WORK/game.log")"
[ -n "$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null)" ] || e2e_fail "the name form went with the game window"
xdotool type --delay 80 ugo
xdotool key Return
e2e_keys_up
e2e_until 20 test -s "$SCORES" || e2e_fail "no result stored after Enter"
grep -q ' UGO          Level 1$' "$SCORES" || e2e_fail "the stored table: $(cat "$SCORES")"
ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }
e2e_until 20 ended || e2e_fail "the game still runs with no window after the name was stored"
wait "$GAME_PID"
grep -qx 'ended with 0' "$E2E_WORK/game.log" || e2e_fail "the game did not end well: $(cat "$E2E_WORK/game.log")"
if grep -q "X Error\|X error" "$E2E_WORK/game.log"; then e2e_fail "an X error: $(cat "$E2E_WORK/game.log")"; fi
echo "PASS: a game window destroyed under the name form ends the game once the name is stored"
