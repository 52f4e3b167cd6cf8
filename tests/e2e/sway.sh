# The end-to-end tests' Wayland desktop: sway on its headless backend, with no X server at all.
# Source it after lib.sh, then call e2e_start_sway. sway will not run as root: as root, sway,
# the game and the tools that talk to them (grim, wtype, swaymsg, wl-copy) run as an
# unprivileged user, nobody unless E2E_SWAY_USER names another, with a runtime folder of
# their own. A machine where sway cannot start skips the test (exit 77), saying why.

E2E_SWAY_PID=""
E2E_AS=()   # the command prefix that runs a program as the desktop's user
E2E_WL=""   # the desktop user's folder: runtime folder, home, data, the game's copy
E2E_WL_EXTRA=""

e2e_skip() {
    echo "SKIP: $*"
    exit 77
}

e2e_sway_cleanup() {
    [ -n "$E2E_SWAY_PID" ] && kill "$E2E_SWAY_PID" 2>/dev/null
    [ -n "$E2E_WL_EXTRA" ] && rm -rf "$E2E_WL_EXTRA"
    e2e_cleanup
}
trap e2e_sway_cleanup EXIT

# Runs a program as the desktop's user, on the desktop, with nothing of the caller's display.
e2e_wl() {
    "${E2E_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$E2E_WL/home" XDG_DATA_HOME="$E2E_WL/data" \
        XDG_CONFIG_HOME="$E2E_WL/config" XDG_RUNTIME_DIR="$E2E_WL/run" WAYLAND_DISPLAY="${E2E_WAYLAND:-}" \
        SWAYSOCK="${E2E_SWAYSOCK:-}" LANG=C.UTF-8 "$@"
}

# Picks who runs the desktop and the folder they get; sets E2E_AS and E2E_WL.
e2e_sway_user() {
    if [ "$(id -u)" -ne 0 ]; then
        E2E_AS=()
        E2E_WL="$E2E_WORK/wl"
        mkdir -p "$E2E_WL"
        return 0
    fi
    local user=${E2E_SWAY_USER:-nobody}
    getent passwd "$user" >/dev/null || e2e_skip "sway does not run as root, and there is no user '$user' to run it as"
    command -v setpriv >/dev/null || e2e_skip "sway does not run as root, and setpriv is missing to run it as '$user'"
    local uid gid
    uid=$(id -u "$user") gid=$(id -g "$user")
    [ "$uid" -ne 0 ] || e2e_skip "user '$user' is root; sway does not run as root"
    E2E_AS=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    # The user must reach its folder: the scratch folder when its parents let it through,
    # else a folder of its own under /tmp.
    chmod 711 "$E2E_WORK"
    E2E_WL="$E2E_WORK/wl"
    mkdir -p "$E2E_WL"
    chown "$uid:$gid" "$E2E_WL"
    if ! "${E2E_AS[@]}" test -w "$E2E_WL"; then
        E2E_WL_EXTRA=$(mktemp -d /tmp/tobbel-e2e-wl-XXXXXX)
        chmod 711 "$E2E_WL_EXTRA"
        E2E_WL="$E2E_WL_EXTRA/wl"
        mkdir -p "$E2E_WL"
        chown "$uid:$gid" "$E2E_WL"
        "${E2E_AS[@]}" test -w "$E2E_WL" || e2e_skip "user '$user' can reach no folder for its desktop"
    fi
}

# Starts sway headless with an output of E2E_SWAY_OUTPUT (1280x1024 unless set) and waits until
# it answers; sets E2E_WAYLAND and E2E_SWAYSOCK. The game's main window floats, without
# borders, so that it is where its rectangle in sway's tree says; its dialogs get sway's own
# rules (a dialog of a window floats over it).
e2e_start_sway() {
    e2e_require sway swaymsg grim wtype jq convert compare
    e2e_sway_user
    e2e_wl_as_user mkdir -p "$E2E_WL/run" "$E2E_WL/home" "$E2E_WL/data" "$E2E_WL/config"
    chmod 700 "$E2E_WL/run"
    cat >"$E2E_WL/sway.config" <<EOF
output HEADLESS-1 resolution ${E2E_SWAY_OUTPUT:-1280x1024} position 0 0
xwayland disable
default_border none
default_floating_border none
focus_on_window_activation focus
for_window [app_id="tobbel" title="^Tobbel "] floating enable
EOF
    chmod 644 "$E2E_WL/sway.config"
    "${E2E_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$E2E_WL/home" XDG_RUNTIME_DIR="$E2E_WL/run" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$E2E_WL/sway.config" >"$E2E_WORK/sway.log" 2>&1 &
    E2E_SWAY_PID=$!
    local socket="" ipc=""
    for _ in $(seq 1 150); do
        kill -0 "$E2E_SWAY_PID" 2>/dev/null || break
        socket=$(cd "$E2E_WL/run" && ls -1 wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)
        ipc=$(ls -1 "$E2E_WL/run"/sway-ipc.*.sock 2>/dev/null | head -n 1)
        if [ -n "$socket" ] && [ -n "$ipc" ]; then
            E2E_WAYLAND=$socket E2E_SWAYSOCK=$ipc
            if e2e_wl swaymsg -t get_outputs >/dev/null 2>&1; then
                e2e_wl_plug_keyboard
                return 0
            fi
        fi
        sleep 0.1
    done
    e2e_skip "sway could not start here: $(tail -n 5 "$E2E_WORK/sway.log" | tr '\n' ' ')"
}

# The headless desktop has no keyboard until a program makes one, and loses it again when that
# program ends, which takes the focus from the game. A keyboard that stays, as a real one does,
# from a wtype that only waits; each wtype that types comes and goes beside it.
e2e_wl_keyboard_plugged() {
    e2e_wl swaymsg -t get_inputs -r 2>/dev/null | jq -e 'any(.[]; .type == "keyboard")' >/dev/null
}
e2e_wl_plug_keyboard() {
    # wtype itself must be the process remembered: it sleeps on when sway has gone.
    (exec "${E2E_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$E2E_WL/run" \
        WAYLAND_DISPLAY="$E2E_WAYLAND" wtype -s 86400000) >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    e2e_until 10 e2e_wl_keyboard_plugged || e2e_fail "no keyboard on the desktop"
}

# Fails when sway has died: the game's windows must never take the desktop down with them.
e2e_wl_desktop_alive() {
    e2e_wl swaymsg -t get_version >/dev/null 2>&1 && kill -0 "$E2E_SWAY_PID" 2>/dev/null ||
        e2e_fail "sway died: $(tail -n 3 "$E2E_WORK/sway.log" | tr '\n' ' ')"
}

e2e_wl_as_user() { "${E2E_AS[@]}" "$@"; }

# A copy of the game and its pictures that the desktop's user can read and run: the build
# folder may be one only root can enter. Sets WL_GAME_DIR.
e2e_wl_copy_game() {  # build folder
    WL_GAME_DIR="$E2E_WL/game"
    mkdir -p "$WL_GAME_DIR"
    cp "$1/tobbel" "$WL_GAME_DIR/" || e2e_fail "cannot copy the game"
    cp -r "$1/images_games" "$WL_GAME_DIR/" || e2e_fail "cannot copy the pictures"
    chmod -R a+rX "$WL_GAME_DIR"
}

# Starts the game on the desktop from its copy, with the given environment settings and
# arguments (NAME=VALUE... [--] ARGS...); sets GAME_PID. Its output goes to game.log.
e2e_wl_start_game() {
    # When a wtype that typed ends, sway is left with no keyboard in use, and a program that
    # connects then gets the keyboard's modifiers without its keymap, which SDL 2.26 dies of: a
    # new keyboard first, as a desktop always has one.
    e2e_wl_plug_keyboard
    local settings=()
    while [ $# -gt 0 ] && [[ "$1" == *=* ]]; do settings+=("$1"); shift; done
    [ "${1:-}" = "--" ] && shift
    (cd "$WL_GAME_DIR" && exec "${E2E_AS[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$E2E_WL/home" \
        XDG_DATA_HOME="$E2E_WL/data" XDG_CONFIG_HOME="$E2E_WL/config" XDG_RUNTIME_DIR="$E2E_WL/run" \
        WAYLAND_DISPLAY="$E2E_WAYLAND" LANG=C.UTF-8 "${settings[@]}" ./tobbel "$@") >"$E2E_WORK/game.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}

# The rectangle of the first visible window of the game named like the pattern (a jq regular
# expression), from sway's tree: sets X, Y, WIDTH, HEIGHT of its surface; returns 1 when there
# is none.
e2e_wl_window() {  # pattern
    local rect
    rect=$(e2e_wl swaymsg -t get_tree -r 2>/dev/null | jq -r --arg name "$1" '
        [.. | objects | select(.app_id? == "tobbel" and .visible == true and ((.name // "") | test($name)))]
        | first // empty | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"')
    [ -n "$rect" ] || return 1
    read -r X Y WIDTH HEIGHT <<<"$rect"
}

# Waits until the game window is on the desktop at its size (800 wide, taller than the client
# area by the menu bar) and shows pixels; sets X, Y, WIDTH, HEIGHT and CX, CY, where the client
# area starts on the screen.
e2e_wl_wait_window() {  # pid
    local pid=$1
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || return 1
        if e2e_wl_window '^Tobbel' && [ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -gt 640 ]; then
            CX=$X
            CY=$((Y + HEIGHT - 640))
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A screenshot of the whole desktop into the scratch folder.
e2e_wl_shot() {
    e2e_wl grim -t png - >"$E2E_WORK/$1" 2>"$E2E_WORK/grim.log" || e2e_fail "screenshot failed: $(cat "$E2E_WORK/grim.log")"
}

# Keys through the compositor's virtual keyboard: wtype's own arguments.
e2e_wl_keys() {
    e2e_wl wtype "$@" 2>>"$E2E_WORK/wtype.log" || e2e_fail "wtype failed: $(tail -n 3 "$E2E_WORK/wtype.log")"
}
