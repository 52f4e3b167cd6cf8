#!/usr/bin/env bash
# Runs the witness probe on our host (the Linux build's, on its virtual display) and on Win32
# (the Windows build's, under Wine on a private X server), and compares the two logs scenario by
# scenario and step by step. A step that differs fails the test unless the list of known
# differences names it; a listed step that no longer differs fails too, so the list stays true.
# For each differing drawing step it says how many pixels differ.
# Arguments: the Windows probe, the Linux build folder, the Wine prefix, the list, a work folder.
# Alone: tests/witness/compare.sh build-win/tests/witness/witness_probe.exe build \
#            build-win/wine/prefix tests/witness/known-differences.txt /tmp/witness
set -u
PROBE_EXE=$1
LINUX_BUILD=${2:-}
WINE_PREFIX=$(cd "$(dirname "$3")" 2>/dev/null && pwd)/$(basename "$3")
KNOWN=$4
OUT=$5
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../e2e/lib.sh"
. "$HERE/../windows/wine.sh"
# Waits until the prefix's Wine server has ended, when the shared script does not say how.
declare -F wine_idle >/dev/null || wine_idle() {
    local server
    server=$(command -v wineserver || true)
    [ -x /usr/lib/wine/wineserver64 ] && server=/usr/lib/wine/wineserver64
    [ -n "$server" ] && "$server" -w 2>/dev/null
    return 0
}

start=$SECONDS
# A Linux path as Windows programs under Wine name it.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
if [ -z "$LINUX_BUILD" ] || [ ! -x "$LINUX_BUILD/tests/witness/witness_probe" ]; then
    echo "SKIP: no Linux build's witness probe to compare with (give TOBBEL_LINUX_BUILD)"
    exit 77
fi
[ -f "$PROBE_EXE" ] || e2e_fail "no Windows probe at $PROBE_EXE"
[ -f "$WINE_PREFIX/system.reg" ] || e2e_fail "no Wine prefix at $WINE_PREFIX"
[ -f "$KNOWN" ] || e2e_fail "no list of known differences at $KNOWN"
mkdir -p "$OUT"
rm -f "$OUT"/*.log "$OUT"/*.pixels

"$LINUX_BUILD/tests/witness/witness_probe" --pixels "$OUT/host.pixels" >"$OUT/host.log" 2>"$OUT/host.err" ||
    e2e_fail "the probe failed on our host: $(tail -n 5 "$OUT/host.err")"

e2e_require Xvfb
e2e_start_xvfb || e2e_fail "no X server for Wine"
wine_idle
"$WINE" "$PROBE_EXE" --pixels "$(winepath_of "$OUT/win32.pixels")" >"$OUT/win32.log" 2>"$OUT/win32.err"
status=$?
wine_idle
[ $status -eq 0 ] || e2e_fail "the probe failed under Wine ($status): $(tail -n 5 "$OUT/win32.err")"
tr -d '\r' <"$OUT/win32.log" >"$OUT/win32.tmp" && mv "$OUT/win32.tmp" "$OUT/win32.log"
tr -d '\r' <"$OUT/win32.pixels" >"$OUT/win32.tmp" && mv "$OUT/win32.tmp" "$OUT/win32.pixels"
grep -q '^# end' "$OUT/win32.log" || e2e_fail "the probe under Wine stopped early: $(tail -n 3 "$OUT/win32.log")"

awk -v known="$KNOWN" -v hostpix="$OUT/host.pixels" -v winpix="$OUT/win32.pixels" -f "$HERE/compare.awk" \
    "$OUT/host.log" "$OUT/win32.log" >"$OUT/report.txt"
status=$?
cat "$OUT/report.txt"
echo "The witness comparison took $((SECONDS - start)) s; logs in $OUT."
exit $status
