#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a distribution would: lintian
# shows no error, warning or information (the package's own overrides, each with its reason,
# count), the files are in the Debian games layout and the game is stripped.
# Arguments: build folder, source folder. Skipped (77) when lintian is not installed.
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/lib.sh"

command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
e2e_require cpack dpkg-deb readelf
cpack --config "$BUILD/CPackConfig.cmake" -B "$E2E_WORK/pkg" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_WORK/cpack.log")"
debs=("$E2E_WORK"/pkg/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || e2e_fail "no package was written: $(cat "$E2E_WORK/cpack.log")"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$E2E_WORK/contents"
for f in usr/games/tobbel usr/share/games/tobbel/images_games/logo.bmp \
    usr/share/games/tobbel/homepage/index.html usr/share/man/man6/tobbel.6.gz \
    usr/share/doc/tobbel/copyright usr/share/doc/tobbel/changelog.Debian.gz; do
    grep -qx "$f" "$E2E_WORK/contents" || e2e_fail "$f is not in the package"
done
! grep -q '^usr/bin/' "$E2E_WORK/contents" || e2e_fail "the package installs into /usr/bin"

dpkg-deb -x "$deb" "$E2E_WORK/root"
game="$E2E_WORK/root/usr/libexec/tobbel/tobbel"
[ -x "$game" ] || e2e_fail "the game is not at /usr/libexec/tobbel/tobbel"
readelf -S "$game" | grep -q ' \.symtab ' && e2e_fail "the game is not stripped"
readelf -S "$game" | grep -q ' \.comment ' && e2e_fail "the game keeps its .comment section"

lintian --fail-on error,warning,info --display-info "$deb" >"$E2E_WORK/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$E2E_WORK/lintian.log" >"$E2E_WORK/tags"
[ "$status" -eq 0 ] && [ ! -s "$E2E_WORK/tags" ] || e2e_fail "lintian (exit $status):
$(cat "$E2E_WORK/tags")"
echo "PASS: $(basename "$deb") is lintian-clean in the games layout"
