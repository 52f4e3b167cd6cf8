#!/usr/bin/env bash
# The menu bar through the SDL display on Xvfb: a screenshot shows the bar with its
# underlined mnemonic letters, and clicks on pull-down items reach their handlers.
# Arguments: build folder, source folder.
set -euo pipefail

build=${1:?build folder}
probe="$build/e2e/menu_probe"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    echo "--- probe output:"
    cat "$E2E_WORK/out.txt" 2> /dev/null || true
    echo "--- probe errors:"
    cat "$E2E_WORK/err.txt" 2> /dev/null || true
}

[ -x "$probe" ] || e2e_fail "missing $probe"
e2e_require Xvfb xdotool import convert
e2e_start_xvfb
e2e_private_home

"$probe" > "$E2E_WORK/out.txt" 2> "$E2E_WORK/err.txt" &
probe_pid=$!
E2E_PIDS+=("$probe_pid")

# Waits until the probe printed a line matching $1.
wait_for() { e2e_wait_output "$probe_pid" "$E2E_WORK/out.txt" -- "$1"; }

wait_for '^ready' || e2e_fail "the probe did not come up"
window=$(xdotool search --sync --onlyvisible --name 'Menu probe' | head -n 1)
[ -n "$window" ] || e2e_fail "no probe window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the window's content
originX=$X
originY=$Y

# Rectangle of a bar entry or item as the probe printed it: left top right bottom.
rect_of() { grep -- "^$1 $2 " "$E2E_WORK/out.txt" | tail -n 1 | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}'; }

# Screen pixels of a rectangle, one "x y r g b" line each, relative to the rectangle.
pixels() {
    local shot=$1 left=$2 top=$3 right=$4 bottom=$5
    convert "$shot" -crop "$((right - left))x$((bottom - top))+$((originX + left))+$((originY + top))" \
        +repage -depth 8 txt:- |
        awk -F'[ ,:()]+' '/^[0-9]/ {print $1, $2, $4, $5, $6}'
}

# The bar is on screen once its captions are: dark pixels in the first entry.
bar_drawn() {
    local left top right bottom
    e2e_shot bar.png
    read -r left top right bottom <<< "$(rect_of bar '&File')"
    [ -n "${bottom:-}" ] &&
        [ "$(pixels "$E2E_WORK/bar.png" "$left" "$top" "$right" "$bottom" | awk '$3 + $4 + $5 < 200 {n++} END {print n + 0}')" -ge 20 ]
}
e2e_until 20 bar_drawn || true  # check_underline says what is missing
cp "$E2E_WORK/bar.png" "${TOBBEL_E2E_SHOTS:-$E2E_WORK}/menu_bar.png" 2> /dev/null || true

# The mnemonic is underlined: the lowest row with dark pixels in the entry lies below the
# letters and spans only the first letter.
check_underline() {
    local entry=$1
    read -r left top right bottom <<< "$(rect_of bar "$entry")"
    [ -n "${bottom:-}" ] || e2e_fail "no rectangle for $entry"
    pixels "$E2E_WORK/bar.png" "$left" "$top" "$right" "$bottom" |
        awk -v entry="$entry" '
            $3 + $4 + $5 < 200 {
                dark++
                if (!(($2) in minx) || $1 < minx[$2]) minx[$2] = $1
                if (!(($2) in maxx) || $1 > maxx[$2]) maxx[$2] = $1
                if ($1 < textLeft || textLeft == "") textLeft = $1
                if ($1 > textRight) textRight = $1
                if ($2 > lowest) lowest = $2
            }
            END {
                if (dark < 20) { print entry ": no text drawn in the bar"; exit 1 }
                width = textRight - textLeft + 1
                line = maxx[lowest] - minx[lowest] + 1
                if (line < 4) { print entry ": no underline (lowest row " line " px)"; exit 1 }
                if (line * 2 > width) { print entry ": underline spans " line " of " width " px"; exit 1 }
                if (minx[lowest] - textLeft > 2) { print entry ": underline not under the first letter"; exit 1 }
                print entry ": underline of " line " px under a text of " width " px"
            }' || e2e_fail "mnemonic of $entry"
}
check_underline '&File'
check_underline '&Opzioni'

# Clicks at the centre of a rectangle of the presented window.
click_rect() {
    read -r left top right bottom <<< "$1"
    xdotool mousemove --window "$window" $(((left + right) / 2)) $(((top + bottom) / 2))
    sleep 0.2
    xdotool click 1
}

# Dark pixels in the check-mark column (left of the text) of an item in a screenshot.
mark_ink() {
    read -r left top right bottom <<< "$2"
    pixels "$1" "$left" "$top" "$((left + 18))" "$bottom" | awk '$3 + $4 + $5 < 300 {n++} END {print n + 0}'
}

# Opens a pull-down and chooses one of its items; mark "yes" or "no" is whether the item
# must show its check mark while the pull-down is open.
choose() {
    local entry=$1 item=$2 expected=$3 mark=${4:-}
    local opened
    opened=$(grep -c '^open' "$E2E_WORK/out.txt" || true)
    click_rect "$(rect_of bar "$entry")"
    opened_more() { [ "$(grep -c '^open' "$E2E_WORK/out.txt" || true)" -gt "$opened" ]; }
    e2e_until 20 opened_more || e2e_fail "$entry did not open"
    local itemRect
    itemRect=$(rect_of item "$item")
    [ -n "$itemRect" ] || e2e_fail "no rectangle for $item"
    # The pull-down is on screen once its item's text is.
    pulldown_drawn() {
        local left top right bottom
        e2e_shot pulldown.png
        read -r left top right bottom <<< "$itemRect"
        [ "$(pixels "$E2E_WORK/pulldown.png" "$((left + 18))" "$top" "$right" "$bottom" | awk '$3 + $4 + $5 < 300 {n++} END {print n + 0}')" -ge 20 ]
    }
    e2e_until 20 pulldown_drawn || e2e_fail "the pull-down with $item is not on screen"
    cp "$E2E_WORK/pulldown.png" "${TOBBEL_E2E_SHOTS:-$E2E_WORK}/menu_pulldown_$(grep -c '^open' "$E2E_WORK/out.txt").png" 2> /dev/null || true
    if [ -n "$mark" ]; then
        local ink
        ink=$(mark_ink "$E2E_WORK/pulldown.png" "$itemRect")
        if [ "$mark" = yes ] && [ "$ink" -lt 5 ]; then e2e_fail "$item shows no check mark"; fi
        if [ "$mark" = no ] && [ "$ink" -ne 0 ]; then e2e_fail "$item shows a check mark ($ink dark pixels)"; fi
    fi
    click_rect "$itemRect"
    wait_for "^$expected\$" || e2e_fail "no '$expected' after choosing $item"
}

choose '&File' '&Apri' 'command &Apri checked=0'
choose '&Opzioni' '&Abilita Joystick' 'command &Abilita Joystick checked=1' no
choose '&Opzioni' '&Abilita Joystick' 'command &Abilita Joystick checked=0' yes
choose '&File' '&Esci' 'command &Esci checked=0'
wait_for '^loop ended' || e2e_fail "the loop did not end after Esci"
wait "$probe_pid" || e2e_fail "the probe exited with an error"
grep -q '^timeout' "$E2E_WORK/out.txt" && e2e_fail "the probe timed out"
echo "PASS: menu bar drawn with mnemonics; pull-down items reach their handlers"
