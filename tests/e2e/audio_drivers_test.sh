#!/usr/bin/env bash
# The game on real audio paths, each until both its sounds have played and then ended: SDL's
# disk driver (what it played is checked in the file it writes) and a PulseAudio server of the
# test's own with a null sink (checked on the sink's monitor). Each ends with exit status 0 and
# nothing on stderr. Without a PulseAudio that starts here, its rows say so and are skipped.
# Arguments: build folder, source folder.
set -u

BUILD=$(cd "$1" && pwd)
GAME="$BUILD/tobbel"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/play_and_quit.sh"

e2e_on_fail() {
    e2e_keep_shots "$BUILD/e2e/audio_drivers"
    [ -f "$E2E_WORK/pulse.log" ] && tail -n 20 "$E2E_WORK/pulse.log" >&2
}

e2e_require Xvfb xdotool openbox wmctrl import compare convert
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_start_xvfb
e2e_start_openbox
e2e_private_home
cd "$BUILD" || e2e_fail "cannot enter $BUILD"

# Bytes of sound that are not silence in a raw recording. The lost life's sound alone is some
# 130 000 bytes of 16-bit stereo; the coin's some 17 000.
loud_bytes() { tr -d '\000' <"$1" | wc -c; }
LOUD_ENOUGH=100000

# SDL's disk driver: what the device played, in a file.
RAW="$E2E_WORK/disk.raw"
PQ_EXPECTED_STDERR='^CRITICAL: (You are using the SDL disk i/o audio driver!| Writing to file \[.*\]\.)$'
for way in ctrl_q sigterm; do
    rm -f "$RAW"
    pq_start SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$RAW"
    pq_play_both_sounds
    pq_quit "$way"
    pq_expect_clean_exit "disk, $way"
    [ "$(loud_bytes "$RAW")" -gt "$LOUD_ENOUGH" ] || e2e_fail "disk, $way: the device played $(loud_bytes "$RAW") bytes of sound"
    echo "ok: disk, $way"
done

PQ_EXPECTED_STDERR=""

# PulseAudio: a server of this test's own, private to its folder, with a null sink.
skipped=0
start_pulse() {
    command -v pulseaudio >/dev/null && command -v parec >/dev/null && command -v pactl >/dev/null || return 1
    mkdir -p "$E2E_WORK/pulse"
    export PULSE_SERVER="unix:$E2E_WORK/pulse/native" PULSE_RUNTIME_PATH="$E2E_WORK/pulse"
    XDG_RUNTIME_DIR="$E2E_WORK/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        --use-pid-file=no --log-target=stderr \
        --load="module-null-sink sink_name=tobbel_test" \
        --load="module-native-protocol-unix socket=$E2E_WORK/pulse/native auth-anonymous=1" \
        >"$E2E_WORK/pulse.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_until 10 pactl info >/dev/null 2>&1
}
if start_pulse; then
    for way in esci_keys sigint; do
        parec -d tobbel_test.monitor --format=s16le --rate=44100 --channels=2 >"$E2E_WORK/pulse.raw" 2>/dev/null &
        RECORDER=$!
        E2E_PIDS+=("$RECORDER")
        pq_start SDL_AUDIODRIVER=pulseaudio
        pq_play_both_sounds
        pq_quit "$way"
        pq_expect_clean_exit "pulseaudio, $way"
        sleep 0.5
        kill "$RECORDER" 2>/dev/null
        wait "$RECORDER" 2>/dev/null
        [ "$(loud_bytes "$E2E_WORK/pulse.raw")" -gt "$LOUD_ENOUGH" ] ||
            e2e_fail "pulseaudio, $way: the sink heard $(loud_bytes "$E2E_WORK/pulse.raw") bytes of sound"
        echo "ok: pulseaudio, $way"
    done
else
    echo "SKIP: pulseaudio rows: no PulseAudio server could be started here ($(tail -n 1 "$E2E_WORK/pulse.log" 2>/dev/null))"
    skipped=1
fi
echo "PASS: the disk driver$([ $skipped -eq 0 ] && echo ' and PulseAudio') played both sounds and each game ended with 0"
