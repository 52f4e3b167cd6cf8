#!/usr/bin/env bash
# Process-level figures of the real game beside Debian's xjump and beside the floor (a loop that
# only waits 20 ms), measured in one run of interleaved rounds, each figure with its ratio to the
# figure it is judged against. Each program runs on its own Xvfb (1280 x 1024, 24 bits) with a
# fresh HOME; every round takes each figure once, in the same order, so a busy spell of the
# machine falls on all of them alike:
#
#   - start to the first frame (three start-ups of each program a round), and that of the SDL
#     floor (bench/probe/sdl_floor.cpp: SDL's video started as the game starts it, one window
#     filled, nothing of the game);
#   - the SDL floor waiting 20 ms on its X connection beside the floor: what being an SDL
#     program with a window costs a wake-up;
#   - CPU over wall time on the title (xjump: its start screen), wake-ups a second and the CPU of
#     one, against the floor's;
#   - CPU in play, against xjump's: Right held, in the game whose hazards do not hurt
#     (tobbel-harmless, level 1 has no pits), so the little man plays for the whole window;
#   - private written memory (Private_Dirty), PSS and peak RSS (VmHWM) at the title (and the SDL
#     floor's with its window, half-way through its wait), after play
#     and, for the game, after a run through the eight levels (N seven times);
#   - the game's play CPU and its X server's at --scale 2 and --fullscreen against --scale 1, on
#     a 2560 x 1600 screen under openbox (when installed); and on a 1920 x 1080 one, title and
#     play fullscreen against 1x there (the picture fills the screen's height between whole
#     scales, 18/11, where the game fills it).
#
#   bench/process_measures.sh [build folder, default build-release] [rounds, default 4]
# MEASURE_SECONDS (default 10) is the length of each CPU window.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-release}" && pwd)
ROUNDS=${2:-4}
SPAN=${MEASURE_SECONDS:-10}
GAME="$BUILD/tobbel"
HARMLESS="$BUILD/tobbel-harmless"
XJUMP=$(command -v xjump || echo /usr/games/xjump)
PROBE="$BUILD/bench/first_frame"
FLOOR="$BUILD/bench/idle_floor"
SDLFLOOR="$BUILD/bench/sdl_floor"
. "$ROOT/tests/e2e/lib.sh"
fail() { echo "process_measures: $*" >&2; exit 1; }

for tool in Xvfb xdotool xwininfo convert; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
for program in "$GAME" "$HARMLESS" "$PROBE" "$FLOOR" "$SDLFLOOR"; do
    [ -x "$program" ] || fail "no $program (cmake --build $BUILD --target tobbel tobbel_harmless first_frame idle_floor sdl_floor)"
done
[ -x "$XJUMP" ] || fail "xjump is not installed (apt-get install xjump)"
# A program just linked is in pages not yet written to the disk, which smaps counts as the
# process's Private_Dirty while it runs: written out first, they count as xjump's do.
sync "$GAME" "$HARMLESS" 2>/dev/null || sync
e2e_private_home
# The dummy driver: the game opens its audio device as it would, and nothing plays.
export SDL_AUDIODRIVER=dummy
cd "$BUILD" || fail "cannot enter $BUILD"
# The logo's colour at (400, 300) of the client area: the title frame is on screen.
LOGO=$(convert "$BUILD/images_games/logo.bmp[1x1+400+300]" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1)
[ -n "$LOGO" ] || fail "cannot read logo.bmp"

load() { cut -d' ' -f1-3 /proc/loadavg; }

# Starts an Xvfb of the given screen for NAME, the way the e2e tests start theirs; sets
# DISPLAY_<name> and XPID_<name>. Not in a subshell: the server must be in E2E_PIDS, which the
# clean-up at exit ends.
xvfb_for() {
    local name=$1 screen=$2
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$E2E_WORK/display.$name" >"$E2E_WORK/xvfb.$name.log" 2>&1 &
    E2E_PIDS+=("$!")
    printf -v "XPID_$name" '%s' "$!"
    for _ in $(seq 1 100); do
        [ -s "$E2E_WORK/display.$name" ] && break
        sleep 0.1
    done
    [ -s "$E2E_WORK/display.$name" ] || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.$name.log")"
    printf -v "DISPLAY_$name" ':%s' "$(tr -d '[:space:]' <"$E2E_WORK/display.$name")"
}
xvfb_for tobbel 1280x1024x24
xvfb_for xjump 1280x1024x24
# A screen of that size under openbox for the scaled figures.
screen_with_wm() {
    local name=$1 display
    xvfb_for "$name" "$2"
    display=$(eval echo "\$DISPLAY_$name")
    DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 1 100); do
        DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
LARGE=0
if command -v openbox >/dev/null; then
    screen_with_wm large 2560x1600x24
    screen_with_wm fill 1920x1080x24
    LARGE=1
else
    echo "openbox is not installed: the figures at 2x and fullscreen are left out"
fi

now_ns() { date +%s%N; }
# CPU nanoseconds and context switches (voluntary and not) of all the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
# Private_Dirty, Pss and VmHWM in KiB.
memory_kib() {
    local dirty pss hwm
    dirty=$(awk '/^Private_Dirty:/ { print $2 }' "/proc/$1/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup")
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$1/status")
    echo "${dirty:-0} ${pss:-0} ${hwm:-0}"
}
mb() { awk -v k="$1" 'BEGIN { printf "%.2f", k / 1024 }'; }

# Figures are kept as lines "program figure round value" and summed up at the end.
FIGURES="$E2E_WORK/figures"
: >"$FIGURES"
note() { echo "$1 $ROUND $2" >>"$FIGURES"; }

# A fresh HOME for every start: no display settings or scores carried from the one before.
fresh_home() {
    HOME=$(mktemp -d "$E2E_WORK/home.XXXXXX")
    export HOME XDG_DATA_HOME="$HOME/.local/share"
    unset XDG_CONFIG_HOME
}

# Starts a program on its own Xvfb and waits for its first frame (the probe looks every
# millisecond); STARTUP_MS is how long it took, PID and WINDOW are the program's.
start_program() {
    local program=$1 result name=xjump
    fresh_home
    export DISPLAY=$DISPLAY_xjump
    case $program in
    tobbel | harmless)
        # The logo's pixel at (400, 300) of the 640-pixel client area, under the menu bar.
        local exe=$GAME
        [ "$program" = harmless ] && exe=$HARMLESS
        DISPLAY=$DISPLAY_tobbel
        name=Tobbel
        result=$("$PROBE" Tobbel 400 -340 "${LOGO#\#}" "$E2E_WORK/$program.log" -- "$exe")
        ;;
    sdlfloor)
        # SDL's video started as the game starts it, one window filled blue.
        name=sdlfloor
        result=$("$PROBE" sdlfloor 80 30 0000FF "$E2E_WORK/$program.log" -- "$SDLFLOOR")
        ;;
    xjump)
        # The blue box of xjump's title on its start screen.
        result=$("$PROBE" xjump 80 30 0000FF "$E2E_WORK/$program.log" -- "$XJUMP")
        ;;
    esac
    [ -n "$result" ] || fail "no first frame of $program: $(cat "$E2E_WORK/$program.log")"
    read -r PID STARTUP_MS <<<"$result"
    E2E_PIDS+=("$PID")
    WINDOW=$(xdotool search --onlyvisible --name "^$name" 2>/dev/null | head -n 1)
}

stop_program() {
    kill "$PID" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$PID" 2>/dev/null
}

# Over SPAN seconds: CPU % of one core, wake-ups a second, microseconds of CPU per wake-up, and
# the CPU % of the X server XPID.
measure() {
    local xpid=$1 c0 s0 x0 w0 c1 s1 x1 w1
    c0=$(cpu_ns "$PID"); s0=$(switches "$PID"); x0=$(cpu_ns "$xpid"); w0=$(now_ns)
    sleep "$SPAN"
    c1=$(cpu_ns "$PID"); s1=$(switches "$PID"); x1=$(cpu_ns "$xpid"); w1=$(now_ns)
    awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) \
        'BEGIN { printf "%.3f %.1f %.1f %.3f\n", 100 * c / w, s * 1e9 / w, (s > 0 ? c / s / 1000 : 0), 100 * x / w }'
}

# Brings the window forward and types a key to it (g starts the game, space starts xjump).
key_to_window() {
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$WINDOW" >/dev/null 2>&1
    sleep 0.3
    xdotool key --window "$WINDOW" "$1"
}

# The game is still playing: no name form ("Classifica") came up.
still_playing() { ! xdotool search --name '^Classifica' >/dev/null 2>&1; }

startups() {
    local program
    for _ in 1 2; do
        for program in tobbel sdlfloor xjump; do
            start_program "$program"
            note "$program start_ms" "$STARTUP_MS"
            echo "  $program start-up: ${STARTUP_MS} ms (load $(load))"
            stop_program
            sleep 0.2
        done
    done
}

# Title, play and memory of one program; the game's play window is the harmless build's.
title_and_play() {
    local program=$1 cpu wakes cost xcpu dirty pss hwm xpid per polls failed
    start_program "$program"
    note "$program start_ms" "$STARTUP_MS"
    xpid=$(eval echo "\$XPID_$program")
    sleep 1
    read -r cpu wakes cost xcpu < <(measure "$xpid")
    read -r dirty pss hwm < <(memory_kib "$PID")
    echo "  $program title: ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each; Private_Dirty $(mb "$dirty") MB, PSS $(mb "$pss") MB, VmHWM $(mb "$hwm") MB (load $(load))"
    note "$program title_cpu" "$cpu"
    note "$program title_wakeups" "$wakes"
    note "$program title_wakeup_us" "$cost"
    note "$program title_dirty" "$(mb "$dirty")"
    note "$program title_pss" "$(mb "$pss")"
    note "$program title_hwm" "$(mb "$hwm")"
    if [ "$program" = tobbel ] && command -v strace >/dev/null; then
        # What a title wake-up asks of the kernel: the floor's is one poll().
        timeout 4 strace -f -c -p "$PID" -o "$E2E_WORK/syscalls" >/dev/null 2>&1
        local calls
        calls=$(awk -v w="$wakes" '
            $NF == "poll" { poll = $4 } $NF == "recvmsg" { failed = ($5 ~ /^[0-9]+$/ ? $5 : 0) }
            $NF == "total" { total = $4 }
            END { if (total > 0 && w > 0) printf "%.2f %.2f %.2f", total / (4 * w), poll / (4 * w), failed / 4 }' "$E2E_WORK/syscalls")
        if [ -n "$calls" ]; then
            read -r per polls failed <<<"$calls"
            echo "  tobbel title: ${per} system calls a wake-up (${polls} of them poll), ${failed} failed reads of the X connection a second (strace -c, 4 s)"
            note "tobbel title_syscalls" "$per"
            note "tobbel title_failed_reads" "$failed"
        fi
    fi
    if [ "$program" = tobbel ]; then
        stop_program
        start_program harmless
        sleep 1
        key_to_window g
    else
        key_to_window space
    fi
    sleep 0.5
    xdotool keydown Right
    read -r cpu wakes cost xcpu < <(measure "$xpid")
    xdotool keyup Right
    local alive=""
    [ "$program" = tobbel ] && ! still_playing && alive=" -- THE GAME WAS OVER: not play"
    read -r dirty pss hwm < <(memory_kib "$PID")
    echo "  $program play: ${cpu} % of one core, ${wakes} wake-ups/s; X server ${xcpu} %; Private_Dirty $(mb "$dirty") MB, PSS $(mb "$pss") MB, VmHWM $(mb "$hwm") MB after play (load $(load))$alive"
    if [ -z "$alive" ]; then
        note "$program play_cpu" "$cpu"
        note "$program play_x" "$xcpu"
    fi
    note "$program play_dirty" "$(mb "$dirty")"
    note "$program play_pss" "$(mb "$pss")"
    note "$program play_hwm" "$(mb "$hwm")"
    if [ "$program" = tobbel ]; then
        # On through the eight levels: N seven times, each after the level before has started.
        for _ in 1 2 3 4 5 6 7; do
            sleep 2.5
            xdotool key --window "$WINDOW" n
        done
        sleep 2.5
        read -r dirty pss hwm < <(memory_kib "$PID")
        echo "  tobbel after the eight levels: Private_Dirty $(mb "$dirty") MB, PSS $(mb "$pss") MB, VmHWM $(mb "$hwm") MB"
        note "tobbel levels_dirty" "$(mb "$dirty")"
        note "tobbel levels_pss" "$(mb "$pss")"
        note "tobbel levels_hwm" "$(mb "$hwm")"
    fi
    stop_program
    sleep 0.2
}

floor() {
    local cpu wakes cost
    read -r cpu wakes cost < <("$FLOOR" $((SPAN * 50)))
    echo "  floor: ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each (load $(load))"
    note "floor title_cpu" "$cpu"
    note "floor title_wakeups" "$wakes"
    note "floor title_wakeup_us" "$cost"
    # The same wait in an SDL program with its window shown, on its own X connection; its
    # memory half-way through is what any SDL program with one window holds.
    local pid dirty pss hwm out="$E2E_WORK/sdlfloor.out"
    DISPLAY=$DISPLAY_xjump "$SDLFLOOR" $((SPAN * 50)) >"$out" &
    pid=$!
    sleep $((SPAN / 2))
    read -r dirty pss hwm < <(memory_kib "$pid")
    wait "$pid"
    read -r cpu wakes cost <"$out"
    echo "  SDL floor: ${cpu} % of one core, ${wakes} wake-ups/s, ${cost} us each; Private_Dirty $(mb "$dirty") MB, PSS $(mb "$pss") MB, VmHWM $(mb "$hwm") MB (load $(load))"
    note "sdlfloor title_dirty" "$(mb "$dirty")"
    note "sdlfloor title_cpu" "$cpu"
    note "sdlfloor title_wakeup_us" "$cost"
}

# The harmless game at a mode on a large screen (large or fill), its CPU and its X server's in
# play, and on the title too when asked.
scaled() {
    local screen=$1 mode=$2 key=$3 title=${4:-} cpu wakes cost xcpu size xpid
    fresh_home
    export DISPLAY
    DISPLAY=$(eval echo "\$DISPLAY_$screen")
    xpid=$(eval echo "\$XPID_$screen")
    # shellcheck disable=SC2086
    "$HARMLESS" $mode >"$E2E_WORK/game.log" 2>&1 &
    PID=$!
    E2E_PIDS+=("$PID")
    WINDOW=""
    for _ in $(seq 1 200); do
        WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window at $mode: $(cat "$E2E_WORK/game.log")"
    sleep 1.5
    size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
    if [ -n "$title" ]; then
        read -r cpu wakes cost xcpu < <(measure "$xpid")
        echo "  title at $mode on $screen ($size): ${cpu} % of one core, X server ${xcpu} % (load $(load))"
        note "tobbel title_$key" "$cpu"
    fi
    key_to_window g
    sleep 0.5
    xdotool keydown Right
    read -r cpu wakes cost xcpu < <(measure "$xpid")
    xdotool keyup Right
    echo "  play at $mode on $screen ($size): ${cpu} % of one core, X server ${xcpu} % (load $(load))"
    note "tobbel play_$key" "$cpu"
    note "tobbel play_x_$key" "$xcpu"
    stop_program
    sleep 0.2
}

echo "== ${ROUNDS} interleaved rounds, ${SPAN} s windows (load average at the start: $(load); $(nproc) cores)"
for ROUND in $(seq 1 "$ROUNDS"); do
    echo "-- round $ROUND"
    startups
    title_and_play tobbel
    floor
    title_and_play xjump
    if [ "$LARGE" = 1 ]; then
        scaled large "--scale 1" 1x
        scaled large "--scale 2" 2x
        scaled large "--fullscreen" fs
        scaled fill "--scale 1" fill1x title
        scaled fill "--fullscreen" fillfs title
    fi
done
echo "== load average at the end: $(load)"

# Each line: a figure's range over the rounds for the game and for what it is judged against, the
# ratio of the medians with the range of the ratios round by round, and the aim.
echo
echo "== summary (ranges over the rounds; ratio of the medians, in brackets the ratios round by round)"
awk -v rounds="$ROUNDS" '
    { v[$1, $2] = v[$1, $2] " " $4; r[$1, $2, $3] = $4 }
    function sorted(p, f, a,   n, i, j, t) {
        n = split(v[p, f], a, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n
    }
    function range(p, f,   a, n) {
        n = sorted(p, f, a)
        if (n == 0) return "-"
        return a[1] == a[n] ? a[1] : a[1] " to " a[n]
    }
    function median(p, f,   a, n) {
        n = sorted(p, f, a)
        if (n == 0) return ""
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    # Ratio of the medians and the range of the per-round ratios.
    function ratio(p, f, q, g,   m, n, lo, hi, k, x, y, q1) {
        m = median(q, g); n = median(p, f)
        if (m == "" || n == "" || m + 0 <= 0) return "-"
        lo = ""; hi = ""
        for (k = 1; k <= rounds; k++) {
            if (!((p, f, k) in r) || !((q, g, k) in r) || r[q, g, k] + 0 <= 0) continue
            x = r[p, f, k] / r[q, g, k]
            if (lo == "" || x < lo) lo = x
            if (hi == "" || x > hi) hi = x
        }
        q1 = sprintf("%.2f", n / m)
        return lo == "" ? q1 : q1 sprintf(" [%.2f-%.2f]", lo, hi)
    }
    function line(label, p, f, q, g, aim) {
        printf "%-40s %-18s %-18s %-20s %s\n", label, range(p, f), (q == "" ? "" : range(q, g)), (q == "" ? "" : ratio(p, f, q, g)), aim
    }
    END {
        printf "%-40s %-18s %-18s %-20s %s\n", "figure", "tobbel", "against", "ratio", "aim"
        line("CPU on the title, % (floor)", "tobbel", "title_cpu", "floor", "title_cpu", "at most 1.3")
        line("us per title wake-up (floor)", "tobbel", "title_wakeup_us", "floor", "title_wakeup_us", "")
        line("CPU on the title, % (SDL floor)", "tobbel", "title_cpu", "sdlfloor", "title_cpu", "")
        line("SDL floor waiting, CPU % (floor)", "sdlfloor", "title_cpu", "floor", "title_cpu", "")
        line("wake-ups a second, title (floor)", "tobbel", "title_wakeups", "floor", "title_wakeups", "")
        line("system calls a title wake-up", "tobbel", "title_syscalls", "", "", "the floor: 1")
        line("failed X reads a second, title", "tobbel", "title_failed_reads", "", "", "")
        line("CPU in play, % (xjump)", "tobbel", "play_cpu", "xjump", "play_cpu", "at most 0.15")
        line("X server CPU in play, % (xjump)", "tobbel", "play_x", "xjump", "play_x", "")
        line("start to the first frame, ms (xjump)", "tobbel", "start_ms", "xjump", "start_ms", "at most 2")
        line("start to the first frame, ms (SDL floor)", "tobbel", "start_ms", "sdlfloor", "start_ms", "")
        line("SDL floor first frame, ms (xjump)", "sdlfloor", "start_ms", "xjump", "start_ms", "")
        line("Private_Dirty at the title, MB (xjump)", "tobbel", "title_dirty", "xjump", "title_dirty", "at most 6 MB")
        line("Private_Dirty, title, MB (SDL floor)", "tobbel", "title_dirty", "sdlfloor", "title_dirty", "")
        line("PSS at the title, MB (xjump)", "tobbel", "title_pss", "xjump", "title_pss", "")
        line("VmHWM at the title, MB (xjump)", "tobbel", "title_hwm", "xjump", "title_hwm", "")
        line("Private_Dirty after play, MB (xjump)", "tobbel", "play_dirty", "xjump", "play_dirty", "")
        line("PSS after play, MB (xjump)", "tobbel", "play_pss", "xjump", "play_pss", "")
        line("VmHWM after play, MB (xjump)", "tobbel", "play_hwm", "xjump", "play_hwm", "")
        line("Private_Dirty after the 8 levels, MB", "tobbel", "levels_dirty", "", "", "at most 10 MB")
        line("PSS after the 8 levels, MB", "tobbel", "levels_pss", "", "", "")
        line("VmHWM after the 8 levels, MB", "tobbel", "levels_hwm", "", "", "")
        if (("tobbel", "play_1x") in v) {
            line("CPU in play at 2x, % (1x)", "tobbel", "play_2x", "tobbel", "play_1x", "at most 1.1")
            line("CPU in play fullscreen, % (1x)", "tobbel", "play_fs", "tobbel", "play_1x", "")
            line("X server in play at 2x, % (1x)", "tobbel", "play_x_2x", "tobbel", "play_x_1x", "")
            line("X server in play fullscreen, % (1x)", "tobbel", "play_x_fs", "tobbel", "play_x_1x", "")
            line("1920x1080 fullscreen, title CPU (1x)", "tobbel", "title_fillfs", "tobbel", "title_fill1x", "")
            line("1920x1080 fullscreen, play CPU (1x)", "tobbel", "play_fillfs", "tobbel", "play_fill1x", "")
            line("1920x1080 fullscreen, X in play (1x)", "tobbel", "play_x_fillfs", "tobbel", "play_x_fill1x", "")
        }
    }' "$FIGURES"
