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
