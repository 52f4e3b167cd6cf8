#!/usr/bin/env bash
# The desktop clipboard reaches the name box: a game lost on level 1 through the SDL backend
# (under openbox when it is installed), a text put in the X clipboard by xclip, Ctrl+V in the
# name form's box after a letter composed with a dead key; the primary selection pasted with the
# middle button and offered back. The box's own rules still apply
# (capitals, only characters the score file keeps one byte for, ten at most), Enter stores the
# name, and Ctrl+A, Ctrl+C in the box gives it back to the desktop.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    echo "--- game log"; cat "$E2E_WORK/game.log" 2>/dev/null || true
    e2e_keep_shots "$BUILD/e2e/paste"
}

e2e_require Xvfb xdotool xclip setxkbmap import
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_private_home
# On a desktop: under a window manager when one is at hand.
if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    sleep 0.5
else
    echo "note: no openbox; the game runs on the bare X server"
fi
SCORES="$XDG_DATA_HOME/Tobbel/Score/Classifica.txt"
cd "$BUILD" || e2e_fail "cannot enter $BUILD"
"$GAME" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
alive() { kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended early"; }

e2e_wait_window "$GAME_PID" || e2e_fail "no game window"
sleep 1
e2e_wait_window "$GAME_PID" || e2e_fail "no game window"
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 0.3

# G, then Right held walks the player into level 1's bee until the lives are gone.
xdotool key g
sleep 1
xdotool keydown Right
FORM=""
END=$((SECONDS + 60))
while [ "$SECONDS" -lt "$END" ] && [ -z "$FORM" ]; do
    alive
    sleep 0.2
    FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
done
xdotool keyup Right
[ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 60 s"
sleep 0.5

# A letter composed with a dead key (US international layout: acute, then e) comes first.
setxkbmap -display "$DISPLAY" us -variant intl || e2e_fail "setxkbmap cannot switch the layout"
sleep 0.3
xdotool key --clearmodifiers dead_acute e
composed() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf '\xc3\x89')" ]; }
xdotool key --clearmodifiers ctrl+a ctrl+c
e2e_until 5 composed || e2e_fail "the box holds '$(xclip -o -selection clipboard 2>/dev/null)', not the composed E acute"
xdotool key --clearmodifiers End

# The primary selection, as in X11 text fields: another program's selection pasted with the
# middle button at the end of the box (at 110, 47 of the form), and the box's own selection
# offered back.
printf 'ab' | xclip -selection primary -quiet >/dev/null 2>&1 &
E2E_PIDS+=("$!")
selected() { [ "$(xclip -o -selection primary 2>/dev/null)" = "$1" ]; }
e2e_until 5 selected ab || e2e_fail "xclip did not take the primary selection"
X=0 Y=0
e2e_absolute_position "$FORM"
xdotool mousemove $((X + 110)) $((Y + 47)) click 2
xdotool key --clearmodifiers ctrl+a
e2e_until 5 selected "$(printf '\xc3\x89AB')" ||
    e2e_fail "after a middle click the box offers '$(xclip -o -selection primary 2>/dev/null)', not E acute A B"
xdotool key --clearmodifiers End BackSpace BackSpace

# Another program's text, in UTF-8: the euro sign has no byte in the score file and the box
# keeps ten characters.
printf 'zo\xc3\xa8\xe2\x82\xac lia rossi' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
E2E_PIDS+=("$!")
taken() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf 'zo\xc3\xa8\xe2\x82\xac lia rossi')" ]; }
e2e_until 5 taken || e2e_fail "xclip did not take the clipboard"
xdotool key --clearmodifiers ctrl+v
sleep 0.5
e2e_shot pasted.png

# The box's text back to the desktop.
xdotool key --clearmodifiers ctrl+a ctrl+c
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf '\xc3\x89ZO\xc3\x88 LIA R')" ]; }
e2e_until 5 copied || e2e_fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)' after Ctrl+C"

xdotool key --clearmodifiers Return
e2e_until 20 test -e "$SCORES" || e2e_fail "no high-score file after Enter"
# Score, then the name in the file's one byte per character, filled to twelve.
NAME=$(head -c 21 "$SCORES" | tail -c 12 | od -An -tx1 | tr -d ' \n')
WANT=$(printf '\xc9ZO\xc8 LIA R  ' | od -An -tx1 | tr -d ' \n')
[ "$NAME" = "$WANT" ] || e2e_fail "stored name bytes $NAME, not $WANT"

e2e_end_game "$GAME_PID" "$E2E_WORK/game.log"
echo "PASS: pasted from the desktop clipboard into the name box, stored and copied back"
