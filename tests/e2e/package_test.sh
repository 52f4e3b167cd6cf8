#!/usr/bin/env bash
# Builds the two Debian packages of cpack from the build folder (the quick way to a local
# install) and checks them as a distribution would: lintian shows no error, warning or
# information (the overrides of debian/, each with its reason, count), the files are in the
# Debian games layout, split between tobbel and tobbel-data, and the game is stripped. Two runs
# without SOURCE_DATE_EPOCH make the same files.
# Arguments: build folder, source folder. Skipped (77) when lintian is not installed.
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"

command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
e2e_require cpack dpkg-deb readelf
env -u SOURCE_DATE_EPOCH cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_WORK/pkg" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_WORK/cpack.log")"
VERSION=$(sed -n 's/^project(Tobbel VERSION \([0-9.]*\).*/\1/p' "$2/CMakeLists.txt")
deb="$E2E_WORK/pkg/tobbel_${VERSION}_$(dpkg --print-architecture).deb"
data="$E2E_WORK/pkg/tobbel-data_${VERSION}_all.deb"
[ -f "$deb" ] && [ -f "$data" ] || e2e_fail "tobbel and tobbel-data were not written: $(ls "$E2E_WORK/pkg")"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$E2E_WORK/contents"
dpkg-deb -c "$data" | awk '{ print $6 }' | sed 's|^\./||' >"$E2E_WORK/data-contents"
for f in usr/games/tobbel usr/share/man/man6/tobbel.6.gz usr/share/doc/tobbel/copyright usr/share/doc/tobbel/changelog.gz; do
    grep -qx "$f" "$E2E_WORK/contents" || e2e_fail "$f is not in tobbel"
done
for f in usr/share/games/tobbel/images_games/logo.bmp usr/share/games/tobbel/homepage/index.html \
    usr/share/doc/tobbel-data/copyright usr/share/doc/tobbel-data/changelog.gz; do
    grep -qx "$f" "$E2E_WORK/data-contents" || e2e_fail "$f is not in tobbel-data"
done
! grep -q '^usr/share/games/' "$E2E_WORK/contents" || e2e_fail "tobbel holds the data"
! grep -q '^usr/bin/' "$E2E_WORK/contents" || e2e_fail "the package installs into /usr/bin"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx " *tobbel-data (= $VERSION)" ||
    e2e_fail "tobbel does not depend on tobbel-data (= $VERSION): $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || e2e_fail "tobbel-data is not Architecture: all"

# Archive times come from the last commit (or the tarball's), not from the moment of packing.
(unset SOURCE_DATE_EPOCH && cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_WORK/again" >/dev/null 2>&1) ||
    e2e_fail "the second cpack failed"
cmp -s "$deb" "$E2E_WORK/again/$(basename "$deb")" && cmp -s "$data" "$E2E_WORK/again/$(basename "$data")" ||
    e2e_fail "two cpack runs made different packages"

# cpack's source tarball: the sources under tobbel-VERSION/, none of the build folder.
cpack --config "$BUILD/CPackSourceConfig.cmake" -B "$E2E_WORK/src" >"$E2E_WORK/cpack-source.log" 2>&1 ||
    e2e_fail "cpack of the sources failed: $(cat "$E2E_WORK/cpack-source.log")"
tar tzf "$E2E_WORK/src/tobbel-$VERSION.tar.gz" >"$E2E_WORK/source.list" 2>/dev/null || e2e_fail "no tobbel-$VERSION.tar.gz"
grep -qx "tobbel-$VERSION/CMakeLists.txt" "$E2E_WORK/source.list" && grep -qx "tobbel-$VERSION/debian/control" "$E2E_WORK/source.list" ||
    e2e_fail "the source tarball does not hold the sources under tobbel-$VERSION/: $(head -n 3 "$E2E_WORK/source.list")"
grep -e "^tobbel-$VERSION/$(basename "$BUILD")/" -e 'CMakeCache\.txt$' -e '\.deb$' -e '/\.git$' -e '/\.git/' "$E2E_WORK/source.list" | head -n 3 | grep . &&
    e2e_fail "the source tarball holds build products"

dpkg-deb -x "$deb" "$E2E_WORK/root"
game="$E2E_WORK/root/usr/libexec/tobbel/tobbel"
[ -x "$game" ] || e2e_fail "the game is not at /usr/libexec/tobbel/tobbel"
readelf -S "$game" | grep -q ' \.symtab ' && e2e_fail "the game is not stripped"
readelf -S "$game" | grep -q ' \.comment ' && e2e_fail "the game keeps its .comment section"

lintian -EvIL +pedantic --fail-on error,warning,info --display-info "$deb" "$data" >"$E2E_WORK/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$E2E_WORK/lintian.log" >"$E2E_WORK/tags"
[ "$status" -eq 0 ] && [ ! -s "$E2E_WORK/tags" ] || e2e_fail "lintian (exit $status):
$(cat "$E2E_WORK/tags")"
echo "PASS: $(basename "$deb") and $(basename "$data") are lintian-clean in the games layout and made again the same"
