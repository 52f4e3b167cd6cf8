# Shared pieces of the end-to-end tests: a private X server and a scratch folder.
# Source it, then call e2e_start_xvfb; e2e_cleanup runs at exit.

E2E_WORK=$(mktemp -d /tmp/tobbel-e2e-XXXXXX)
E2E_XVFB_PID=""
E2E_PIDS=()

e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a display number nobody uses and exports DISPLAY.
e2e_start_xvfb() {
    local n number=""
    for n in $(seq 140 240); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            number=$n
            break
        fi
    done
    [ -n "$number" ] || e2e_fail "no free display number"
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    export DISPLAY=":$number"
    for _ in $(seq 1 100); do
        xdotool getmouselocation >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    e2e_fail "Xvfb did not start"
}

# Private home and data folders, so no test touches the real player's scores.
e2e_private_home() {
    mkdir -p "$E2E_WORK/home" "$E2E_WORK/data"
    export HOME="$E2E_WORK/home" XDG_DATA_HOME="$E2E_WORK/data"
    unset TOBBEL_DISPLAY
}

# Waits until a visible window whose name starts with "Tobbel" is shown at its final size
# (800 wide, taller than the 640-pixel client area by the menu bar); then sets WINDOW, X, Y,
# WIDTH and HEIGHT. The id is looked up again each time: the window may be replaced while it
# is being set up.
e2e_wait_window() {
    local pid=$1 geometry
    for _ in $(seq 1 150); do
        kill -0 "$pid" 2>/dev/null || return 1
        WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        if [ -n "$WINDOW" ] && geometry=$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null); then
            eval "$geometry"
            [ "${WIDTH:-0}" -eq 800 ] && [ "${HEIGHT:-0}" -gt 640 ] && return 0
        fi
        sleep 0.1
    done
    return 1
}
