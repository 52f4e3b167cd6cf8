#!/usr/bin/env bash
# With no display to open, the game says so on stderr and ends with exit code 1, at once: from
# the build folder, where only the display is missing, and from a folder without pictures.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d -t tobbel-nodisplay-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

[ -x "$BUILD/tobbel" ] || { echo "FAIL: no game at $BUILD/tobbel"; exit 1; }
mkdir -p "$WORK/home" "$WORK/data" "$WORK/empty"

run_without_display() {  # folder
    (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u TOBBEL_DISPLAY -u XDG_RUNTIME_DIR \
        HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" \
        timeout 20 "$BUILD/tobbel" </dev/null >"$WORK/out" 2>"$WORK/err")
}

run_without_display "$BUILD"
CODE=$?
if [ "$CODE" -eq 124 ]; then
    echo "FAIL: the game kept running without a display (it opened a window nobody can see)"
    exit 1
fi
[ "$CODE" -eq 1 ] || { echo "FAIL: exit code $CODE: $(cat "$WORK/err")"; exit 1; }
grep -q "no display could be opened" "$WORK/err" || { echo "FAIL: no message on stderr: $(cat "$WORK/err")"; exit 1; }

# No pictures either: that message comes first, on stderr, since no box can be shown.
run_without_display "$WORK/empty"
CODE=$?
[ "$CODE" -eq 1 ] || { echo "FAIL: without pictures, exit code $CODE: $(cat "$WORK/err")"; exit 1; }
grep -q "Immagini non trovate" "$WORK/err" || { echo "FAIL: without pictures, stderr: $(cat "$WORK/err")"; exit 1; }
if grep -qiE "segmentation|core dumped|abort|terminate called" "$WORK/err"; then
    echo "FAIL: the game crashed: $(cat "$WORK/err")"
    exit 1
fi

[ -z "$(ls -A "$WORK/data")" ] || { echo "FAIL: the data folder was touched"; exit 1; }
[ -z "$(ls -A "$WORK/empty")" ] || { echo "FAIL: files were left in the current folder"; exit 1; }
echo "PASS: no display: message on stderr, exit code 1"
