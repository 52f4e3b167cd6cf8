#!/usr/bin/env bash
# On the title screen nothing comes from the X server, and the game reads its connection only
# when there is something to read: over four seconds, strace sees failed reads (EAGAIN) of the
# connection in at most two wake-ups (reads with no poll between them are one), those of
# SDL's own pump every few seconds, where Xlib also looks for the answers to the requests sent
# since; neither the wait nor the flush after a presented frame reads it. Skipped without
# strace or when it cannot attach.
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
timeout 4 strace -f -k -e trace=recvmsg,poll -p "$GAME_PID" -o "$TRACE" 2>"$E2E_WORK/strace.log"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended under strace: $(cat "$E2E_WORK/game.log")"
if [ ! -s "$TRACE" ]; then
    echo "SKIP: strace could not attach or saw nothing: $(head -n 3 "$E2E_WORK/strace.log")"
    exit 77
fi

# The wake-ups with a failed read (reads with no poll between them are one wake-up).
WAKES=$(awk '
    /^[0-9]+ +poll\(/ { inWake[$1] = 0; next }
    /^[0-9]+ +recvmsg/ && /EAGAIN/ && !inWake[$1] { w++; inWake[$1] = 1 }
    END { print w + 0 }' "$TRACE")
ALL=$(grep -c 'recvmsg.*EAGAIN' "$TRACE")
echo "failed reads of the X connection in 4 s on the title: $ALL, in $WAKES wake-ups"
if [ "$WAKES" -gt 2 ]; then
    grep -A 14 'recvmsg.*EAGAIN' "$TRACE" | head -n 120
    e2e_fail "the game read the X connection with nothing to read in $WAKES wake-ups"
fi
