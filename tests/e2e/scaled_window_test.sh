#!/usr/bin/env bash
# The game on a large screen under a window manager: resized to twice its size it shows the
# title crisply at 2x with a click on a menu caption opening that menu; F11 and Alt+Enter fill
# the screen and give the window back. The settings file appears only once the player left what a
# first start chooses (2x on this screen) and then follows each change; --scale beats it; a
# damaged settings file is ignored with one line and left alone until there is something to keep.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    mkdir -p "$BUILD/e2e" && cp "$E2E_WORK"/*.png "$BUILD/e2e/" 2>/dev/null
    echo "screenshots kept in $BUILD/e2e/; game output:" >&2
    cat "$E2E_WORK"/game*.log >&2 2>/dev/null
}

e2e_require Xvfb openbox xdotool xwininfo xprop import convert compare
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
E2E_SCREEN=2560x1600x24 e2e_start_xvfb
openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
# A window mapped while the window manager is still taking over the screen may never appear.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
e2e_until 20 wm_ready || e2e_fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
e2e_private_home
CONFIG="$HOME/.config/tobbel/display"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

place() { e2e_place; }
sized() { e2e_sized "$@"; }
start() {  # log name, then the game's arguments
    local log=$1
    shift
    "$GAME" "$@" >"$E2E_WORK/$log.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}
quit() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    xdotool key ctrl+q
    e2e_wait_exit "$GAME_PID" || e2e_fail "the game did not end on Ctrl+Q"
    wait "$GAME_PID"
    local code=$?
    [ "$code" -eq 0 ] || e2e_fail "the game ended with $code: $(cat "$E2E_WORK"/game*.log)"
}

# 1x on request, although the screen would take 2x.
start game1 --scale 1
e2e_until 20 sized 800 660 || e2e_fail "no 800 x 660 window at --scale 1 (${AW:-?} x ${AH:-?})"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null

# The user makes it twice as large: the logo below the texts is logo.bmp with each pixel doubled.
xdotool windowsize "$WINDOW" 1600 1320
e2e_until 10 sized 1600 1320 || e2e_fail "the window did not take 1600 x 1320 (${AW:-?} x ${AH:-?})"
convert "$BUILD/images_games/logo.bmp[800x300+0+200]" -scale 200% "$E2E_WORK/logo2x.png"
# Pixels of a screenshot that differ from the doubled logo, the content LEFT pixels into the window.
logo_diff() {  # shot left
    compare -metric AE "$E2E_WORK/$1[1600x600+$((AX + $2))+$((AY + 40 + 400))]" "$E2E_WORK/logo2x.png" null: 2>&1
}
logo_at_2x() {
    e2e_shot shot2x.png
    DIFF=$(logo_diff shot2x.png 0)
    [ "$DIFF" = "0" ]
}
e2e_until 20 logo_at_2x || e2e_fail "at 2x the logo differs from logo.bmp doubled in $DIFF pixels"

# Only the blinking prompt changes from frame to frame: at 2x its strip (480, 570, 320 x 20 of
# the game) turns white and red by turns, each pixel of it a 2 x 2 square.
prompt_2x() {  # shot: sets WHITE, REDTEXT and BLOCKY (pixels not in 2 x 2 squares)
    local strip="$E2E_WORK/strip.png" CX=0 CY=0
    convert "$E2E_WORK/$1" -crop "640x40+$((AX + 960))+$((AY + 40 + 1140))" +repage "$strip"
    WHITE=$(e2e_count strip.png 0 0 640 40 'rgb(255,255,255)')
    REDTEXT=$(e2e_count strip.png 0 0 640 40 'rgb(255,0,0)')
    BLOCKY=$(convert "$strip" -sample 50% -sample 200% miff:- | compare -metric AE "$strip" - null: 2>&1)
}
SEEN_WHITE=0
SEEN_RED=0
for i in $(seq 1 24); do
    e2e_shot prompt2x.png
    prompt_2x prompt2x.png
    [ "$BLOCKY" = "0" ] || e2e_fail "at 2x the prompt is not drawn in 2 x 2 squares ($BLOCKY pixels differ)"
    [ "$WHITE" -gt 120 ] && [ "$REDTEXT" -eq 0 ] && SEEN_WHITE=1
    [ "$REDTEXT" -gt 120 ] && [ "$WHITE" -eq 0 ] && SEEN_RED=1
    [ $SEEN_WHITE -eq 1 ] && [ $SEEN_RED -eq 1 ] && break
    sleep "0.$((i * 3 % 7 + 1))"
done
[ $SEEN_WHITE -eq 1 ] && [ $SEEN_RED -eq 1 ] || e2e_fail "at 2x the prompt did not blink (white seen: $SEEN_WHITE, red: $SEEN_RED)"

# Bars: a window wider than 2x shows the content centred, black at both sides.
xdotool windowsize "$WINDOW" 1800 1320
e2e_until 10 sized 1800 1320 || e2e_fail "the window did not take 1800 x 1320"
bars_black() {
    e2e_shot bars.png
    CX=$AX CY=$AY
    LEFT=$(e2e_count bars.png 0 0 100 1320 'rgb(0,0,0)')
    RIGHT=$(e2e_count bars.png 1700 0 100 1320 'rgb(0,0,0)')
    DIFF=$(logo_diff bars.png 100)
    [ "$LEFT" -eq 132000 ] && [ "$RIGHT" -eq 132000 ] && [ "$DIFF" = "0" ]
}
e2e_until 20 bars_black || e2e_fail "bars not black ($LEFT, $RIGHT of 132000) or content not centred ($DIFF)"
xdotool windowsize "$WINDOW" 1600 1320
e2e_until 10 sized 1600 1320 || e2e_fail "the window did not go back to 1600 x 1320"

# A click on the caption "Opzioni" (about 50..100, 0..20 of the game) opens its pull-down, which
# covers the sky below it with the menu's light grey.
menu_open() {
    e2e_shot menu.png
    CX=$AX CY=$AY
    GREY=$(e2e_count menu.png 150 50 200 30 'rgb(240,240,240)')
    [ "$GREY" -gt 3000 ]
}
xdotool mousemove "$((AX + 2 * 75))" "$((AY + 2 * 10))" click 1
e2e_until 10 menu_open || e2e_fail "the click on Opzioni at 2x opened no menu ($GREY grey pixels)"
xdotool key Escape Escape
sleep 0.3

# F11 fills the screen; F11 again gives the window back, size and place.
place
BEFORE="$AX,$AY"
xdotool key F11
e2e_until 10 sized 2560 1600 || e2e_fail "F11 did not fill the screen (${AW} x ${AH})"
e2e_shot full.png
xdotool key F11
e2e_until 10 sized 1600 1320 || e2e_fail "the second F11 did not give the window back (${AW} x ${AH})"
e2e_until 5 eval 'place && [ "$AX,$AY" = "$BEFORE" ]' || e2e_fail "the window came back at $AX,$AY, not $BEFORE"
# Alt+Enter does the same.
xdotool key alt+Return
e2e_until 10 sized 2560 1600 || e2e_fail "Alt+Enter did not fill the screen"
xdotool key alt+Return
e2e_until 10 sized 1600 1320 || e2e_fail "the second Alt+Enter did not give the window back"
quit
# Ended at 2x windowed, what a first start here chooses: nothing to keep.
[ ! -e "$CONFIG" ] || e2e_fail "the first start's own choice was written: $(cat "$CONFIG" 2>&1)"

# The first start's 2x; made 1x by hand, which is remembered.
start game2
e2e_until 20 sized 1600 1320 || e2e_fail "a first start here is not at 2x (${AW:-?} x ${AH:-?})"
xdotool windowsize "$WINDOW" 800 660
e2e_until 10 sized 800 660 || e2e_fail "the window did not take 800 x 660"
quit
grep -qx 'scale=1' "$CONFIG" || e2e_fail "scale 1 not remembered: $(cat "$CONFIG" 2>&1)"
grep -qx 'fullscreen=0' "$CONFIG" || e2e_fail "windowed not remembered: $(cat "$CONFIG" 2>&1)"

# Remembered: the next start is at 1x; made 2x again, the file follows.
start game3
e2e_until 20 sized 800 660 || e2e_fail "the remembered scale 1 was not used (${AW:-?} x ${AH:-?})"
xdotool windowsize "$WINDOW" 1600 1320
e2e_until 10 sized 1600 1320 || e2e_fail "the window did not take 1600 x 1320"
quit
grep -qx 'scale=2' "$CONFIG" || e2e_fail "the file did not follow to scale 2: $(cat "$CONFIG" 2>&1)"

# A damaged file: one line on stderr, and --scale 2 opens at 2x; ending as a first start
# would choose leaves the file as it was.
printf 'scale=banana\n' >"$CONFIG"
start game4 --scale 2
e2e_until 20 sized 1600 1320 || e2e_fail "--scale 2 did not open at 2x (${AW:-?} x ${AH:-?})"
quit
[ "$(grep -c 'display' "$E2E_WORK/game4.log")" -eq 1 ] || e2e_fail "damaged file not reported once: $(cat "$E2E_WORK/game4.log")"
[ "$(cat "$CONFIG")" = "scale=banana" ] || e2e_fail "the damaged file was rewritten for nothing: $(cat "$CONFIG" 2>&1)"

# The command line goes before the file, and what it chose is kept.
start game5 --scale 1
e2e_until 20 sized 800 660 || e2e_fail "--scale 1 did not open at 1x (${AW:-?} x ${AH:-?})"
quit
grep -qx 'scale=1' "$CONFIG" || e2e_fail "the damaged file was not replaced: $(cat "$CONFIG" 2>&1)"
echo "PASS: resized, fullscreen and remembered scales show the game crisp and centred"
