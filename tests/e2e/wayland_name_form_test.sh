#!/usr/bin/env bash
# A whole game lost on level 1 on a Wayland desktop (sway, headless, SDL_VIDEODRIVER=wayland):
# the player walks right into the bee until the lives are gone, the name form "Classifica"
# opens as a second window over the game, a name typed with wtype (its "è" through the
# compositor's text input) and a text pasted from the desktop's clipboard (wl-copy) go into
# its box by the box's rules, Ctrl+A Ctrl+C gives the box back to the clipboard, Enter stores
# the line in the high-score file, a key brings back the title and Ctrl+Q ends with code 0.
# Arguments: build folder, source folder.
set -u
# Bytes as bytes: the score file is Latin-1.
export LC_ALL=C

BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway.sh"

e2e_on_fail() {
    [ -f "$E2E_WORK/game.log" ] && echo "game log: $(cat "$E2E_WORK/game.log")" >&2
    e2e_keep_shots "$BUILD/e2e/wayland_name_form"
}

[ -x "$BUILD/tobbel" ] || e2e_fail "no game at $BUILD/tobbel"
e2e_require wl-copy wl-paste
e2e_start_sway
e2e_wl_copy_game "$BUILD"
SCORES="$E2E_WL/data/Tobbel/Score/Classifica.txt"
e2e_wl_start_game SDL_VIDEODRIVER=wayland
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early: $(cat "$E2E_WORK/game.log")"; }
e2e_wl_wait_window "$GAME_PID" || e2e_fail "no window of the game on the desktop: $(cat "$E2E_WORK/game.log")"
GX=$X GY=$Y GW=$WIDTH GH=$HEIGHT

# Pixels of a client rectangle of a screenshot that differ from the same place of a picture.
differs() {  # shot picture x y w h
    compare -metric AE "$E2E_WORK/$1[$5x$6+$((CX + $3))+$((CY + $4))]" \
        "$BUILD/images_games/$2[$5x$6+$3+$4]" null: 2>&1
}
title_shown() { alive; e2e_wl_shot title.png; [ "$(differs title.png logo.bmp 0 200 800 300)" = "0" ]; }
e2e_until 20 title_shown || e2e_fail "no title screen"

e2e_wl_keys g
level_shown() { alive; e2e_wl_shot playing.png; [ "$(differs playing.png sfondopre1.bmp 0 100 800 300)" -lt 5000 ]; }
e2e_until 20 level_shown || e2e_fail "level 1 is not on screen"

# Right held, a second and a half at a time, walks the player into the bee again and again.
form_open() { e2e_wl_window '^Classifica$'; }
END=$((SECONDS + 90))
until form_open; do
    [ "$SECONDS" -lt "$END" ] || e2e_fail "no name form after walking into the bee for 90 s"
    alive
    e2e_wl_keys -P Right -s 1500 -p Right
done
FX=$X FY=$Y FW=$WIDTH FH=$HEIGHT
[ "$FW" -le 250 ] && [ "$FW" -ge 200 ] || e2e_fail "form width $FW"
[ "$FH" -le 150 ] && [ "$FH" -ge 90 ] || e2e_fail "form height $FH"
# Over the game window, and the game-over picture around it.
[ "$FX" -gt "$GX" ] && [ $((FX + FW)) -lt $((GX + GW)) ] && [ "$FY" -gt "$GY" ] && [ $((FY + FH)) -lt $((GY + GH)) ] ||
    e2e_fail "the form ($FX,$FY ${FW}x$FH) is not over the game ($GX,$GY ${GW}x$GH)"
FLOATING=$(e2e_wl swaymsg -t get_tree -r | jq -r '[.. | objects | select(.name? == "Classifica")] | first | .type')
[ "$FLOATING" = "floating_con" ] || e2e_fail "the form is tiled beside the game ($FLOATING), not over it"
around_form() { alive; e2e_wl_shot form.png; [ "$(differs form.png gameover.bmp 0 30 800 150)" = "0" ]; }
e2e_until 10 around_form || e2e_fail "no game-over picture around the form"
[ ! -e "$SCORES" ] || e2e_fail "a result was stored before the name was given"

# A text copied on the desktop, then the name typed at once (the form has the keyboard), then
# the paste: capitals, and no euro sign, which the score file has no byte for. (SDL 2 offers
# the clipboard with the serial of the last key that gave text: a copy made elsewhere after it
# would win over the game's Ctrl+C.)
e2e_wl wl-copy -- "n€a" || e2e_fail "wl-copy failed"
taken() { [ "$(e2e_wl wl-paste -n 2>/dev/null)" = "n€a" ]; }
e2e_until 5 taken || e2e_fail "wl-copy did not take the clipboard"
e2e_wl_keys anè
# Each wtype is a keyboard of its own: when it goes, sway hands the game the clipboard anew, and
# a paste still being read from the old offer comes back empty. This one stays a while.
e2e_wl_keys -P Control_L -k v -p Control_L -s 2000
e2e_wl_keys -P Control_L -k a -k c -p Control_L
copied() { [ "$(e2e_wl wl-paste -n 2>/dev/null)" = "ANÈNA" ]; }
e2e_until 10 copied || e2e_fail "the clipboard holds '$(e2e_wl wl-paste -n 2>/dev/null)' after Ctrl+C, not ANÈNA"
e2e_wl_shot typed.png
e2e_wl_keys -k End -k Return
e2e_until 20 test -e "$SCORES" || e2e_fail "no high-score file after Enter"
form_gone() { ! form_open; }
e2e_until 10 form_gone || e2e_fail "the form is still open"
LINE=$(head -n 1 "$SCORES")
# One line: eight digits of score, the name in Latin-1 (È is one byte) filled to twelve.
EXPECTED_NAME=$(printf 'AN\xc8NA       ')
[ "$(wc -l <"$SCORES")" -eq 1 ] && [ "${LINE:9:12}" = "$EXPECTED_NAME" ] && [[ "$LINE" =~ ^[0-9]{8}\ .{12}\ Level\ 1$ ]] ||
    e2e_fail "stored line is '$(od -c "$SCORES" | head -n 3)'"

# Any key: the title screen again; then the menu: Alt+F opens "&File" (its pull-down over the
# logo), Return chooses "&Esci", and the program ends with exit code 0.
e2e_wl_keys x
e2e_until 20 title_shown || e2e_fail "the title screen did not come back"
e2e_wl_keys -P Alt_L -k f -p Alt_L
# The bar's corner and what lies under it, against the title just before: more than the
# highlighted caption alone (Alt without the F) changes.
pulled_down() {
    alive
    e2e_wl_shot menu.png
    [ "$(compare -metric AE "$E2E_WORK/title.png[120x60+$CX+$((CY - 20))]" \
        "$E2E_WORK/menu.png[120x60+$CX+$((CY - 20))]" null: 2>&1)" -gt 1500 ]
}
e2e_until 10 pulled_down || e2e_fail "Alt+F opened no pull-down"
e2e_wl_keys -k Return
e2e_wait_exit "$GAME_PID" || e2e_fail "the game is still running after File > Esci"
wait "$GAME_PID"
CODE=$?
[ "$CODE" -eq 0 ] || e2e_fail "exit code $CODE: $(cat "$E2E_WORK/game.log")"
echo "PASS: on Wayland a game lost, the name form over it, typed and pasted name stored, title back, File > Esci (exit code 0)"
