#!/usr/bin/env bash
# Process-level figures of the real game on its own Xvfb: time from start to the first title
# frame, peak memory (VmHWM), and CPU time over wall time for 10 s on the title screen and for
# 10 s of play with an arrow key held; then the same CPU figures on a 2560 x 1600 screen under
# openbox (when installed) at --scale 1, --scale 2 and --fullscreen.
#
#   bench/process_measures.sh [build folder, default build-release] [start-up runs, default 5]
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-release}" && pwd)
RUNS=${2:-5}
GAME="$BUILD/tobbel"
. "$ROOT/tests/e2e/lib.sh"
fail() { echo "process_measures: $*" >&2; exit 1; }

for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
[ -x "$GAME" ] || fail "no game at $GAME"
e2e_try_xvfb || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
e2e_private_home
export SDL_AUDIODRIVER=dummy
cd "$BUILD" || fail "cannot enter $BUILD"
TICK=$(getconf CLK_TCK)
# The logo's colour at (400, 300) of the client area: the title frame is on screen.
LOGO=$(convert "$BUILD/images_games/logo.bmp[1x1+400+300]" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1)
[ -n "$LOGO" ] || fail "cannot read logo.bmp"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Starts the game and waits for the title frame; STARTUP_MS is the milliseconds it took.
start_game() {
    local t0 window geometry pixel
    t0=$(now_ms)
    "$GAME" >"$E2E_WORK/game.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    pixel=""
    for _ in $(seq 1 400); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$E2E_WORK/game.log")"
        window=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        if [ -n "$window" ]; then
            geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) && eval "$geometry"
            if [ "${WIDTH:-0}" -eq 800 ] && [ "${HEIGHT:-0}" -gt 640 ]; then
                pixel=$(timeout 2 import -window "$window" -crop "1x1+400+$((HEIGHT - 640 + 300))" -depth 8 txt:- 2>/dev/null |
                    sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1)
                if [ "$pixel" = "$LOGO" ]; then
                    WINDOW=$window
                    STARTUP_MS=$(( $(now_ms) - t0 ))
                    return 0
                fi
            fi
        fi
        sleep 0.005
    done
    fail "no title frame within the polls (last pixel '${pixel}', logo '$LOGO', window '${window}' ${WIDTH:-?}x${HEIGHT:-?})"
}

stop_game() {
    kill "$GAME_PID" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
}

echo "== start to the first title frame ($RUNS runs; each poll takes a few ms, so figures are upper bounds)"
times=()
for run in $(seq 1 "$RUNS"); do
    start_game
    ms=$STARTUP_MS
    times+=("$ms")
    hwm=$(hwm_kib "$GAME_PID")
    echo "run $run: ${ms} ms, VmHWM ${hwm} KiB at the title"
    stop_game
    sleep 0.3
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
echo "start-up ms, sorted: $sorted"

echo "== CPU over wall time on the title screen and in play (10 s each)"
start_game
sleep 1
c0=$(cpu_ticks "$GAME_PID"); w0=$(now_ms)
sleep 10
c1=$(cpu_ticks "$GAME_PID"); w1=$(now_ms)
awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t="$TICK" \
    'BEGIN { printf "title: %.2f s CPU in %.2f s wall = %.2f %% of one core\n", c / t, w / 1000, 100 * c / t / (w / 1000) }'

xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$WINDOW" >/dev/null 2>&1
sleep 0.3
xdotool key --window "$WINDOW" g
sleep 0.5
xdotool keydown Right
c0=$(cpu_ticks "$GAME_PID"); w0=$(now_ms)
sleep 10
c1=$(cpu_ticks "$GAME_PID"); w1=$(now_ms)
xdotool keyup Right
awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t="$TICK" \
    'BEGIN { printf "play (Right held): %.2f s CPU in %.2f s wall = %.2f %% of one core\n", c / t, w / 1000, 100 * c / t / (w / 1000) }'
echo "peak memory (VmHWM) after play: $(hwm_kib "$GAME_PID") KiB"
stop_game

# The presentation's cost at scale: CPU over wall time on the title and in play at 1x, 2x and
# fullscreen, each on a screen that holds 2x. Only the changed places are scaled and sent, so
# the figures should stay close to each other.
echo "== CPU at 1x, 2x and fullscreen on a 2560 x 1600 screen (10 s each)"
kill "$E2E_XVFB_PID" 2>/dev/null
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_SCREEN=2560x1600x24 e2e_try_xvfb || fail "the large Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
cpu_share() {  # label seconds
    local c0 w0 c1 w1
    c0=$(cpu_ticks "$GAME_PID"); w0=$(now_ms)
    sleep "$2"
    c1=$(cpu_ticks "$GAME_PID"); w1=$(now_ms)
    awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t="$TICK" -v label="$1" \
        'BEGIN { printf "%s: %.2f s CPU in %.2f s wall = %.2f %% of one core\n", label, c / t, w / 1000, 100 * c / t / (w / 1000) }'
}
for mode in "--scale 1" "--scale 2" "--fullscreen"; do
    rm -rf "$HOME/.config/tobbel"
    # shellcheck disable=SC2086
    "$GAME" $mode >"$E2E_WORK/game.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    WINDOW=""
    for _ in $(seq 1 200); do
        WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window at $mode: $(cat "$E2E_WORK/game.log")"
    sleep 2
    size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
    cpu_share "title at $mode ($size)" 10
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
    sleep 0.3
    xdotool key g
    sleep 0.5
    xdotool keydown Right
    cpu_share "play at $mode (Right held)" 10
    xdotool keyup Right
    stop_game
    sleep 0.3
done
