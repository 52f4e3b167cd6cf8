#!/usr/bin/env bash
# A game played with an audio device (SDL's dummy driver) until both its sounds have played,
# then ended each way a player ends it: Ctrl+Q, File > Esci by keyboard and by mouse, the window
# manager's close, Alt+F4, SIGTERM and SIGINT. Each ends with exit status 0 and nothing on
# stderr (a sound played on a device once made every such end a crash at exit).
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_and_quit.sh"

e2e_on_fail() { e2e_keep_shots "$BUILD/e2e/quit_ways"; }

e2e_require Xvfb xdotool openbox wmctrl import compare convert
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

for way in ${QUIT_WAYS:-ctrl_q esci_keys esci_mouse wm_close alt_f4 sigterm sigint}; do
    pq_start SDL_AUDIODRIVER=dummy
    pq_play_both_sounds
    pq_quit "$way"
    pq_expect_clean_exit "$way"
    echo "ok: $way"
done
echo "PASS: after both sounds played on a device, every way of quitting ends with 0 and a quiet stderr"
