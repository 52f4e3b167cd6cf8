#!/usr/bin/env bash
# The desktop icon in every theme size is the window icon scaled by nearest pixel, and the
# scalable one is the same pixels: drawn at 64 and at 512 pixels by librsvg it matches the 64 and
# 512 pixel icons (within the rounding of its opacities). Skipped (77) without ImageMagick, and
# the SVG's drawing without rsvg-convert.
set -u
BUILD=$(cd "$1" && pwd)
ICONS="$BUILD/generated/icons"
WORK=$(mktemp -d -t tobbel-icons-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in identify compare convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool (ImageMagick) is not installed"; exit 77; }
done

for size in 16 24 32 48 64 128 256 512; do
    [ "$(identify -format '%wx%h %[channels]' "$ICONS/tobbel-$size.png" 2>/dev/null)" = "${size}x$size srgba" ] ||
        fail "tobbel-$size.png is $(identify -format '%wx%h %[channels]' "$ICONS/tobbel-$size.png" 2>&1)"
done
# Nearest pixel: each 8 x 8 block of the 512 icon is one pixel of the 64 one, and the 16 icon
# takes every fourth pixel of it.
convert "$ICONS/tobbel-512.png" -sample 64x64 "$WORK/down.png" &&
    [ "$(compare -metric AE "$WORK/down.png" "$ICONS/tobbel-64.png" null: 2>&1)" = 0 ] ||
    fail "the 512 pixel icon is not the 64 pixel one blown up"
# The pixels of the 64 icon at every fourth row and column, as text, against the 16 icon's.
convert "$ICONS/tobbel-64.png" txt:- | awk -F'[,: ]+' 'NR > 1 && $1 % 4 == 0 && $2 % 4 == 0 { $1 /= 4; $2 /= 4; print $1, $2, $NF }' >"$WORK/every4"
convert "$ICONS/tobbel-16.png" txt:- | awk -F'[,: ]+' 'NR > 1 { print $1, $2, $NF }' >"$WORK/small"
[ -s "$WORK/small" ] && cmp -s "$WORK/every4" "$WORK/small" || fail "the 16 pixel icon is not every fourth pixel of the 64 one"

SVG="$ICONS/tobbel.svg"
grep -q 'viewBox="0 0 64 64"' "$SVG" || fail "the SVG is not drawn on the 64 pixel grid"
! grep -o '<[^ >]*' "$SVG" | sort -u | grep -vqx -e '<?xml' -e '<svg' -e '<rect' -e '</svg' || fail "the SVG holds more than rects"
command -v rsvg-convert >/dev/null || { echo "SKIP: rsvg-convert is not installed (the PNG icons were checked)"; exit 77; }
for size in 64 512; do
    rsvg-convert -w "$size" -h "$size" "$SVG" -o "$WORK/svg-$size.png" || fail "rsvg-convert cannot draw the SVG"
    differ=$(compare -metric AE -fuzz 1% "$WORK/svg-$size.png" "$ICONS/tobbel-$size.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "the SVG drawn at $size pixels differs from tobbel-$size.png in $differ pixels"
done
echo "PASS: icons from 16 to 512 pixels by nearest pixel, and an SVG of the same pixels"
