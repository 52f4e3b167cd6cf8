#!/usr/bin/env bash
# The Windows download under Wine: the zip holds the game, its pictures, the licence and the
# readme; the installer puts the game in Program Files with a Start-menu entry that starts it
# in its folder, and its uninstaller removes all that and keeps the player's scores.
# Arguments: the zip, the installer, source folder, Wine prefix.
set -u
ZIP=$1
INSTALLER=$2
SOURCE=$(cd "$3" && pwd)
WINE_PREFIX=$4
. "$SOURCE/tests/windows/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$ZIP" ] || fail "no zip at $ZIP"
listing=$(cmake -E tar tf "$ZIP") || fail "the zip cannot be read"
for entry in Tobbel/tobbel.exe Tobbel/LICENSE.txt Tobbel/LEGGIMI.txt Tobbel/images_games/logo.bmp \
    Tobbel/images_games/gameover.bmp Tobbel/homepage/index.html; do
    grep -qx "$entry" <<<"$listing" || fail "the zip has no $entry"
done
[ "$(grep -c '^Tobbel/images_games/.*\.bmp$' <<<"$listing")" -eq 19 ] || fail "the zip does not hold the 19 pictures"

if [ ! -f "$INSTALLER" ]; then
    echo "SKIP: no installer (makensis is not installed: Debian package nsis)"
    exit 77
fi
[ -f "$WINE_PREFIX/system.reg" ] || fail "no Wine prefix at $WINE_PREFIX"
export DISPLAY=
C="$WINE_PREFIX/drive_c"
TARGET="$C/Program Files/Tobbel"
LINK="$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Tobbel.lnk"
APPDATA=$(ls -d "$C"/users/*/AppData/Local 2>/dev/null | grep -v '/Public/' | head -n 1)
[ -n "$APPDATA" ] || fail "no local application data folder in the prefix"
rm -rf "$TARGET" "$LINK"

wine_idle
"$WINE" "$INSTALLER" /S >/dev/null 2>&1 || fail "the installer failed"
wine_idle
for f in tobbel.exe LICENSE.txt LEGGIMI.txt images_games/logo.bmp homepage/index.html uninstall.exe; do
    [ -f "$TARGET/$f" ] || fail "not installed: $f"
done
[ -f "$LINK" ] || fail "no Start-menu entry"
# The entry starts the game in its own folder, where images_games is.
grep -qa 'P.r.o.g.r.a.m. .F.i.l.e.s.\\.T.o.b.b.e.l' "$LINK" || grep -qa 'Program Files\\Tobbel' "$LINK" ||
    fail "the Start-menu entry does not lead to the installed game"

# A player's table, then the uninstaller: the game goes, the table stays.
mkdir -p "$APPDATA/Tobbel/Score"
printf '00001250 ANNA         Level 3\n' >"$APPDATA/Tobbel/Score/Classifica.txt"
"$WINE" "$TARGET/uninstall.exe" /S "_?=C:\\Program Files\\Tobbel" >/dev/null 2>&1 || fail "the uninstaller failed"
wine_idle
# Run in place, the uninstaller cannot delete itself; Windows removes it with the folder later.
rm -f "$TARGET/uninstall.exe"
rmdir "$TARGET" 2>/dev/null
[ ! -e "$TARGET" ] || fail "left behind: $(cd "$TARGET" && find . -type f | head)"
[ ! -e "$LINK" ] || fail "the Start-menu entry is still there"
[ "$(cat "$APPDATA/Tobbel/Score/Classifica.txt")" = "00001250 ANNA         Level 3" ] ||
    fail "the uninstaller touched the scores"
rm -rf "$APPDATA/Tobbel"
echo "PASS: the zip holds the game; the installer installs it with a Start-menu entry; the uninstaller keeps the scores"
