#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests share, once per run: a fresh prefix (wineboot takes a
# while), and the two faces the game asks for mapped to those the Linux build finds through
# fontconfig, so that text under Wine is at least the same face.
# Argument: the prefix folder.
set -u
WINE_PREFIX=$1
. "$(dirname "$0")/wine.sh"

rm -rf "$WINE_PREFIX"
mkdir -p "$(dirname "$WINE_PREFIX")"
# No display: the prefix is made without windows.
DISPLAY= "$WINE" wineboot -i >"$WINE_PREFIX.log" 2>&1
status=$?
[ -n "$WINESERVER" ] && "$WINESERVER" -w
[ -f "$WINE_PREFIX/system.reg" ] || { echo "FAIL: wineboot made no prefix ($status): $(cat "$WINE_PREFIX.log")" >&2; exit 1; }

# "Lucida Console" is the game's font, "System" the toolkit's default; fontconfig gives the
# Linux build the best monospace and sans faces.
mono=$(fc-match -f '%{family[0]}' monospace 2>/dev/null || true)
sans=$(fc-match -f '%{family[0]}' sans-serif 2>/dev/null || true)
reg="$WINE_PREFIX/fonts.reg"
{
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"Lucida Console"="%s"\r\n' "${mono:-DejaVu Sans Mono}"
    printf '"System"="%s"\r\n\r\n' "${sans:-DejaVu Sans}"
} >"$reg"
(cd "$WINE_PREFIX" && DISPLAY= "$WINE" regedit /S fonts.reg >>"$WINE_PREFIX.log" 2>&1)
[ -n "$WINESERVER" ] && "$WINESERVER" -w
grep -q 'Lucida Console' "$WINE_PREFIX/user.reg" || { echo "FAIL: the font replacements are not in the prefix" >&2; exit 1; }
echo "Wine prefix ready in $WINE_PREFIX (Lucida Console -> ${mono:-DejaVu Sans Mono}, System -> ${sans:-DejaVu Sans})"
