#!/usr/bin/env bash
# The X server goes away while the game runs: the game says so on stderr and ends at once with
# exit code 1 (it used to hang at full speed in its exit clean-up), and the score file it had is
# left as it was. Arguments: build folder, source folder.
set -u
build=$(cd "${1:?build folder}" && pwd)
. "$(dirname "$0")/lib.sh"

e2e_require Xvfb xdotool
[ -x "$build/tobbel" ] || e2e_fail "no game at $build/tobbel"
e2e_start_xvfb
e2e_private_home
scores="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
mkdir -p "$(dirname "$scores")"
printf '00001000 Anna         Level 2\n' >"$scores"
cp "$scores" "$E2E_WORK/scores.before"

(cd "$build" && exec ./tobbel </dev/null >"$E2E_WORK/out" 2>"$E2E_WORK/err") &
game=$!
E2E_PIDS+=("$game")
e2e_wait_window "$game" || e2e_fail "the game window did not appear: $(cat "$E2E_WORK/err")"
xdotool key --window "$WINDOW" g
sleep 1

kill "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_wait_exit "$game" || e2e_fail "the game still runs five seconds after its display went away"
wait "$game"
code=$?
[ "$code" -eq 1 ] || e2e_fail "exit code $code: $(cat "$E2E_WORK/err")"
grep -q "connection to the display was lost" "$E2E_WORK/err" || e2e_fail "no message on stderr: $(cat "$E2E_WORK/err")"
cmp -s "$scores" "$E2E_WORK/scores.before" || e2e_fail "the score file changed"
echo "PASS: display lost: message on stderr, exit code 1, scores kept"
