#!/usr/bin/env bash
# Takes the pictures of the game that the README, the home page and the AppStream metadata show:
# the title screen (with a sample high-score table) and the first level, each 800 x 660 (menu bar
# and client area), from the game in the build folder on a private X server.
# Usage: tools/screenshots.sh [BUILD_FOLDER [OUTPUT_FOLDER]]   (defaults: build, docs)
set -euo pipefail
TOBBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$TOBBEL_ROOT/build}" && pwd)
OUT=$(mkdir -p "${2:-$TOBBEL_ROOT/docs}" && cd "${2:-$TOBBEL_ROOT/docs}" && pwd)
set +e
. "$TOBBEL_ROOT/tests/e2e/lib.sh"
e2e_require Xvfb xdotool import convert
[ -x "$BUILD/tobbel" ] || e2e_fail "no game at $BUILD/tobbel; build it first"

e2e_start_xvfb
e2e_private_home
mkdir -p "$XDG_DATA_HOME/Tobbel/Score"
printf '%s\n' "00003400 GIULIA       Level 6" "00002150 MARCO        Level 4" "00000900 ANNA         Level 2" \
    >"$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
(cd "$BUILD" && exec ./tobbel) >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.log")"

# One picture of the window below its title bar: the menu bar and the 640 rows of the game.
shoot() {
    sleep "$2"
    e2e_shot screen.png
    convert "$E2E_WORK/screen.png" -crop "800x660+$CX+$((CY - 20))" +repage "$OUT/$1" ||
        e2e_fail "cannot write $OUT/$1"
    echo "wrote $OUT/$1"
}
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
shoot title.png 1.5
xdotool key g
shoot level1.png 1.5
