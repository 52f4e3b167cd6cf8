#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed launcher from an unrelated
# folder: the game must find its pictures and show the title screen.
# Arguments: build folder, source folder.
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
PREFIX="$E2E_WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$E2E_WORK/install.log" 2>&1 ||
    e2e_fail "install failed: $(cat "$E2E_WORK/install.log")"

for f in bin/tobbel share/tobbel/images_games/logo.bmp share/applications/io.github.tobbel.Tobbel.desktop \
    share/metainfo/io.github.tobbel.Tobbel.metainfo.xml share/man/man6/tobbel.6 \
    share/icons/hicolor/256x256/apps/io.github.tobbel.Tobbel.png; do
    [ -e "$PREFIX/$f" ] || e2e_fail "$f was not installed"
done
[ "$(find "$PREFIX/share/tobbel/images_games" -name '*.bmp' | wc -l)" -eq 19 ] || e2e_fail "pictures missing"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/io.github.tobbel.Tobbel.metainfo.xml" \
        >"$E2E_WORK/appstream.log" 2>&1 || e2e_fail "metadata invalid: $(cat "$E2E_WORK/appstream.log")"
fi

e2e_start_xvfb
e2e_private_home
mkdir -p "$E2E_WORK/elsewhere"
cd "$E2E_WORK/elsewhere" || e2e_fail "cannot enter a folder"
"$PREFIX/bin/tobbel" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.log")"
# The title picture is on screen: its centre rows match logo.bmp.
title_shown() {
    e2e_shot shot.png
    DIFF=$(compare -metric AE "$E2E_WORK/shot.png[800x200+$CX+$((CY + 250))]" \
        "$PREFIX/share/tobbel/images_games/logo.bmp[800x200+0+250]" null: 2>&1)
    [ "$DIFF" = "0" ]
}
e2e_until 20 title_shown || e2e_fail "the title screen is not shown ($DIFF pixels differ)"
echo "PASS: installed launcher started from another folder shows the title screen"
