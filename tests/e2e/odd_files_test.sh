#!/usr/bin/env bash
# Odd files where the game expects its pictures and its score table. A damaged picture, a FIFO
# or a link to /dev/zero in a picture's place: the damaged-picture message, then exit code 1 (a
# FIFO used to hang the game before any window, /dev/zero to spin behind a black one). A score
# table that is a FIFO or a sparse 5 GB file: the game starts all the same (under a memory
# limit too), says on stderr why the table is not read, and leaves it as it was. With no data
# folder it keeps no scores and says so. Arguments: build folder, source folder.
set -u
build=$(cd "${1:?build folder}" && pwd)
. "$(dirname "$0")/lib.sh"

e2e_require Xvfb xdotool
[ -x "$build/tobbel" ] || e2e_fail "no game at $build/tobbel"
[ -f "$build/images_games/logo.bmp" ] || e2e_fail "no pictures in $build/images_games"
e2e_start_xvfb
e2e_private_home

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A folder to run the game from, with its own copy of the pictures.
make_run_folder() {
    mkdir -p "$1/images_games"
    cp "$build"/images_games/*.bmp "$1/images_games/"
}

# start_game NAME FOLDER: runs the game there in the background as $game.
start_game() {
    (cd "$2" && exec "$build/tobbel" </dev/null >"$E2E_WORK/$1.out" 2>"$E2E_WORK/$1.err") &
    game=$!
    E2E_PIDS+=("$game")
}

# "&Esci", then the exit code must be 0.
quit_game() {
    local name=$1 code
    xdotool key alt+f 2>/dev/null
    sleep 0.5
    xdotool key Return 2>/dev/null
    if ! e2e_wait_exit "$game"; then
        fail "$name: the game still runs after File > Esci"
        kill "$game" 2>/dev/null
    fi
    wait "$game"
    code=$?
    [ "$code" -eq 0 ] || fail "$name: exit code $code after File > Esci"
}

# A picture spoilt before the start: the message box (caption "errore", then the background's
# own "Errore") is dismissed, and the game ends with exit code 1 within ten seconds.
damaged_picture_case() {
    local name=$1 spoil=$2 folder="$E2E_WORK/$1" boxes=0 code box
    make_run_folder "$folder"
    local logo="$folder/images_games/logo.bmp"
    case $spoil in
        bits) printf '\377' | dd of="$logo" bs=1 seek=100 conv=notrunc status=none ;;
        fifo) rm "$logo" && mkfifo "$logo" ;;
        zero) rm "$logo" && ln -s /dev/zero "$logo" ;;
    esac
    start_game "$name" "$folder"
    for _ in $(seq 1 100); do
        kill -0 "$game" 2>/dev/null || break
        box=$(xdotool search --name '^errore$' 2>/dev/null | head -n 1)
        if [ -n "$box" ]; then
            boxes=$((boxes + 1))
            xdotool key --window "$box" Return 2>/dev/null
        fi
        sleep 0.1
    done
    e2e_keys_up
    if kill -0 "$game" 2>/dev/null; then
        fail "$name: the game still runs ten seconds after its start"
        kill "$game" 2>/dev/null
    fi
    wait "$game"
    code=$?
    [ "$boxes" -gt 0 ] || grep -q "^errore: Immagine corrotta" "$E2E_WORK/$name.err" ||
        fail "$name: no damaged-picture message"
    [ "$code" -eq 1 ] || fail "$name: exit code $code, not 1"
    echo "done: $name"
}

damaged_picture_case damagedLogo bits
damaged_picture_case logoIsAFifo fifo
damaged_picture_case logoIsALinkToDevZero zero

# A score table that cannot be one: the game starts and plays, and the table stays as it was.
scores="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
mkdir -p "$(dirname "$scores")"

odd_table_case() {
    local name=$1 why=$2
    start_game "$name" "$build"
    if e2e_wait_window "$game"; then
        e2e_wait_output "$game" "$E2E_WORK/$name.err" -F "Tobbel: the high-score file $scores $why" ||
            fail "$name: stderr does not say why the table is not read: $(head -c 300 "$E2E_WORK/$name.err")"
        xdotool key --window "$WINDOW" g
        sleep 0.5
        kill -0 "$game" 2>/dev/null || fail "$name: the game ended after G"
        quit_game "$name"
    else
        fail "$name: no game window: $(head -c 300 "$E2E_WORK/$name.err")"
    fi
    echo "done: $name"
}

mkfifo "$scores"
odd_table_case tableIsAFifo "is not a regular file"
[ -p "$scores" ] || fail "tableIsAFifo: the FIFO was replaced"
rm -f "$scores"

# Five gigabytes that take no room. The game used to read them whole: under a memory limit it
# died of std::bad_alloc before its window. Sanitizers reserve far more address space than
# any such limit allows, so their builds run without it.
printf '00001000 ANNA         Level 2\n' >"$scores"
truncate -s 5G "$scores"
if ldd "$build/tobbel" 2>/dev/null | grep -q 'libasan\|libtsan'; then
    odd_table_case tableIsFiveGigabytes "is larger than 64 KiB"
else
    # A subshell for the limit: its failures come back as its status.
    (
        ulimit -v 3000000 || exit 1
        before=$failures
        odd_table_case tableIsFiveGigabytes "is larger than 64 KiB"
        [ "$failures" -eq "$before" ]
    ) || failures=$((failures + 1))
fi
[ "$(stat -c %s "$scores")" -eq $((5 << 30)) ] || fail "tableIsFiveGigabytes: the table was changed"
rm -f "$scores"

# No data folder at all: HOME and XDG_DATA_HOME unset and an account whose home is none (nobody's
# "/nonexistent"). No scores are kept, that is said once, and nothing goes into the folder the
# game runs from, not even one it could write to. Only root can start the game as that account.
nobody_home=$(getent passwd 65534 | cut -d: -f6)
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && [ -n "$nobody_home" ] && [ ! -e "$nobody_home" ]; then
    folder=$(mktemp -d /tmp/tobbel-nohome-XXXXXX)
    make_run_folder "$folder"
    chmod -R a+rwX "$folder"
    (
        before=$failures
        cd "$folder" || exit 1
        setpriv --reuid=65534 --regid=65534 --clear-groups env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
            "$build/tobbel" </dev/null >"$E2E_WORK/noDataFolder.out" 2>"$E2E_WORK/noDataFolder.err" &
        game=$!
        e2e_wait_window "$game" || { echo "no window: $(head -c 300 "$E2E_WORK/noDataFolder.err")"; exit 1; }
        e2e_wait_output "$game" "$E2E_WORK/noDataFolder.err" -F "the high scores are not kept." ||
            { echo "stderr: $(head -c 300 "$E2E_WORK/noDataFolder.err")"; kill "$game"; exit 1; }
        quit_game noDataFolder
        [ "$failures" -eq "$before" ]
    ) || fail "noDataFolder: the game does not say that no scores are kept"
    [ "$(grep -c 'high scores are not kept' "$E2E_WORK/noDataFolder.err")" -eq 1 ] ||
        fail "noDataFolder: not said exactly once: $(cat "$E2E_WORK/noDataFolder.err")"
    [ ! -e "$folder/Tobbel" ] || fail "noDataFolder: the game wrote into the folder it runs from"
    rm -rf "$folder"
else
    echo "SKIP: noDataFolder: needs root and setpriv to run the game as an account without a home"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: odd pictures end with the message and exit code 1; odd score tables are left alone and said"
