#!/usr/bin/env bash
# Installs into a temporary prefix in the Debian games layout and starts the installed launcher
# from an unrelated folder: the game must find its pictures and show the title screen, its window
# must carry the class the desktop entry names, and "? -> Home" must open the installed page.
# Arguments: build folder, source folder.
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"

for tool in Xvfb xdotool xprop import convert identify; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
PREFIX="$E2E_WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$E2E_WORK/install.log" 2>&1 ||
    e2e_fail "install failed: $(cat "$E2E_WORK/install.log")"

DATA="$PREFIX/share/games/tobbel"
DESKTOP="$PREFIX/share/applications/io.github.tobbel.Tobbel.desktop"
for f in games/tobbel libexec/tobbel/tobbel share/games/tobbel/images_games/logo.bmp \
    share/games/tobbel/homepage/index.html share/games/tobbel/homepage/title.png \
    share/applications/io.github.tobbel.Tobbel.desktop share/metainfo/io.github.tobbel.Tobbel.metainfo.xml \
    share/man/man6/tobbel.6.gz share/doc/tobbel/copyright share/doc/tobbel/NEWS.md \
    share/icons/hicolor/scalable/apps/io.github.tobbel.Tobbel.svg; do
    [ -e "$PREFIX/$f" ] || e2e_fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256 512; do
    icon="$PREFIX/share/icons/hicolor/${size}x$size/apps/io.github.tobbel.Tobbel.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || e2e_fail "no ${size}x$size icon"
done
[ ! -e "$PREFIX/bin/tobbel" ] || e2e_fail "a command was installed in bin/ as well"
# Only what a Debian package holds on top stays out of a plain install.
[ ! -e "$PREFIX/share/lintian" ] && [ ! -e "$PREFIX/share/doc/tobbel-data" ] || e2e_fail "packaging files were installed"
[ "$(find "$DATA/images_games" -name '*.bmp' | wc -l)" -eq 19 ] || e2e_fail "pictures missing"
gzip -t "$PREFIX/share/man/man6/tobbel.6.gz" || e2e_fail "the man page is not a gzip file"
# The metadata passes the pedantic check. AppStream before 1.0 (Debian 12's 0.16) does not know
# <developer> yet, which the metadata gives beside its older developer_name: that one line may
# show there.
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$PREFIX/share/metainfo/io.github.tobbel.Tobbel.metainfo.xml" \
        >"$E2E_WORK/appstream.log" 2>&1 || e2e_fail "metadata invalid: $(cat "$E2E_WORK/appstream.log")"
    known=nothing
    case "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" in
    0.*) known='^I: io.github.tobbel.Tobbel:[0-9]*: unknown-tag developer$' ;;
    esac
    ! grep '^[EWI]:' "$E2E_WORK/appstream.log" | grep -qv "$known" ||
        e2e_fail "metadata not clean: $(cat "$E2E_WORK/appstream.log")"
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$DESKTOP" >"$E2E_WORK/desktop.log" 2>&1 ||
        e2e_fail "desktop entry invalid: $(cat "$E2E_WORK/desktop.log")"
fi
WM_CLASS_WANTED=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")
[ -n "$WM_CLASS_WANTED" ] || e2e_fail "the desktop entry names no StartupWMClass"

# A stand-in xdg-open, first on PATH, writes down what it was asked to open.
mkdir -p "$E2E_WORK/fakebin"
printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/opened.part" && /bin/mv "%s/opened.part" "%s/opened"\n' \
    "$E2E_WORK" "$E2E_WORK" "$E2E_WORK" >"$E2E_WORK/fakebin/xdg-open"
chmod +x "$E2E_WORK/fakebin/xdg-open"
export PATH="$E2E_WORK/fakebin:$PATH"

e2e_start_xvfb
e2e_private_home
mkdir -p "$E2E_WORK/elsewhere"
cd "$E2E_WORK/elsewhere" || e2e_fail "cannot enter a folder"
"$PREFIX/games/tobbel" >"$E2E_WORK/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
e2e_wait_window "$GAME_PID" || e2e_fail "no game window: $(cat "$E2E_WORK/game.log")"
# The title picture is on screen: its centre rows match logo.bmp.
title_shown() {
    e2e_shot shot.png
    DIFF=$(compare -metric AE "$E2E_WORK/shot.png[800x200+$CX+$((CY + 250))]" \
        "$DATA/images_games/logo.bmp[800x200+0+250]" null: 2>&1)
    [ "$DIFF" = "0" ]
}
e2e_until 20 title_shown || e2e_fail "the title screen is not shown ($DIFF pixels differ)"

# The window's class is the one the desktop entry promises, so docks match it to its launcher.
CLASS=$(xprop -id "$WINDOW" WM_CLASS 2>/dev/null)
case "$CLASS" in
*"\"$WM_CLASS_WANTED\"") ;;
*) e2e_fail "window class is $CLASS, the desktop entry says $WM_CLASS_WANTED" ;;
esac

# "? -> Home" from the keyboard: F10 opens the menu bar, two steps right reach "?", Down opens
# it and Enter chooses its one item.
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --delay 150 F10 Right Right Down Return
e2e_until 10 test -s "$E2E_WORK/opened" || e2e_fail "Home opened nothing: $(cat "$E2E_WORK/game.log")"
OPENED=$(cat "$E2E_WORK/opened")
[ "$OPENED" = "$(cd "$DATA/homepage" && pwd -P)/index.html" ] ||
    e2e_fail "Home opened $OPENED, not the installed page"
kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended after Home"
e2e_end_game "$GAME_PID" "$E2E_WORK/game.log"
echo "PASS: installed launcher started from another folder shows the title screen; Home opens the installed page"
