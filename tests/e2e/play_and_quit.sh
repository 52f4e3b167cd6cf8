# Shared by the tests that play a real game with an audio device and end it the ways a player
# does. Source it after lib.sh, with Xvfb and openbox running and the current folder the build.
#   pq_start [ENV=VALUE...]  the game, with its window found and active (GAME_PID, WINDOW, CX, CY)
#   pq_play_both_sounds      G, a coin (Left for 1.6 s), then a life lost to the bee
#   pq_quit WAY              ctrl_q, esci_keys, esci_mouse, wm_close, alt_f4, sigterm, sigint
#   pq_expect_clean_exit WAY exit status 0 and nothing on stderr but lines matching the
#                            extended regular expression PQ_EXPECTED_STDERR, when set
# GAME must name the executable; the images come from the build folder.

PQ_LOG="$E2E_WORK/pq_game.log"

pq_alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$PQ_LOG")"; }

pq_start() {
    env "$@" "$GAME" >"$PQ_LOG" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel: $(cat "$PQ_LOG")"
    sleep 0.5
    e2e_wait_window "$GAME_PID" || e2e_fail "no window named Tobbel: $(cat "$PQ_LOG")"
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    xdotool mousemove $((CX + 400)) $((CY + 600))
}

# Pixels of a client rectangle of a screenshot that differ from the same place of a picture.
pq_differs() {  # shot picture x y w h
    compare -metric AE "$E2E_WORK/$1[$5x$6+$((CX + $3))+$((CY + $4))]" \
        "$BUILD/images_games/$2[$5x$6+$3+$4]" null: 2>&1
}

pq_level_shown() {
    pq_alive
    e2e_shot pq_level.png
    [ -n "$(e2e_player_x pq_level.png)" ]
}

pq_replay_shown() {
    pq_alive
    e2e_shot pq_replay.png
    [ "$(pq_differs pq_replay.png replay.bmp 0 40 800 500)" = "0" ]
}

pq_play_both_sounds() {
    xdotool key g
    e2e_until 20 pq_level_shown || e2e_fail "level 1 is not on screen"
    # The coin to the left of the start: its sound.
    xdotool keydown Left
    sleep 1.6
    xdotool keyup Left
    # Into the bee: the lost life's sound, and the replay picture.
    xdotool keydown Right
    local seen=1
    e2e_until 30 pq_replay_shown || seen=0
    xdotool keyup Right
    [ "$seen" -eq 1 ] || e2e_fail "no life was lost to the bee"
    # Play again, after the interlude.
    e2e_until 20 pq_level_shown || e2e_fail "level 1 did not come back after the lost life"
}

# Opens File by a click on its caption and chooses Esci by a click on it: the bar is the strip
# above the client area, File its first caption, Esci the first item below it.
pq_esci_by_mouse() {
    xdotool mousemove $((CX + 15)) $((CY - 10)) click 1
    pulldown_open() {
        pq_alive
        e2e_shot pq_menu.png
        [ "$(e2e_count pq_menu.png 4 4 60 12 'rgb(240,240,240)')" -gt 200 ]
    }
    e2e_until 10 pulldown_open || e2e_fail "a click on File opened no pull-down"
    xdotool mousemove $((CX + 25)) $((CY + 10)) click 1
}

pq_quit() {
    case "$1" in
        ctrl_q) xdotool key ctrl+q ;;
        esci_keys) xdotool key alt+f e ;;
        esci_mouse) pq_esci_by_mouse ;;
        wm_close) wmctrl -ic "$WINDOW" || e2e_fail "wmctrl could not ask for the close" ;;
        alt_f4) xdotool key alt+F4 ;;
        sigterm) kill -TERM "$GAME_PID" ;;
        sigint) kill -INT "$GAME_PID" ;;
        *) e2e_fail "no way to quit named $1" ;;
    esac
}

pq_expect_clean_exit() {
    e2e_wait_exit "$GAME_PID" || { sleep 5; e2e_wait_exit "$GAME_PID"; } || e2e_fail "the game is still running after $1"
    wait "$GAME_PID"
    local code=$?
    e2e_keys_up
    [ "$code" -eq 0 ] || e2e_fail "exit status $code after $1: $(cat "$PQ_LOG")"
    local unexpected
    unexpected=$(grep -Ev "${PQ_EXPECTED_STDERR:-^\$}" "$PQ_LOG")
    [ -z "$unexpected" ] || e2e_fail "stderr after $1 holds more than the expected lines: $unexpected"
}
