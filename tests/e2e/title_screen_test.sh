#!/usr/bin/env bash
# The real game through the SDL backend on its own X server: the title screen with its logo,
# red copyright line and blinking prompt, the window name, and "&Esci" ending the program
# with exit code 0.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
GAME="$BUILD/tobbel"
WORK=$(mktemp -d /tmp/tobbel-title-XXXXXX)
XVFB_PID=""
GAME_PID=""

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$WORK/shot1.png" ]; then
        mkdir -p "$BUILD/e2e" && cp "$WORK"/shot*.png "$BUILD/e2e/" 2>/dev/null
        echo "screenshots kept in $BUILD/e2e/" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$GAME" ] || fail "no game at $GAME"

# A display number nobody uses.
DISPLAY_NUMBER=""
for n in $(seq 140 240); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        DISPLAY_NUMBER=$n
        break
    fi
done
[ -n "$DISPLAY_NUMBER" ] || fail "no free display number"
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 1 100); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start"

# Own home and data folders; the game runs from the build folder, whose images_games it finds.
mkdir -p "$WORK/home" "$WORK/data"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data"
unset TOBBEL_DISPLAY
cd "$BUILD" || fail "cannot enter $BUILD"
"$GAME" >"$WORK/game.log" 2>&1 &
GAME_PID=$!

# The window, once it is shown at its final size (the id is looked up again each time, since
# the window may be replaced while it is being set up).
COPYRIGHT=$(sed -n 's/.*CopyrightLine = "\(.*\)";.*/\1/p' "$SOURCE/game/Copyright.h")
[ ${#COPYRIGHT} -eq 41 ] || fail "could not read the copyright line"
WINDOW=""
NAME=""
WIDTH=0
HEIGHT=0
for _ in $(seq 1 150); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/game.log")"
    WINDOW=$(xdotool search --onlyvisible --name '^Tobbel' 2>/dev/null | head -n 1)
    if [ -n "$WINDOW" ]; then
        NAME=$(xdotool getwindowname "$WINDOW" 2>/dev/null)
        GEOMETRY=$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null) && eval "$GEOMETRY"
        [ -n "$NAME" ] && [ "${WIDTH:-0}" -eq 800 ] && [ "${HEIGHT:-0}" -gt 640 ] && break
    fi
    sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window named Tobbel"
# The window name: "Tobbel", one blank and the copyright line.
[ "$NAME" = "Tobbel $COPYRIGHT" ] || fail "window name is '$NAME'"
# Where the client area lies on the screen: the window's rectangle less the menu bar above it.
[ "${WIDTH:-0}" -eq 800 ] || fail "window width ${WIDTH:-unknown}"
BAR=$((HEIGHT - 640))
CX=$X
CY=$((Y + BAR))

sleep 1.5
shot() { import -window root "$WORK/$1" 2>/dev/null || fail "screenshot failed"; }
# Number of pixels of one colour in a client rectangle of a screenshot; text is smoothed, so
# its pixels count when they are near the colour.
count() {  # file x y w h colour
    convert "$WORK/$1" -crop "$4x$5+$((CX + $2))+$((CY + $3))" +repage -fuzz 20% \
        -fill black +opaque "$6" -fill white -opaque "$6" -format '%[fx:round(mean*w*h)]' info:
}

shot shot1.png
# The logo fills the client area, apart from the texts drawn over it.
convert "$WORK/shot1.png" -crop "800x300+$CX+$((CY + 200))" +repage "$WORK/logo_part_screen.png"
convert "$BUILD/images_games/logo.bmp" -crop "800x300+0+200" +repage "$WORK/logo_part_file.png"
DIFF=$(compare -metric AE "$WORK/logo_part_screen.png" "$WORK/logo_part_file.png" null: 2>&1)
[ "$DIFF" = "0" ] || fail "logo differs from logo.bmp in $DIFF pixels"
RED=$(count shot1.png 210 120 420 20 'rgb(255,0,0)')
[ "$RED" -gt 150 ] || fail "copyright line not red ($RED red pixels)"

# The prompt strip at (480, 570), 320 x 20, blue, with the prompt in white or red by turns.
SEEN_WHITE=0
SEEN_RED=0
for i in $(seq 1 12); do
    shot "shot$((i + 1)).png"
    BLUE=$(count "shot$((i + 1)).png" 480 570 320 20 'rgb(0,0,255)')
    [ "$BLUE" -gt 3000 ] || fail "prompt strip not blue ($BLUE blue pixels)"
    WHITE=$(count "shot$((i + 1)).png" 480 570 320 20 'rgb(255,255,255)')
    REDTEXT=$(count "shot$((i + 1)).png" 480 570 320 20 'rgb(255,0,0)')
    [ "$WHITE" -gt 30 ] && [ "$REDTEXT" -eq 0 ] && SEEN_WHITE=1
    [ "$REDTEXT" -gt 30 ] && [ "$WHITE" -eq 0 ] && SEEN_RED=1
    [ $SEEN_WHITE -eq 1 ] && [ $SEEN_RED -eq 1 ] && break
    sleep 0.3
done
[ $SEEN_WHITE -eq 1 ] || fail "the prompt was never white"
[ $SEEN_RED -eq 1 ] || fail "the prompt was never red"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"

# "&Esci": Alt+F opens "&File", Return chooses its one item.
xdotool mousemove $((CX + 400)) $((CY + 320))
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key Return
for _ in $(seq 1 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the game is still running after File > Esci"
fi
wait "$GAME_PID"
CODE=$?
GAME_PID=""
[ "$CODE" -eq 0 ] || fail "exit code $CODE: $(cat "$WORK/game.log")"
echo "PASS: title screen, window name and File > Esci (exit code 0)"
