#!/usr/bin/env bash
# The game on the most common desktop, 1920 x 1080 under openbox: F11 fills the screen's height
# (18/11, a 1309 x 1080 picture with black bars left and right), the logo is there at that size,
# a click on a menu caption opens it; Alt+Enter gives the window back. With integer_scale=1 in
# the display file, or --integer-scale, fullscreen stays at 1x, and the file keeps the line.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e"
    echo "game output:" >&2
    cat "$E2E_WORK"/game*.log >&2 2>/dev/null
}

e2e_require Xvfb openbox wmctrl xdotool xwininfo import convert compare
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
E2E_SCREEN=1920x1080x24 e2e_start_xvfb
e2e_start_openbox
e2e_private_home
CONFIG="$HOME/.config/tobbel/display"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

place() { e2e_place; }
sized() { e2e_sized "$@"; }
start() {  # log name, then the game's arguments
    local log=$1
    shift
    { "$GAME" "$@"; echo "$log ended with $?"; } >"$E2E_WORK/$log.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}
quit() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    xdotool key ctrl+q
    e2e_wait_exit "$GAME_PID" || e2e_fail "the game did not end on Ctrl+Q"
}
black() {  # shot x y w h: all black
    [ "$(CX=0 CY=0 e2e_count "$1" "$2" "$3" "$4" "$5" 'rgb(0,0,0)')" -eq $(($4 * $5)) ]
}
# Below the title's texts, rows 200 to 500 of its picture (logo.bmp; 220 to 520 of the content)
# as the game shows them at 18/11: each pixel doubled, then filtered down to 1309 x 491, at 305,
# 360 of the screen.
convert "$BUILD/images_games/logo.bmp[800x300+0+200]" -scale 200% -filter Triangle -resize '1309x491!' "$E2E_WORK/logo.png"
logo_diff() {  # shot: pixels that differ by more than a fifth from that logo
    compare -fuzz 20% -metric AE "$E2E_WORK/$1[1309x491+305+360]" "$E2E_WORK/logo.png" null: 2>&1
}

# A first start on this screen: 1x.
start game1
e2e_until 20 sized 800 660 || e2e_fail "no 800 x 660 window on a first start (${AW:-?} x ${AH:-?})"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
place
BEFORE="$AX,$AY"

# F11: the picture is 1080 rows high, 1309 wide, centred; black bars left and right.
xdotool key F11
e2e_until 10 sized 1920 1080 || e2e_fail "F11 did not fill the screen (${AW:-?} x ${AH:-?})"
filled() {
    e2e_shot full.png
    # The bars, to the picture's first and last columns.
    black full.png 0 0 305 1080 && black full.png 1614 0 306 1080 || { WHY="the bars are not black"; return 1; }
    # The menu bar's grey in the top row and the title's ground, mostly green, in the bottom
    # row, from the picture's first column to its last.
    GREY=$(CX=0 CY=0 e2e_count full.png 1000 0 614 1 'rgb(240,240,240)')
    GREEN=$(CX=0 CY=0 e2e_count full.png 305 1079 1309 1 'rgb(90,180,60)')
    # The picture's first and last columns are no bar: little of the title is black there.
    EDGE_LEFT=$(CX=0 CY=0 e2e_count full.png 305 0 1 1080 'rgb(0,0,0)')
    EDGE_RIGHT=$(CX=0 CY=0 e2e_count full.png 1613 0 1 1080 'rgb(0,0,0)')
    [ "$EDGE_LEFT" -lt 540 ] && [ "$EDGE_RIGHT" -lt 540 ] || { WHY="the edge columns are black ($EDGE_LEFT, $EDGE_RIGHT)"; return 1; }
    [ "$GREY" -eq 614 ] && [ "$GREEN" -gt 1200 ] || { WHY="top row grey $GREY of 614, bottom row green $GREEN of 1309"; return 1; }
    DIFF=$(logo_diff full.png)
    [ "$DIFF" -lt 2000 ] || { WHY="the logo differs in $DIFF of 642719 pixels"; return 1; }
}
e2e_until 20 filled || e2e_fail "fullscreen at 1920 x 1080 is not the filled picture: $WHY"

# A click on the caption "Opzioni" (about 50..100, 0..20 of the game) opens its pull-down over
# the sky below it.
menu_open() {
    e2e_shot menu.png
    GREY=$(CX=0 CY=0 e2e_count menu.png 430 45 160 20 'rgb(240,240,240)')
    [ "$GREY" -gt 2000 ]
}
xdotool mousemove "$((305 + 75 * 18 / 11))" "$((10 * 18 / 11))" click 1
e2e_until 10 menu_open || e2e_fail "the click on Opzioni at 1.636x opened no menu ($GREY grey pixels)"
xdotool key Escape Escape
e2e_until 10 eval '! menu_open' || e2e_fail "the menu did not close"

# Alt+Enter gives the earlier window back, size and place.
xdotool key alt+Return
e2e_until 10 sized 800 660 || e2e_fail "Alt+Enter did not give the window back (${AW} x ${AH})"
e2e_until 5 eval 'place && [ "$AX,$AY" = "$BEFORE" ]' || e2e_fail "the window came back at $AX,$AY, not $BEFORE"
quit
# Closed windowed at 1x, as a first start opens: the game may have kept no file at all.
[ -e "$CONFIG" ] && grep -q integer_scale "$CONFIG" && e2e_fail "integer_scale written without being asked for: $(cat "$CONFIG")"
mkdir -p "$(dirname "$CONFIG")"

# Whole scales only, from the file: fullscreen shows 1x in the middle, and the line stays.
printf 'scale=1\nfullscreen=0\ninteger_scale=1\n' >"$CONFIG"
whole_1x() {  # shot
    e2e_shot "$1"
    # 1x at 560, 210: black around it, the menu bar's grey in its top row.
    black "$1" 0 0 560 1080 && black "$1" 1360 0 560 1080 && black "$1" 560 0 800 210 && black "$1" 560 870 800 210 &&
        [ "$(CX=0 CY=0 e2e_count "$1" 1000 210 360 1 'rgb(240,240,240)')" -eq 360 ]
}
for run in file option; do
    if [ $run = file ]; then start game2; else printf 'scale=1\n' >"$CONFIG"; start game3 --integer-scale; fi
    e2e_until 20 sized 800 660 || e2e_fail "no 800 x 660 window ($run)"
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    xdotool key F11
    e2e_until 10 sized 1920 1080 || e2e_fail "F11 did not fill the screen ($run)"
    e2e_until 20 whole_1x "whole-$run.png" || e2e_fail "with whole scales only ($run) fullscreen is not 1x centred"
    xdotool key F11
    e2e_until 10 sized 800 660 || e2e_fail "F11 did not give the window back ($run)"
    quit
    if [ $run = file ]; then
        grep -qx 'integer_scale=1' "$CONFIG" || e2e_fail "integer_scale=1 was lost from the file: $(cat "$CONFIG")"
    fi
done
grep -q integer_scale "$CONFIG" && e2e_fail "--integer-scale was written to the file: $(cat "$CONFIG")"
echo "PASS: F11 fills a 1920 x 1080 screen's height, sharp and centred, the menu takes clicks; whole scales on request"
