#!/usr/bin/env bash
# A window opened through the SDL display on its own Xvfb receives a key sent with xdotool as
# WM_KEYDOWN and WM_CHAR, and shows the title it was given.
set -euo pipefail
build="$1"
probe="$build/e2e/window_keys_probe"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
[ -x "$probe" ] || { echo "missing $probe (build the window_keys_probe target)"; exit 1; }

work="$(mktemp -d)"
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
xvfb_pid=""
probe_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 91 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 1 100); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

fail() {
    echo "FAIL: $*"
    echo "--- probe stdout"; cat "$work/out" || true
    echo "--- probe stderr"; cat "$work/err" || true
    exit 1
}

"$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
wait_for() {  # pattern, what
    for _ in $(seq 1 100); do
        grep -qx "$1" "$work/out" && return 0
        kill -0 "$probe_pid" 2>/dev/null || fail "probe ended while waiting for $2"
        sleep 0.1
    done
    fail "no $2"
}
wait_for READY "start-up"

window="$(xdotool search --sync --name 'Sonda tasti' | head -n 1)"
[ -n "$window" ] || fail "window not found"
title="$(xdotool getwindowname "$window")"
[ "$title" = "Sonda tasti è" ] || fail "title reads '$title'"

xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers a
wait_for "WM_KEYDOWN 65" "WM_KEYDOWN for the A key"
wait_for "WM_CHAR 97" "WM_CHAR for 'a'"
xdotool key --clearmodifiers Return
wait_for "WM_KEYDOWN 13" "WM_KEYDOWN for Enter"
wait_for "WM_CHAR 13" "WM_CHAR for Enter"

xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$probe_pid" 2>/dev/null && fail "probe still running after Escape"
set +e
wait "$probe_pid"
code=$?
set -e
probe_pid=""
[ "$code" -eq 0 ] || fail "probe exit code $code"
echo "PASS"
