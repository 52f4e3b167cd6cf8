#!/usr/bin/env bash
# The start-up probe of the real executable: run from prepared folders, it starts when the
# logo is in ../images_games or in ./images_games, and otherwise says that the pictures are
# missing (caption "Errore") and exits with code 1. Usage: entry_probe_test.sh BUILD_DIR [SOURCE_DIR]
set -u

build=$(cd "${1:?build folder}" && pwd)
exe="$build/tobbel"
if [ ! -x "$exe" ]; then
    echo "FAIL: $exe is missing"
    exit 1
fi

. "$(dirname "$0")/lib.sh"

# Never the real user's folders or display.
e2e_private_home
unset DISPLAY

# An X server of our own, so that a game that gets as far as its window shows it there.
if command -v Xvfb >/dev/null 2>&1; then
    if e2e_try_xvfb; then
        echo "X server on $DISPLAY"
    else
        echo "note: no X server could be started; the cases run without a display"
    fi
fi

have_windows() { [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1; }
window_named() { have_windows && xdotool search --name "$1" 2>/dev/null | head -n 1; }

# A complete asset folder: the generated pictures when the build made them, else a stand-in
# logo (the probe only asks whether the name exists).
make_assets() {
    mkdir -p "$1"
    if [ -f "$build/images_games/logo.bmp" ]; then
        cp "$build"/images_games/*.bmp "$1"/
    else
        printf 'BM' >"$1/logo.bmp"
    fi
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

missing_text='Immagini non trovate.'
second_line='Se esegui il gioco da un archivio zip dovrai decomprimere tutto il contenuto in una cartella ed eseguire il gioco dalla cartella'

# run_case NAME CWD EXPECTATION [EXECUTABLE]: EXPECTATION is "starts" or "missing".
run_case() {
    local name=$1 cwd=$2 expect=$3 program=${4:-$exe}
    local out="$E2E_WORK/$name.out" err="$E2E_WORK/$name.err"
    local status="" started="" boxed="" before=$failures
    (cd "$cwd" && exec "$program" </dev/null >"$out" 2>"$err") &
    game_pid=$!
    E2E_PIDS+=("$game_pid")
    for _ in $(seq 200); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            status=$?
            game_pid=""
            break
        fi
        if [ -n "$(window_named '^Tobbel ')" ]; then
            started=yes
            break
        fi
        # Enter again while the box stays: one sent before the box could take it is lost.
        local box
        box=$(window_named '^Errore$')
        if [ -n "$box" ]; then
            boxed=yes
            xdotool key --window "$box" Return 2>/dev/null
        fi
        sleep 0.1
    done
    have_windows && e2e_keys_up
    # A game that started is ended as a logout ends it, and must end cleanly.
    if [ -n "$game_pid" ]; then
        kill -TERM "$game_pid" 2>/dev/null
        if e2e_wait_exit "$game_pid"; then
            wait "$game_pid"
            status=$?
            [ "$status" -eq "${EXIT_AFTER_CLOSE:-0}" ] ||
                fail "$name: exit code $status after SIGTERM, not ${EXIT_AFTER_CLOSE:-0}; stderr: $(head -c 400 "$err")"
        else
            fail "$name: the game still runs after SIGTERM"
            kill -KILL "$game_pid" 2>/dev/null
            wait "$game_pid" 2>/dev/null
        fi
        game_pid=""
    fi

    if [ "$expect" = starts ]; then
        if [ -z "$started" ] && [ "$status" != 0 ]; then
            fail "$name: expected the game to start, got exit code '${status}'; stderr: $(head -c 400 "$err")"
        fi
        if grep -q "$missing_text" "$err"; then
            fail "$name: the missing-pictures message was shown"
        fi
        [ -n "$boxed" ] && fail "$name: an error box was shown"
    else
        [ -n "$started" ] && fail "$name: the game started without its pictures"
        if [ "$status" != 1 ]; then
            fail "$name: expected exit code 1, got '${status}'"
        fi
        # The folders searched, full paths, whether or not a box was shown.
        local real
        real=$(cd "$cwd" && pwd -P)
        grep -qxF "Tobbel: logo.bmp was looked for in ${real%/*}/images_games/ and in $real/images_games/" "$err" ||
            fail "$name: stderr does not name the two folders searched: $(head -c 400 "$err")"
        if [ -z "$boxed" ]; then
            grep -q "^Errore: $missing_text\$" "$err" || fail "$name: no message with caption Errore on stderr"
            grep -qxF "$second_line" "$err" || fail "$name: the second line of the message is missing"
        fi
    fi
    [ "$failures" = "$before" ] && echo "ok: $name"
    return 0
}

# The asset folder one level above the current directory.
make_assets "$E2E_WORK/above/images_games"
mkdir -p "$E2E_WORK/above/run"
run_case above "$E2E_WORK/above/run" starts

# The asset folder directly in the current directory.
make_assets "$E2E_WORK/here/run/images_games"
run_case in_current_directory "$E2E_WORK/here/run" starts

# Neither: an asset folder without a logo above, other pictures here.
mkdir -p "$E2E_WORK/none/images_games" "$E2E_WORK/none/run/images_games"
printf 'BM' >"$E2E_WORK/none/run/images_games/tiles.bmp"
run_case neither "$E2E_WORK/none/run" missing

# A folder named logo.bmp satisfies the probe in either place. The title screen then finds no
# picture in it, which ends the game as a damaged picture does: exit code 1, also when it is
# closed first.
mkdir -p "$E2E_WORK/dir_above/images_games/logo.bmp" "$E2E_WORK/dir_above/run"
EXIT_AFTER_CLOSE=1 run_case folder_named_logo_above "$E2E_WORK/dir_above/run" starts
mkdir -p "$E2E_WORK/dir_here/run/images_games/logo.bmp"
EXIT_AFTER_CLOSE=1 run_case folder_named_logo_here "$E2E_WORK/dir_here/run" starts

# The executable's own folder plays no part: pictures beside it and above it are not found
# from another current directory.
mkdir -p "$E2E_WORK/elsewhere/bin" "$E2E_WORK/elsewhere/cwd/deeper"
cp "$exe" "$E2E_WORK/elsewhere/bin/tobbel"
make_assets "$E2E_WORK/elsewhere/bin/images_games"
make_assets "$E2E_WORK/elsewhere/images_games"
run_case started_from_elsewhere "$E2E_WORK/elsewhere/cwd/deeper" missing "$E2E_WORK/elsewhere/bin/tobbel"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "entry probe: all cases passed"
