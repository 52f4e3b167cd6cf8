#!/usr/bin/env bash
# Bad pictures under Wine end the game as on Linux: with no pictures the box "Errore" and exit
# code 1, with a damaged title picture the box "errore" and exit code 1, and nothing is written.
# Arguments: Windows build folder, source folder, Wine prefix.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
WINE_PREFIX=$3
. "$SOURCE/tests/e2e/lib.sh"
. "$SOURCE/tests/windows/wine.sh"

e2e_on_fail() { e2e_keep_shots "$BUILD/e2e/wine_bad_pictures"; }
e2e_require Xvfb xdotool import
[ -x "$BUILD/tobbel.exe" ] || e2e_fail "no game at $BUILD/tobbel.exe"
[ -f "$WINE_PREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINE_PREFIX"
e2e_start_xvfb

# Runs the game from FOLDER until a box named CAPTION shows, dismisses it with Enter (after a
# click, so that the keyboard is the box's) and checks the exit code.
expect_box() {  # folder caption what
    local folder=$1 caption=$2 what=$3 box pid code
    wine_idle
    (cd "$folder" && exec "$WINE" "$BUILD/tobbel.exe") >"$E2E_WORK/game.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    find_box() {
        box=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1)
        [ -n "$box" ] || { kill -0 "$pid" 2>/dev/null || return 0; return 1; }
    }
    e2e_until 60 find_box
    [ -n "$box" ] || e2e_fail "$what: no box \"$caption\" ($(cat "$E2E_WORK/game.log"))"
    e2e_shot "$(echo "$caption" | tr 'A-Z' 'a-z')-box.png"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    e2e_absolute_position "$box"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1
    sleep 0.3
    xdotool key Return
    for _ in $(seq 1 10); do e2e_wait_exit "$pid" && break; done
    kill -0 "$pid" 2>/dev/null && e2e_fail "$what: the game is still running after the box"
    wait "$pid"
    code=$?
    [ "$code" -eq 1 ] || e2e_fail "$what: exit code $code, not 1"
    wine_idle
}

mkdir -p "$E2E_WORK/empty/run"
expect_box "$E2E_WORK/empty/run" Errore "no pictures"

mkdir -p "$E2E_WORK/damaged/run"
cp -r "$BUILD/images_games" "$E2E_WORK/damaged/"
printf 'XX' | dd of="$E2E_WORK/damaged/images_games/logo.bmp" bs=1 seek=4000 conv=notrunc 2>/dev/null
expect_box "$E2E_WORK/damaged/run" errore "a damaged title picture"
echo "PASS: under Wine no pictures and a damaged picture each end with their box and exit code 1"
