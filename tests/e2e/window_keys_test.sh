#!/usr/bin/env bash
# A window opened through the SDL display on its own Xvfb receives a key sent with xdotool as
# WM_KEYDOWN and WM_CHAR (with no edit control, so without SDL's text input: the characters come
# from the keys and the layout, US and Italian), Alt+key as WM_SYSCHAR by the character it
# gives, and shows the title it was given.
set -euo pipefail
build="$1"
probe="$build/e2e/window_keys_probe"
. "$(dirname "$0")/lib.sh"

e2e_on_fail() {
    echo "--- probe stdout"; cat "$E2E_WORK/out" || true
    echo "--- probe stderr"; cat "$E2E_WORK/err" || true
}

e2e_require Xvfb xdotool
[ -x "$probe" ] || e2e_fail "missing $probe (build the window_keys_probe target)"
e2e_start_xvfb
e2e_private_home

"$probe" >"$E2E_WORK/out" 2>"$E2E_WORK/err" &
probe_pid=$!
E2E_PIDS+=("$probe_pid")
wait_for() {  # pattern, what
    e2e_wait_output "$probe_pid" "$E2E_WORK/out" -x "$1" && return 0
    kill -0 "$probe_pid" 2>/dev/null || e2e_fail "probe ended while waiting for $2"
    e2e_fail "no $2"
}
wait_for READY "start-up"

window="$(xdotool search --sync --onlyvisible --name 'Sonda tasti' | head -n 1)"
[ -n "$window" ] || e2e_fail "window not found"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Sonda tasti è" ] || e2e_fail "title reads '$title'"

# Keys go to the window that has the focus when they are sent: wait until it is ours.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers a
wait_for "WM_KEYDOWN 65" "WM_KEYDOWN for the A key"
wait_for "WM_CHAR 97" "WM_CHAR for 'a'"
xdotool key --clearmodifiers shift+slash
wait_for "WM_CHAR 63" "WM_CHAR for Shift+/ ('?')"
xdotool key --clearmodifiers alt+shift+slash
wait_for "WM_SYSCHAR 63" "WM_SYSCHAR for Alt+Shift+/ ('?')"
# On an Italian keyboard '?' is Shift and the key right of 0 (apostrophe): the characters
# follow the layout, not the key's place.
if command -v setxkbmap >/dev/null 2>&1 && setxkbmap -display "$DISPLAY" it 2>/dev/null; then
    at_least() { [ "$(grep -c -x "$1" "$E2E_WORK/out" 2>/dev/null)" -ge "$2" ]; }
    wait_count() {  # line, how many, what
        e2e_until 10 at_least "$1" "$2" || e2e_fail "no $3"
    }
    sleep 0.3
    xdotool key --clearmodifiers shift+apostrophe
    wait_count "WM_CHAR 63" 2 "WM_CHAR for '?' on the Italian layout"
    xdotool key --clearmodifiers alt+shift+apostrophe
    wait_count "WM_SYSCHAR 63" 2 "WM_SYSCHAR for Alt+'?' on the Italian layout"
    xdotool key --clearmodifiers egrave
    wait_for "WM_CHAR 232" "WM_CHAR for the Italian key è"
    setxkbmap -display "$DISPLAY" us 2>/dev/null
else
    echo "note: setxkbmap cannot change the layout here; the Italian keys are not tried"
fi
xdotool key --clearmodifiers Return
wait_for "WM_KEYDOWN 13" "WM_KEYDOWN for Enter"
wait_for "WM_CHAR 13" "WM_CHAR for Enter"

xdotool key --clearmodifiers Escape
e2e_wait_exit "$probe_pid" || e2e_fail "probe still running after Escape"
set +e
wait "$probe_pid"
code=$?
set -e
[ "$code" -eq 0 ] || e2e_fail "probe exit code $code"
echo "PASS"
