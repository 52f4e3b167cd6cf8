#!/usr/bin/env bash
# Keyboard menus during play leave the keys as they were: after each sequence (Alt+letter, F10,
# Escape once and twice, Alt to close, a command chosen) a game key still moves the player and
# Ctrl+Q still ends the game with 0. Once, Ctrl+V in the name form's box still pastes the
# desktop's clipboard after such a menu (an Alt+letter menu once left Alt down for good).
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_and_quit.sh"

e2e_on_fail() { e2e_keep_shots "$BUILD/e2e/menu_keys"; }

e2e_require Xvfb xdotool openbox wmctrl xclip import compare convert
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

# Left held for a moment moves the little man: play goes on and the game has its keys.
player_moves() {  # what
    local before after
    e2e_until 10 pq_level_shown || e2e_fail "$1: the level is not on screen"
    before=$(e2e_player_x pq_level.png)
    xdotool keydown Left
    sleep 0.5
    xdotool keyup Left
    sleep 0.2
    e2e_shot pq_moved.png
    after=$(e2e_player_x pq_moved.png)
    [ -n "$after" ] && [ "$after" != "$before" ] || e2e_fail "$1: Left did not move the player ($before, then ${after:-gone})"
}

# name|keys, each sequence typed during play.
ROWS=(
    "Alt+F, Escape twice|alt+f Escape Escape"
    "Alt+O, Escape twice|alt+o Escape Escape"
    "Alt+?, Escape twice|alt+question Escape Escape"
    "F10, Escape once|F10 Escape"
    "F10, Down, Escape twice|F10 Down Escape Escape"
    "Alt+F, Escape once, Alt|alt+f Escape Alt_L"
    "Alt+O, Abilita Joystick chosen|alt+o a"
)
for row in "${ROWS[@]}"; do
    name=${row%%|*}
    keys=${row#*|}
    pq_start SDL_AUDIODRIVER=dummy
    xdotool key g
    e2e_until 20 pq_level_shown || e2e_fail "$name: level 1 is not on screen"
    # shellcheck disable=SC2086
    xdotool key --delay 150 $keys
    sleep 0.3
    player_moves "$name"
    xdotool key ctrl+q
    pq_expect_clean_exit "$name, then Ctrl+Q"
    echo "ok: $name"
done

# The paste: Alt+F, Escape twice during play, then the game lost to the bee and a name pasted.
pq_start SDL_AUDIODRIVER=dummy
xdotool key g
e2e_until 20 pq_level_shown || e2e_fail "level 1 is not on screen"
xdotool key --delay 150 alt+f Escape Escape
sleep 0.3
xdotool keydown Right
FORM=""
END=$((SECONDS + 60))
while [ "$SECONDS" -lt "$END" ] && [ -z "$FORM" ]; do
    pq_alive
    sleep 0.2
    FORM=$(xdotool search --onlyvisible --name '^Classifica$' 2>/dev/null | head -n 1)
done
xdotool keyup Right
[ -n "$FORM" ] || e2e_fail "no name form after walking into the bee for 60 s"
sleep 0.5
printf 'lia' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
E2E_PIDS+=("$!")
clip_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
e2e_until 5 clip_is lia || e2e_fail "xclip did not take the clipboard"
xdotool key --clearmodifiers ctrl+v
sleep 0.3
xdotool key --clearmodifiers ctrl+a ctrl+c
e2e_until 5 clip_is LIA || e2e_fail "after Alt+F's menu Ctrl+V pasted nothing: the box gave back '$(xclip -o -selection clipboard 2>/dev/null)'"
xdotool key --clearmodifiers Return
sleep 0.5
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
xdotool key ctrl+q
pq_expect_clean_exit "the name form, then Ctrl+Q"
echo "ok: Alt+F's menu, then a paste in the name box"
echo "PASS: after every keyboard menu the game keys, Ctrl+Q and the paste work"
