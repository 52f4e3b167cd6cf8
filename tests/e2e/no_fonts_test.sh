#!/usr/bin/env bash
# A machine with no font at all (fontconfig finds none): one line on stderr names the faces
# looked for, and every text is still drawn, in the game's own built-in letters: the menu bar,
# the copyright line, the blinking prompt and the high-score strip. It used to show no text
# anywhere and say nothing. Arguments: build folder, source folder.
set -u
BUILD=$(cd "${1:?build folder}" && pwd)
. "$(dirname "$0")/lib.sh"
GAME="$BUILD/tobbel"
e2e_require Xvfb xdotool import convert
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_private_home
export XDG_CONFIG_HOME="$E2E_WORK/config"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$E2E_WORK/fonts.conf"
export FONTCONFIG_FILE="$E2E_WORK/fonts.conf"
mkdir -p "$XDG_DATA_HOME/Tobbel/Score"
printf '00001250 ANNA         Level 3\n' >"$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

"$GAME" </dev/null >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.err")"

# Ink of a colour in a rectangle of the client area, and in the menu bar above it.
ink() {  # x y w h colour
    e2e_shot shot.png
    e2e_count shot.png "$@"
}
# The prompt, white or red on its blue strip (480, 570, 320 x 20).
prompt_drawn() {
    WHITE=$(ink 480 570 320 20 'rgb(255,255,255)')
    RED=$(ink 480 570 320 20 'rgb(255,0,0)')
    [ "$WHITE" -gt 60 ] || [ "$RED" -gt 60 ]
}
e2e_until 20 prompt_drawn || e2e_fail "no prompt drawn (white $WHITE, red $RED pixels)"
# The copyright line, red, at (210, 120).
COPYRIGHT=$(ink 200 115 450 25 'rgb(255,0,0)')
[ "$COPYRIGHT" -gt 100 ] || e2e_fail "no copyright line drawn ($COPYRIGHT red pixels)"
# The menu bar's captions, dark on its light grey, above the client area.
MENU=$(CY=$((CY - 20)) e2e_count shot.png 0 2 200 16 'rgb(0,0,0)')
[ "$MENU" -gt 40 ] || e2e_fail "no menu captions drawn ($MENU dark pixels)"
# The high-score strip (0, 0, 800 x 20), black on white, once the title shows a line.
strip_drawn() {
    STRIP=$(ink 0 0 800 20 'rgb(0,0,0)')
    [ "$STRIP" -gt 100 ]
}
e2e_until 20 strip_drawn || e2e_fail "no high-score line drawn ($STRIP dark pixels)"

SAID=$(grep -c 'no font found' "$E2E_WORK/game.err")
[ "$SAID" -eq 1 ] || e2e_fail "the missing fonts were said $SAID times: $(cat "$E2E_WORK/game.err")"
grep -q 'looked for "Lucida Console", monospace and sans-serif' "$E2E_WORK/game.err" ||
    e2e_fail "the line does not name the faces looked for: $(cat "$E2E_WORK/game.err")"

xdotool key --window "$WINDOW" ctrl+q 2>/dev/null
e2e_wait_exit "$GAME_PID" || e2e_fail "the game did not end on Ctrl+Q"
wait "$GAME_PID" || e2e_fail "the game ended with $?: $(cat "$E2E_WORK/game.err")"
echo "PASS: with no font at all every text is drawn in the built-in letters, said once on stderr"
