# Wine for the Windows tests: one prefix under the Windows build folder, made once per run by
# wine_prefix.sh, quiet, never asking to install Mono or Gecko. Source it with WINE_PREFIX set.
export WINEPREFIX="$WINE_PREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
unset WINELOADERNOEXEC
# Debian keeps the 64-bit loader out of PATH.
if [ -x /usr/lib/wine/wine64 ]; then
    WINE=/usr/lib/wine/wine64
else
    WINE=$(command -v wine64 || command -v wine || true)
fi
[ -n "$WINE" ] || { echo "SKIP: wine64 is not installed" >&2; exit 77; }
WINESERVER=$(command -v wineserver || true)
[ -x /usr/lib/wine/wineserver64 ] && WINESERVER=/usr/lib/wine/wineserver64

# Waits until the prefix's Wine server has ended: the next program then starts its own, with
# its own display.
wine_idle() {
    [ -n "$WINESERVER" ] && "$WINESERVER" -w 2>/dev/null
    return 0
}

# Starts tobbel.exe from the current folder, its standard output into OUT and its standard
# error into ERR (the same file for both is fine), and waits for its window. alive fails the
# test once the game has ended.
wine_start_game() {  # out err
    GAME_LOG=$2
    wine_idle
    if [ "$1" = "$2" ]; then
        "$WINE" ./tobbel.exe >"$1" 2>&1 &
    else
        "$WINE" ./tobbel.exe >"$1" 2>"$2" &
    fi
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    # Wine starts slowly on a busy machine: the window may take a while.
    e2e_until 60 wine_window_up || e2e_fail "no window named Tobbel at 800 x (640 + menu bar) under Wine"
}
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$GAME_LOG")"; }
wine_window_up() { alive; e2e_wait_window "$GAME_PID"; }

# Holds Right on level 1 until the name form "Classifica" shows (the bee ends the three lives),
# at most 90 s; FORM is its window.
wine_walk_to_name_form() {
    xdotool keydown Right
    FORM=""
    local end=$((SECONDS + 90))
    while [ "$SECONDS" -lt "$end" ]; do
        FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
        [ -n "$FORM" ] && break
        alive
        sleep 0.2
    done
    xdotool keyup Right
    [ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 90 s"
}

# Ctrl+Q in the game window (File > Esci): the game must end, with exit code 0; log is shown
# when it does not.
wine_quit_with_ctrl_q() {  # log
    local code=0
    click_game
    xdotool key ctrl+q
    for _ in $(seq 1 20); do e2e_wait_exit "$GAME_PID" && break; done
    kill -0 "$GAME_PID" 2>/dev/null && e2e_fail "the game is still running after Ctrl+Q"
    wait "$GAME_PID" || code=$?
    [ "$code" -eq 0 ] || e2e_fail "exit code $code: $(cat "$1")"
    wine_idle
}

# The keyboard goes to the window that is clicked; the title takes no clicks.
click_game() {
    xdotool mousemove $((CX + 400)) $((CY + 320)) click 1
    sleep 0.3
}
