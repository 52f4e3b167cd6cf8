# Shared pieces of the end-to-end tests: a private X server and a scratch folder.
# Source it, then call e2e_start_xvfb; e2e_cleanup runs at exit.

E2E_WORK=$(mktemp -d -t tobbel-e2e-XXXXXX)
E2E_XVFB_PID=""
E2E_PIDS=()

e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# A script may define e2e_on_fail to show or keep what explains a failure.
# e2e_keep_shots FOLDER: copies the screenshots taken so far to FOLDER, for a failure.
e2e_keep_shots() {
    ls "$E2E_WORK"/*.png >/dev/null 2>&1 || return 0
    mkdir -p "$1" && cp "$E2E_WORK"/*.png "$1/" 2>/dev/null
    echo "screenshots kept in $1/" >&2
}

e2e_fail() {
    echo "FAIL: $*" >&2
    declare -F e2e_on_fail >/dev/null && e2e_on_fail
    exit 1
}

# Fails unless every named program is installed.
e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
}

# Starts Xvfb on a display number nobody uses and exports DISPLAY; returns 1 if it cannot.
# The server picks the number itself, so tests started side by side never share one. The
# screen is E2E_SCREEN (width x height x depth), 1280x1024x24 unless set. -noreset: by default
# the server resets each time its last client leaves, and hangs up on a game that is connecting
# just then (a test's xdotool leaving as the game starts).
e2e_try_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$E2E_WORK/display" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$E2E_WORK/display" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
        export DISPLAY=":$(tr -d '[:space:]' <"$E2E_WORK/display")"
        return 0
    fi
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
    return 1
}

e2e_start_xvfb() {
    e2e_try_xvfb || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
}

# xdotool dies of an X error when the window it sends a key to closes between the press and the
# release, and the server keeps that key down: it repeats into the next game's window. Releases
# the keys the tests press, so the next game starts with none held.
e2e_keys_up() {
    xdotool keyup Return keyup Escape keyup space 2>/dev/null || true
}

# Private home and data folders, so no test touches the real player's scores.
e2e_private_home() {
    mkdir -p "$E2E_WORK/home" "$E2E_WORK/data"
    export HOME="$E2E_WORK/home" XDG_DATA_HOME="$E2E_WORK/data"
    unset TOBBEL_DISPLAY
}

# e2e_until SECONDS COMMAND...: runs the command every fifth of a second until it succeeds;
# returns 1 when it never did. What a test sees on screen comes when the game gets to it, and a
# busy machine gets there later: wait for it, never for a fixed time.
e2e_until() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

# Under a window manager that puts a frame around the window, xdotool reports the position
# shifted by the frame; xwininfo gives where the window really is. Sets X and Y.
e2e_absolute_position() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 0
    [[ "$info" =~ Absolute\ upper-left\ X:\ +(-?[0-9]+) ]] && X=${BASH_REMATCH[1]}
    [[ "$info" =~ Absolute\ upper-left\ Y:\ +(-?[0-9]+) ]] && Y=${BASH_REMATCH[1]}
    return 0
}

# Waits until a visible window whose name starts with "Tobbel" is shown at its final size
# (800 wide, taller than the 640-pixel client area by the menu bar); then sets WINDOW, X, Y,
# WIDTH, HEIGHT and CX, CY: where the client area starts on the screen. The id is looked up again each time: the window may be replaced while it
# is being set up.
# WINDOW: the game's visible top-level window, found afresh; false when there is none.
e2e_game_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# AX, AY, AW, AH: where the display window WINDOW is on the screen and its size.
e2e_place() {
    local info
    info=$(xwininfo -id "$WINDOW" 2>/dev/null) || return 1
    AX=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    AY=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    AW=$(awk '/Width:/ {print $NF}' <<<"$info")
    AH=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# Whether the game's window is WIDTH x HEIGHT now (AX, AY, AW, AH set as e2e_place does).
e2e_sized() {  # width height
    e2e_game_window && e2e_place && [ "$AW" -eq "$1" ] && [ "$AH" -eq "$2" ]
}

e2e_wait_window() {
    local pid=$1 geometry
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || return 1
        WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
        if [ -n "$WINDOW" ] && geometry=$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null); then
            eval "$geometry"
            if [ "${WIDTH:-0}" -eq 800 ] && [ "${HEIGHT:-0}" -gt 640 ]; then
                e2e_absolute_position "$WINDOW"
                CX=$X
                CY=$((Y + HEIGHT - 640))
                return 0
            fi
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to five seconds for a process to end; returns 1 if it is still running.
e2e_wait_exit() {
    local pid=$1
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

# Waits up to twenty seconds until FILE, written by the running process PID, holds a line that
# grep finds with the remaining arguments.
e2e_wait_output() {
    local pid=$1 file=$2
    shift 2
    for _ in $(seq 1 200); do
        grep -q "$@" "$file" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -q "$@" "$file" 2>/dev/null
}

# A screenshot of the whole screen into the scratch folder.
e2e_shot() {
    import -window root "$E2E_WORK/$1" 2>/dev/null || e2e_fail "screenshot failed"
}

# Number of pixels of one colour in a rectangle of a screenshot, the rectangle given relative
# to the client origin CX, CY (0, 0 when unset). Text is smoothed, so its pixels count when
# they are near the colour.
# Pixels of the colour (within a fifth) in an area, offset by CX, CY. The matching pixels are
# made transparent and counted through the alpha channel: painting them white and the others
# black counted every pixel as black when the colour was black.
e2e_count() {  # file x y w h colour
    convert "$E2E_WORK/$1" -crop "$4x$5+$((${CX:-0} + $2))+$((${CY:-0} + $3))" +repage -alpha set -fuzz 20% \
        -transparent "$6" -alpha extract -negate -format '%[fx:round(mean*w*h)]' info:
}

# Starts openbox on the X server and waits until it manages windows; the tests that need a real
# window manager (focus, the close button, Alt+F4) call it after e2e_start_xvfb.
e2e_start_openbox() {
    openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_until 10 wmctrl -m >/dev/null 2>&1 || e2e_fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
}

# The left edge, in client coordinates, of the little man's blue trousers in a screenshot (his
# colour alone in the lower part of level 1); empty when he is not there.
e2e_player_x() {  # file
    local box
    box=$(convert "$E2E_WORK/$1" -crop "800x200+${CX:-0}+$((${CY:-0} + 440))" +repage -fuzz 2% \
        -fill black +opaque '#3C46AA' -fill white -opaque '#3C46AA' -format '%@' info: 2>/dev/null)
    [[ "$box" =~ ^[0-9]+x[0-9]+\+([0-9]+)\+[0-9]+$ ]] && [ "${box%%x*}" -gt 4 ] && echo "${BASH_REMATCH[1]}"
}

# Ends a game that is still running as a logout or `timeout` does (SIGTERM: a close of its main
# window) and fails unless it ends within ten seconds with exit status 0.
e2e_end_game() {  # pid [log file]
    local pid=$1 log=${2:-} code
    kill -0 "$pid" 2>/dev/null || e2e_fail "the game had ended before it was closed${log:+: $(cat "$log")}"
    kill -TERM "$pid"
    e2e_wait_exit "$pid" || e2e_wait_exit "$pid" || e2e_fail "the game still runs ten seconds after SIGTERM"
    wait "$pid"
    code=$?
    [ "$code" -eq 0 ] || e2e_fail "the game ended with $code after SIGTERM${log:+: $(cat "$log")}"
}
