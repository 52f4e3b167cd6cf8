#!/usr/bin/env bash
# On the title screen nothing comes from the X server, and the game's event wait does not read
# its connection: over four seconds, strace sees no failed read (EAGAIN) of the connection
# other than the ones the flush after a presented frame makes, and at most one of SDL's own
# pumps every few seconds. Skipped without strace or when it cannot attach or show stacks.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit 77; }
e2e_require Xvfb xdotool
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_private_home
export SDL_AUDIODRIVER=dummy
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel at its size: $(cat "$E2E_WORK/game.log")"

TRACE="$E2E_WORK/trace"
timeout 4 strace -f -k -e trace=recvmsg -p "$GAME_PID" -o "$TRACE" 2>"$E2E_WORK/strace.log"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended under strace: $(cat "$E2E_WORK/game.log")"
if [ ! -s "$TRACE" ]; then
    echo "SKIP: strace could not attach or saw nothing: $(head -n 3 "$E2E_WORK/strace.log")"
    exit 77
fi
if ! grep -q '^ > ' "$TRACE"; then
    echo "SKIP: this strace shows no stacks (-k)"
    exit 77
fi

# Each failed read with the stack it came from; those made by the present's flush are left out.
IDLE=$(awk '
    function done() { if (failed && !present) n++ }
    /^[0-9]+ +recvmsg/ { done(); failed = /EAGAIN/; present = 0; next }
    /^ > / && /PutX11Rects/ { present = 1 }
    END { done(); print n + 0 }' "$TRACE")
ALL=$(grep -c 'recvmsg.*EAGAIN' "$TRACE")
echo "failed reads of the X connection in 4 s on the title: $ALL, $IDLE of them not from presenting"
[ "$IDLE" -le 1 ] || e2e_fail "the wait read the X connection $IDLE times with nothing to read"
