#!/usr/bin/env bash
# The game as a Wayland desktop (sway, headless, 2560 x 1600) treats it: opened at 2x, each
# pixel a 2 x 2 square; F11 fullscreen over the whole output, the game centred at 2x with black
# bars, and F11 again back to the window; tiled by the compositor and floating again; play
# pauses with the PAUSA sign when the desktop takes the keyboard away (another workspace) and P
# resumes; the compositor closing the window ends the program with exit code 0. Without
# --integer-scale, F11 fills the output's height. Then a damaged background: its message boxes
# are windows of the desktop, Enter dismisses them, and the game ends with exit code 1.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway.sh"

e2e_on_fail() {
    [ -f "$E2E_WORK/game.log" ] && echo "game log: $(cat "$E2E_WORK/game.log")" >&2
    e2e_keep_shots "$BUILD/e2e/wayland_desktop"
}

[ -x "$BUILD/tobbel" ] || e2e_fail "no game at $BUILD/tobbel"
E2E_SWAY_OUTPUT=2560x1600
e2e_start_sway
e2e_wl_copy_game "$BUILD"
e2e_wl_start_game SDL_VIDEODRIVER=wayland -- --scale 2 --integer-scale
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }

# The game's window at twice its size: 1600 wide, twice the client area and menu bar high.
at_2x() { e2e_wl_window '^Tobbel' && [ "$WIDTH" -eq 1600 ] && [ "$HEIGHT" -gt 1280 ] && [ $((HEIGHT % 2)) -eq 0 ]; }
e2e_until 20 at_2x || e2e_fail "no game window at 2x (${WIDTH:-?} x ${HEIGHT:-?}): $(cat "$E2E_WORK/game.log")"
WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
MENU=$((WH / 2 - 640))

black_area() {  # shot x y w h: all black
    [ "$(e2e_count "$1" "$2" "$3" "$4" "$5" 'rgb(0,0,0)')" -eq $(($4 * $5)) ]
}

# Pixels of a scaled client rectangle of a shot, every second one taken, that differ from the
# picture: nearest-neighbour scaling keeps each pixel exact.
differs_2x() {  # shot picture client-left client-top x y w h
    convert "$E2E_WORK/$1" -crop "$(($7 * 2))x$(($8 * 2))+$(($3 + $5 * 2))+$(($4 + $6 * 2))" +repage -sample 50% \
        "$E2E_WORK/sampled.png"
    compare -metric AE "$E2E_WORK/sampled.png" "$BUILD/images_games/$2[$7x$8+$5+$6]" null: 2>&1
}
title_2x() {  # shot client-left client-top
    alive
    e2e_wl_shot "$1"
    DIFF=$(differs_2x "$1" logo.bmp "$2" "$3" 0 200 800 300)
    [ "$DIFF" = "0" ]
}
e2e_until 20 title_2x title.png "$WX" $((WY + MENU * 2)) || e2e_fail "the 2x title differs from logo.bmp in $DIFF pixels"

# F11: fullscreen over the output; the content at the largest whole scale that fits (2), centred.
e2e_wl_keys -k F11
full() { e2e_wl_window '^Tobbel' && [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 2560 ] && [ "$HEIGHT" -eq 1600 ]; }
e2e_until 10 full || e2e_fail "F11 did not make the window fullscreen (${WIDTH:-?} x ${HEIGHT:-?} at ${X:-?},${Y:-?})"
# Until the game's own fullscreen picture arrives, sway shows its earlier, smaller one centred in
# the fullscreen place (grey beside it): the title and both black bars are taken from one shot.
bars_2x() {  # shot picture-left picture-top window-left window-top window-width window-height
    local right=$(($6 - ($2 - $4) - 1600)) n
    n=$(CX=0 CY=0 e2e_count "$1" "$4" "$5" $(($2 - $4)) "$7" 'rgb(0,0,0)')
    [ "$n" -eq $((($2 - $4) * $7)) ] || { WHY="the bar left of the game is not black ($n black pixels)"; return 1; }
    n=$(CX=0 CY=0 e2e_count "$1" $(($2 + 1600)) "$5" "$right" "$7" 'rgb(0,0,0)')
    [ "$n" -eq $((right * $7)) ] || { WHY="the bar right of the game is not black ($n black pixels)"; return 1; }
}
centred_2x() {  # shot picture-left picture-top window-left window-top window-width window-height
    title_2x "$1" "$2" $(($3 + MENU * 2)) || { WHY="the title differs from logo.bmp in $DIFF pixels"; return 1; }
    bars_2x "$@"
}
LEFT=$(((2560 - 1600) / 2))
TOP=$(((1600 - WH) / 2))
e2e_until 10 centred_2x full.png "$LEFT" "$TOP" 0 0 2560 1600 || e2e_fail "fullscreen at 2x: $WHY"
e2e_wl_keys -k F11
e2e_until 10 at_2x || e2e_fail "F11 again did not bring the 2x window back (${WIDTH:-?} x ${HEIGHT:-?})"

# Tiled by the compositor, the window takes the whole workspace: the game at the largest whole
# scale that fits, centred; floating again, it comes back at 2x.
e2e_wl swaymsg -q '[app_id="tobbel"] floating disable' || e2e_fail "sway could not tile the window"
tiled() { e2e_wl_window '^Tobbel' && [ "$WIDTH" -gt 2000 ] && [ "$HEIGHT" -gt 1400 ]; }
e2e_until 10 tiled || e2e_fail "the tiled window is ${WIDTH:-?} x ${HEIGHT:-?}"
LEFT=$((X + (WIDTH - 1600) / 2))
TOP=$((Y + (HEIGHT - WH) / 2))
e2e_until 10 centred_2x tiled.png "$LEFT" "$TOP" "$X" "$Y" "$WIDTH" "$HEIGHT" || e2e_fail "tiled at 2x: $WHY"
e2e_wl swaymsg -q '[app_id="tobbel"] floating enable'
e2e_until 10 at_2x || e2e_fail "floating again, the window is ${WIDTH:-?} x ${HEIGHT:-?}, not at 2x"

# Play, then another workspace takes the keyboard: back on the game's, the PAUSA sign; P resumes.
e2e_wl_window '^Tobbel'
WX=$X WY=$Y
CX=$WX CY=$((WY + MENU * 2))
e2e_wl_keys g
playing() {
    alive
    e2e_wl_shot playing.png
    [ "$(differs_2x playing.png sfondopre1.bmp "$CX" "$CY" 0 100 800 300)" -lt 5000 ]
}
e2e_until 20 playing || e2e_fail "level 1 is not on screen"
# The sign, its red frame and white letters, in the middle of the play field (at 2x).
sign_shown() {
    alive
    e2e_wl_shot "$1"
    convert "$E2E_WORK/$1" -crop "1600x1280+$CX+$CY" +repage -sample 50% "$E2E_WORK/client_$1"
    [ "$(CX=0 CY=0 e2e_count "client_$1" 220 272 360 96 'rgb(255,0,0)')" -gt 1000 ] &&
        [ "$(CX=0 CY=0 e2e_count "client_$1" 230 282 340 50 'rgb(255,255,255)')" -gt 300 ]
}
sign_shown before.png && e2e_fail "the game is paused before the focus left"
e2e_wl swaymsg -q workspace 2 || e2e_fail "no second workspace"
e2e_wl swaymsg -q workspace 1
e2e_until 10 sign_shown paused.png || e2e_fail "no PAUSA sign after the keyboard went to another workspace"
e2e_wl_keys p
resumed() { ! sign_shown resumed.png; }
e2e_until 10 resumed || e2e_fail "P did not take the sign away"

# The compositor closes the window (as its close button or a key of the desktop would).
e2e_wl swaymsg -q '[app_id="tobbel"] kill' || e2e_fail "swaymsg kill failed"
e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after the compositor closed its window"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "exit code $CODE after the compositor's close: $(cat "$E2E_WORK/game.log")"

# Without --integer-scale, F11 fills the output: the picture is 1600 rows high, as wide as its
# shape gives (1939 at 80/33), centred between black bars; F11 again gives the 2x window back.
e2e_wl_start_game SDL_VIDEODRIVER=wayland -- --scale 2
e2e_until 20 at_2x || e2e_fail "fill mode: no game window at 2x (${WIDTH:-?} x ${HEIGHT:-?}): $(cat "$E2E_WORK/game.log")"
e2e_wl_keys -k F11
e2e_until 10 full || e2e_fail "fill mode: F11 did not make the window fullscreen (${WIDTH:-?} x ${HEIGHT:-?} at ${X:-?},${Y:-?})"
PW=$(((2 * 800 * 1600 + WH / 2) / WH))
PL=$(((2560 - PW) / 2))
filled() {
    alive
    e2e_wl_shot filled.png
    CX=0 CY=0 black_area filled.png 0 0 "$PL" 1600 && CX=0 CY=0 black_area filled.png $((PL + PW)) 0 $((2560 - PL - PW)) 1600 ||
        { WHY="the bars are not black"; return 1; }
    # The picture's first and last columns are no bar; the menu bar's grey runs along the top row
    # to the picture's right edge, the title's green ground along the bottom row.
    local edge_left edge_right grey green
    edge_left=$(CX=0 CY=0 e2e_count filled.png "$PL" 0 1 1600 'rgb(0,0,0)')
    edge_right=$(CX=0 CY=0 e2e_count filled.png $((PL + PW - 1)) 0 1 1600 'rgb(0,0,0)')
    [ "$edge_left" -lt 800 ] && [ "$edge_right" -lt 800 ] || { WHY="the edge columns are black ($edge_left, $edge_right)"; return 1; }
    grey=$(CX=0 CY=0 e2e_count filled.png $((PL + 400)) 0 $((PW - 400)) 1 'rgb(240,240,240)')
    green=$(CX=0 CY=0 e2e_count filled.png "$PL" 1599 "$PW" 1 'rgb(90,180,60)')
    [ "$grey" -eq $((PW - 400)) ] && [ "$green" -gt $((PW * 9 / 10)) ] ||
        { WHY="top row grey $grey of $((PW - 400)), bottom row green $green of $PW"; return 1; }
}
e2e_until 10 filled || e2e_fail "fill mode: fullscreen is not the filled $PW x 1600 picture: $WHY"
e2e_wl_keys -k F11
e2e_until 10 at_2x || e2e_fail "fill mode: F11 again did not bring the 2x window back (${WIDTH:-?} x ${HEIGHT:-?})"
e2e_wl swaymsg -q '[app_id="tobbel"] kill' || e2e_fail "swaymsg kill failed"
e2e_wait_exit "$GAME_PID" || e2e_fail "fill mode: the game is still running after the compositor closed its window"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "fill mode: exit code $CODE after the compositor's close: $(cat "$E2E_WORK/game.log")"

# A damaged background: G brings the message boxes, each a window of the desktop; Enter
# dismisses them and the game ends with exit code 1.
printf '\377' | dd of="$WL_GAME_DIR/images_games/sfondopre1.bmp" bs=1 seek=4000 conv=notrunc status=none
e2e_wl_start_game SDL_VIDEODRIVER=wayland -- --scale 1
e2e_wl_wait_window "$GAME_PID" || e2e_fail "no game window for the damaged background: $(cat "$E2E_WORK/game.log")"
e2e_wl_keys g
BOXES=0
SEEN=""
END=$((SECONDS + 30))
while kill -0 "$GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$END" ]; do
    if e2e_wl_window '^[Ee]rrore$'; then
        BOX=$(e2e_wl swaymsg -t get_tree -r | jq -r '[.. | objects | select(.app_id? == "tobbel" and .visible == true and ((.name // "") | test("^[Ee]rrore$")))] | first | "\(.id) \(.name)"')
        if [ "${BOX%% *}" != "$SEEN" ]; then
            SEEN=${BOX%% *}
            BOXES=$((BOXES + 1))
            [ "$BOXES" -eq 1 ] && e2e_wl_shot box.png
        fi
        e2e_wl_keys -k Return
    fi
    sleep 0.2
done
kill -0 "$GAME_PID" 2>/dev/null && e2e_fail "the game still runs 30 s after the damaged background"
wait "$GAME_PID"
CODE=$?
[ "$BOXES" -gt 0 ] || e2e_fail "no message box for the damaged background: $(cat "$E2E_WORK/game.log")"
[ "$CODE" -eq 1 ] || e2e_fail "exit code $CODE after the damaged background, not 1"
# A message box that went at once took no compositor down with it.
sleep 0.5
e2e_wl_desktop_alive
echo "PASS: on Wayland 2x, fullscreen and back, tiled and floating, pause on focus loss, closed by the compositor (0), fill mode fullscreen ${PW} x 1600, message boxes ($BOXES) for a damaged picture (1)"
