#!/usr/bin/env bash
# The menu bar through the SDL display on Xvfb: a screenshot shows the bar with its
# underlined mnemonic letters, and clicks on pull-down items reach their handlers.
# Arguments: build folder, source folder.
set -euo pipefail

build=${1:?build folder}
probe="$build/e2e/menu_probe"
[ -x "$probe" ] || { echo "missing $probe"; exit 1; }
for tool in Xvfb xdotool import convert; do
    command -v "$tool" > /dev/null || { echo "missing $tool"; exit 1; }
done

work=$(mktemp -d /tmp/tobbel-menu-e2e-XXXXXX)
xvfb_pid=""
probe_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- probe output:"
    cat "$work/out.txt" 2> /dev/null || true
    echo "--- probe errors:"
    cat "$work/err.txt" 2> /dev/null || true
    exit 1
}

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.txt" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
[ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
unset TOBBEL_DISPLAY

"$probe" > "$work/out.txt" 2> "$work/err.txt" &
probe_pid=$!

# Waits until the probe printed a line matching $1.
wait_for() {
    for _ in $(seq 1 200); do
        grep -q -- "$1" "$work/out.txt" 2> /dev/null && return 0
        kill -0 "$probe_pid" 2> /dev/null || break
        sleep 0.05
    done
    grep -q -- "$1" "$work/out.txt" 2> /dev/null
}

wait_for '^ready' || fail "the probe did not come up"
window=$(xdotool search --sync --onlyvisible --name 'Menu probe' | head -n 1)
[ -n "$window" ] || fail "no probe window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the window's content
originX=$X
originY=$Y

# Rectangle of a bar entry or item as the probe printed it: left top right bottom.
rect_of() { grep -- "^$1 $2 " "$work/out.txt" | tail -n 1 | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}'; }

# Screen pixels of a rectangle, one "x y r g b" line each, relative to the rectangle.
pixels() {
    local shot=$1 left=$2 top=$3 right=$4 bottom=$5
    convert "$shot" -crop "$((right - left))x$((bottom - top))+$((originX + left))+$((originY + top))" \
        +repage -depth 8 txt:- |
        awk -F'[ ,:()]+' '/^[0-9]/ {print $1, $2, $4, $5, $6}'
}

import -window root "$work/bar.png"
cp "$work/bar.png" "${TOBBEL_E2E_SHOTS:-$work}/menu_bar.png" 2> /dev/null || true

# The mnemonic is underlined: the lowest row with dark pixels in the entry lies below the
# letters and spans only the first letter.
check_underline() {
    local entry=$1
    read -r left top right bottom <<< "$(rect_of bar "$entry")"
    [ -n "${bottom:-}" ] || fail "no rectangle for $entry"
    pixels "$work/bar.png" "$left" "$top" "$right" "$bottom" |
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
            }' || fail "mnemonic of $entry"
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
    opened=$(grep -c '^open' "$work/out.txt" || true)
    click_rect "$(rect_of bar "$entry")"
    for _ in $(seq 1 100); do
        [ "$(grep -c '^open' "$work/out.txt" || true)" -gt "$opened" ] && break
        sleep 0.05
    done
    [ "$(grep -c '^open' "$work/out.txt" || true)" -gt "$opened" ] || fail "$entry did not open"
    local itemRect
    itemRect=$(rect_of item "$item")
    [ -n "$itemRect" ] || fail "no rectangle for $item"
    import -window root "$work/pulldown.png"
    cp "$work/pulldown.png" "${TOBBEL_E2E_SHOTS:-$work}/menu_pulldown_$(grep -c '^open' "$work/out.txt").png" 2> /dev/null || true
    if [ -n "$mark" ]; then
        local ink
        ink=$(mark_ink "$work/pulldown.png" "$itemRect")
        if [ "$mark" = yes ] && [ "$ink" -lt 5 ]; then fail "$item shows no check mark"; fi
        if [ "$mark" = no ] && [ "$ink" -ne 0 ]; then fail "$item shows a check mark ($ink dark pixels)"; fi
    fi
    click_rect "$itemRect"
    wait_for "^$expected\$" || fail "no '$expected' after choosing $item"
}

choose '&File' '&Apri' 'command &Apri checked=0'
choose '&Opzioni' '&Abilita Joystick' 'command &Abilita Joystick checked=1' no
choose '&Opzioni' '&Abilita Joystick' 'command &Abilita Joystick checked=0' yes
choose '&File' '&Esci' 'command &Esci checked=0'
wait_for '^loop ended' || fail "the loop did not end after Esci"
wait "$probe_pid" || fail "the probe exited with an error"
probe_pid=""
grep -q '^timeout' "$work/out.txt" && fail "the probe timed out"
echo "PASS: menu bar drawn with mnemonics; pull-down items reach their handlers"
