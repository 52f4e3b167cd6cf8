#!/usr/bin/env bash
# Process-level figures of the real game beside xjump (Debian's package), each on its own Xvfb
# with the same settings, the runs interleaved: time from start to the first frame, peak memory
# (VmHWM) at the title and after play, CPU time over wall time on the title (xjump: its start
# screen) and in play with Right held, wake-ups a second on the title and the CPU time of one;
# then the game's CPU on a 2560 x 1600 screen under openbox (when installed) at --scale 1,
# --scale 2 and --fullscreen, and on a 1920 x 1080 one at 1x beside fullscreen, which fills
# the screen's height between whole scales (18/11).
#
#   bench/process_measures.sh [build folder, default build-release] [start-up runs, default 5]
# MEASURE_SECONDS (default 10) is the length of each CPU window; two windows of each are taken.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-release}" && pwd)
RUNS=${2:-5}
SPAN=${MEASURE_SECONDS:-10}
GAME="$BUILD/tobbel"
XJUMP=$(command -v xjump || echo /usr/games/xjump)
. "$ROOT/tests/e2e/lib.sh"
fail() { echo "process_measures: $*" >&2; exit 1; }

for tool in Xvfb xdotool convert; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
[ -x "$GAME" ] || fail "no game at $GAME"
[ -x "$XJUMP" ] || fail "xjump is not installed (apt-get install xjump)"
e2e_private_home
export SDL_AUDIODRIVER=dummy
cd "$BUILD" || fail "cannot enter $BUILD"
# The logo's colour at (400, 300) of the client area: the title frame is on screen.
LOGO=$(convert "$BUILD/images_games/logo.bmp[1x1+400+300]" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1)
[ -n "$LOGO" ] || fail "cannot read logo.bmp"

# One Xvfb for each program, started the way the e2e tests start theirs; sets DISPLAY_<name>.
# Not in a subshell: the server must be in E2E_PIDS, which the clean-up at exit ends.
xvfb_for() {
    local name=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_WORK/display.$name" >"$E2E_WORK/xvfb.$name.log" 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 1 100); do
        [ -s "$E2E_WORK/display.$name" ] && break
        sleep 0.1
    done
    [ -s "$E2E_WORK/display.$name" ] || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.$name.log")"
    printf -v "DISPLAY_$name" ':%s' "$(tr -d '[:space:]' <"$E2E_WORK/display.$name")"
}
xvfb_for tobbel
xvfb_for xjump

now_ns() { date +%s%N; }
# CPU nanoseconds and context switches (voluntary and not) of all the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

PROBE="$BUILD/bench/first_frame"
[ -x "$PROBE" ] || fail "no probe at $PROBE (cmake --build $BUILD --target first_frame)"

# Starts PROGRAM on its own Xvfb and waits for its first frame (the probe looks every
# millisecond); STARTUP_MS is how long it took, PID and WINDOW are the program's.
start_program() {
    local program=$1 result
    export DISPLAY
    DISPLAY=$(eval echo "\$DISPLAY_$program")
    if [ "$program" = tobbel ]; then
        # The logo's pixel at (400, 300) of the 640-pixel client area, under the menu bar.
        result=$("$PROBE" Tobbel 400 -340 "${LOGO#\#}" "$E2E_WORK/$program.log" -- "$GAME")
    else
        # The blue box of xjump's title on its start screen.
        result=$("$PROBE" xjump 80 30 0000FF "$E2E_WORK/$program.log" -- "$XJUMP")
    fi
    [ -n "$result" ] || fail "no first frame of $program: $(cat "$E2E_WORK/$program.log")"
    read -r PID STARTUP_MS <<<"$result"
    E2E_PIDS+=("$PID")
    local name=xjump
    [ "$program" = tobbel ] && name=Tobbel
    WINDOW=$(xdotool search --onlyvisible --name "^$name" 2>/dev/null | head -n 1)
}

stop_program() {
    kill "$PID" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$PID" 2>/dev/null
}

# CPU % of one core, wake-ups a second and microseconds of CPU per wake-up over SPAN seconds.
measure() {
    local c0 s0 w0 c1 s1 w1
    c0=$(cpu_ns "$PID"); s0=$(switches "$PID"); w0=$(now_ns)
    sleep "$SPAN"
    c1=$(cpu_ns "$PID"); s1=$(switches "$PID"); w1=$(now_ns)
    awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v w=$((w1 - w0)) \
        'BEGIN { printf "%.3f %.1f %.1f\n", 100 * c / w, s * 1e9 / w, (s > 0 ? c / s / 1000 : 0) }'
}

# Figures are kept as lines "program figure value" and printed side by side at the end.
FIGURES="$E2E_WORK/figures"
: >"$FIGURES"
note() { echo "$*" >>"$FIGURES"; }

echo "== start to the first frame ($RUNS runs each, interleaved; the probe looks every millisecond)"
for run in $(seq 1 "$RUNS"); do
    for program in tobbel xjump; do
        start_program "$program"
        hwm=$(hwm_kib "$PID")
        echo "$program run $run: ${STARTUP_MS} ms, VmHWM ${hwm} KiB at the title"
        note "$program start_ms $STARTUP_MS"
        note "$program title_hwm $hwm"
        stop_program
        sleep 0.3
    done
done

echo "== title and play with Right held (${SPAN} s windows, two runs each, interleaved)"
for run in 1 2; do
    for program in tobbel xjump; do
        start_program "$program"
        sleep 1
        read -r cpu wakes cost < <(measure)
        echo "$program run $run title: ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each"
        note "$program title_cpu $cpu"
        note "$program title_wakeups $wakes"
        note "$program title_wakeup_us $cost"
        xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$WINDOW" >/dev/null 2>&1
        sleep 0.3
        if [ "$program" = tobbel ]; then xdotool key --window "$WINDOW" g; else xdotool key --window "$WINDOW" space; fi
        sleep 0.5
        xdotool keydown Right
        read -r cpu wakes cost < <(measure)
        xdotool keyup Right
        hwm=$(hwm_kib "$PID")
        echo "$program run $run play: ${cpu} % of one core, ${wakes} wake-ups/s; VmHWM ${hwm} KiB after play"
        note "$program play_cpu $cpu"
        note "$program play_hwm $hwm"
        stop_program
    done
done

FLOOR="$BUILD/bench/idle_floor"
if [ -x "$FLOOR" ]; then
    read -r cpu wakes cost < <("$FLOOR")
    echo "== the floor: a loop that only waits 20 ms in poll(), 500 times"
    echo "idle loop: ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each"
fi

echo "== summary (ranges over the runs; ratio = tobbel / xjump, of the medians)"
awk '
    { v[$1, $2] = v[$1, $2] " " $3 }
    function range(p, f,   n, a, i, lo, hi) {
        n = split(v[p, f], a, " "); lo = a[1]; hi = a[1]
        for (i = 2; i <= n; i++) { if (a[i] + 0 < lo + 0) lo = a[i]; if (a[i] + 0 > hi + 0) hi = a[i] }
        return lo == hi ? lo : lo " to " hi
    }
    function median(p, f,   n, a, i, j, t) {
        n = split(v[p, f], a, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        split("title_cpu play_cpu title_wakeups title_wakeup_us title_hwm play_hwm start_ms", order, " ")
        name["title_cpu"] = "CPU on the title, % of one core"
        name["play_cpu"] = "CPU in play (Right held), %"
        name["title_wakeups"] = "wake-ups a second, title"
        name["title_wakeup_us"] = "CPU of one title wake-up, us"
        name["title_hwm"] = "peak memory at the title, KiB"
        name["play_hwm"] = "peak memory after play, KiB"
        name["start_ms"] = "start to the first frame, ms"
        printf "%-34s %-22s %-22s %s\n", "figure", "tobbel", "xjump", "ratio"
        for (i = 1; i <= 7; i++) {
            f = order[i]; x = median("xjump", f)
            ratio = x + 0 > 0 ? sprintf("%.2f", median("tobbel", f) / x) : "-"
            printf "%-34s %-22s %-22s %s\n", name[f], range("tobbel", f), range("xjump", f), ratio
        }
    }' "$FIGURES"

# The presentation's cost at scale: only the changed places are scaled and sent, so the figures
# should stay close to each other.
echo "== the game at 1x, 2x and fullscreen on a 2560 x 1600 screen (${SPAN} s windows)"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$E2E_WORK/display.large" >"$E2E_WORK/xvfb.large.log" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq 1 100); do [ -s "$E2E_WORK/display.large" ] && break; sleep 0.1; done
[ -s "$E2E_WORK/display.large" ] || fail "the large Xvfb did not start: $(cat "$E2E_WORK/xvfb.large.log")"
export DISPLAY
DISPLAY=":$(tr -d '[:space:]' <"$E2E_WORK/display.large")"
if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
for mode in "--scale 1" "--scale 2" "--fullscreen"; do
    rm -rf "$HOME/.config/tobbel"
    # shellcheck disable=SC2086
    "$GAME" $mode >"$E2E_WORK/game.log" 2>&1 &
    PID=$!
    E2E_PIDS+=("$PID")
    WINDOW=""
    for _ in $(seq 1 200); do
        WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window at $mode: $(cat "$E2E_WORK/game.log")"
    sleep 2
    size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
    read -r cpu wakes cost < <(measure)
    echo "title at $mode ($size): ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each"
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
    sleep 0.3
    xdotool key g
    sleep 0.5
    xdotool keydown Right
    read -r cpu wakes cost < <(measure)
    xdotool keyup Right
    echo "play at $mode (Right held): ${cpu} % of one core, ${wakes} wake-ups/s"
    stop_program
    sleep 0.3
done

# Fullscreen on 1920 x 1080 fills the height at 18/11: the changed places are filtered down
# from 2x, more work a pixel than a whole scale. Title and play there beside 1x in the same
# run, interleaved, two windows of each; the ratio is of the medians.
measure_fill_1080() {
    local display run mode tag cpu wakes cost size
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$E2E_WORK/display.fill" >"$E2E_WORK/xvfb.fill.log" 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 1 100); do [ -s "$E2E_WORK/display.fill" ] && break; sleep 0.1; done
    [ -s "$E2E_WORK/display.fill" ] || fail "the 1920 x 1080 Xvfb did not start: $(cat "$E2E_WORK/xvfb.fill.log")"
    display=":$(tr -d '[:space:]' <"$E2E_WORK/display.fill")"
    export DISPLAY=$display
    if command -v openbox >/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        E2E_PIDS+=("$!")
        for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
    fi
    echo "== the game at 1x and fullscreen (filled, 1309 x 1080) on a 1920 x 1080 screen (${SPAN} s windows, two runs each)"
    : >"$E2E_WORK/fill.figures"
    for run in 1 2; do
        for mode in "--scale 1" "--fullscreen"; do
            tag=1x
            [ "$mode" = --fullscreen ] && tag=fullscreen
            rm -rf "$HOME/.config/tobbel"
            # shellcheck disable=SC2086
            "$GAME" $mode >"$E2E_WORK/game.fill.log" 2>&1 &
            PID=$!
            E2E_PIDS+=("$PID")
            WINDOW=""
            for _ in $(seq 1 200); do
                WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
                [ -n "$WINDOW" ] && break
                sleep 0.1
            done
            [ -n "$WINDOW" ] || fail "no window at $mode: $(cat "$E2E_WORK/game.fill.log")"
            sleep 2
            size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
            read -r cpu wakes cost < <(measure)
            echo "run $run title at $mode ($size): ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each"
            echo "$tag title $cpu" >>"$E2E_WORK/fill.figures"
            xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
            sleep 0.3
            xdotool key g
            sleep 0.5
            xdotool keydown Right
            read -r cpu wakes cost < <(measure)
            xdotool keyup Right
            echo "run $run play at $mode (Right held): ${cpu} % of one core, ${wakes} wake-ups/s"
            echo "$tag play $cpu" >>"$E2E_WORK/fill.figures"
            stop_program
            sleep 0.3
        done
    done
    awk '
        { v[$1 " " $2, ++n[$1 " " $2]] = $3 }
        function median(k) { return n[k] == 1 ? v[k, 1] : (v[k, 1] + v[k, 2]) / 2 }
        END {
            for (i = 1; i <= 2; i++) {
                what = i == 1 ? "title" : "play"
                one = median("1x " what); full = median("fullscreen " what)
                printf "%s: 1x %.3f %%, fullscreen %.3f %% of one core (medians); fullscreen / 1x %.2f\n", what, one, full, (one > 0 ? full / one : 0)
            }
        }' "$E2E_WORK/fill.figures"
}
measure_fill_1080
