#!/usr/bin/env bash
# Runs a Windows test program under Wine in the run's prefix, with its arguments; its exit code
# is the test's. Arguments: the prefix, the program, its arguments.
set -u
WINE_PREFIX=$1
shift
. "$(dirname "$0")/wine.sh"
[ -f "$WINE_PREFIX/system.reg" ] || { echo "FAIL: no Wine prefix at $WINE_PREFIX" >&2; exit 1; }
wine_idle
# Console programs need no display.
DISPLAY= "$WINE" "$@"
status=$?
wine_idle
exit $status
