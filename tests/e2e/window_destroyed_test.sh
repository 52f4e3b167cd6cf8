#!/usr/bin/env bash
# Another program destroys the game's window (xdotool windowclose, as a window manager's
# "destroy" does): that is the window being closed. The game ends with exit code 0 and no X
# error, whether it was drawing (title screen, a game) or not (paused); it used to die of
# BadDrawable (X_ShmPutImage) with exit code 1, or run on without a window when paused. The
# stored table is left as it was. Arguments: build folder, source folder.
set -u
build=$(cd "${1:?build folder}" && pwd)
. "$(dirname "$0")/lib.sh"

e2e_require Xvfb xdotool
[ -x "$build/tobbel" ] || e2e_fail "no game at $build/tobbel"
e2e_start_xvfb
e2e_private_home
scores="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
mkdir -p "$(dirname "$scores")"
printf '00001000 ANNA         Level 2\n' >"$scores"
cp "$scores" "$E2E_WORK/scores.before"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# destroyed_case NAME KEYS...: the keys are typed, then the window is destroyed.
destroyed_case() {
    local name=$1 code
    shift
    (cd "$build" && exec ./tobbel </dev/null >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err") &
    local game=$!
    E2E_PIDS+=("$game")
    if ! e2e_wait_window "$game"; then
        fail "$name: no game window: $(head -c 300 "$E2E_WORK/$name.err")"
        return
    fi
    [ $# -gt 0 ] && xdotool key --window "$WINDOW" "$@"
    sleep 1
    xdotool windowclose "$WINDOW"
    if ! e2e_wait_exit "$game"; then
        fail "$name: the game still runs five seconds after its window was destroyed"
        kill "$game" 2>/dev/null
    fi
    wait "$game"
    code=$?
    [ "$code" -eq 0 ] || fail "$name: exit code $code: $(head -c 300 "$E2E_WORK/$name.err")"
    if grep -q "X Error\|X error" "$E2E_WORK/$name.err"; then
        fail "$name: an X error on stderr: $(head -c 300 "$E2E_WORK/$name.err")"
    fi
    cmp -s "$scores" "$E2E_WORK/scores.before" || fail "$name: the score file changed"
    echo "done: $name"
}

destroyed_case titleScreen
destroyed_case playing g
destroyed_case paused g p

[ "$failures" -eq 0 ] || exit 1
echo "PASS: a window destroyed by another program ends the game as a close, exit code 0"
