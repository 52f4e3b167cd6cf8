#!/usr/bin/env bash
# Builds the release as a distribution does: the source tarball of tools/dist.sh (of the
# committed tree plus the changes to tracked files), the Debian source package and both binary
# packages from it with dpkg-buildpackage; lintian shows no error, warning or information on any
# of them (the overrides of debian/, each with its reason, count); then runs the autopkgtest
# commands of debian/tests against the two packages unpacked in a scratch folder, and autopkgtest
# itself when TOBBEL_AUTOPKGTEST_CHROOT names a Debian 12 chroot to run it in. Outside a git
# checkout (an unpacked tarball) the packages are built from a copy of the source folder.
# Arguments: build folder, source folder. Skipped (77) without the Debian tools.
set -u
SOURCE=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.sh"

for tool in dpkg-buildpackage dpkg-source dh lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
e2e_require dpkg-deb dpkg-parsechangelog Xvfb xdotool import compare
VERSION=$(sed -n 's/^project(Tobbel VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
TREE="$E2E_WORK/tobbel-$VERSION"

if ! command -v git >/dev/null || ! git -C "$SOURCE" rev-parse --git-dir >/dev/null 2>&1; then
    echo "not a git checkout: the tarball is not made here, the packages come from a copy of $SOURCE"
    mkdir -p "$TREE"
    tar -C "$SOURCE" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -C "$TREE" -xf - ||
        e2e_fail "cannot copy the source folder"
else
    # The tarball: the revision's files under tobbel-VERSION/ and nothing the build makes; the
    # same revision gives the same file.
    REV=$(git -C "$SOURCE" stash create 2>/dev/null)
    REV=${REV:-HEAD}
    TARBALL=$("$SOURCE/tools/dist.sh" "$E2E_WORK/dist" "$REV" 2>"$E2E_WORK/dist.log") ||
        e2e_fail "tools/dist.sh failed: $(cat "$E2E_WORK/dist.log")"
    [ "$(basename "$TARBALL")" = "tobbel-$VERSION.tar.gz" ] || e2e_fail "the tarball is $TARBALL"
    "$SOURCE/tools/dist.sh" "$E2E_WORK/again" "$REV" >/dev/null 2>&1 && cmp -s "$TARBALL" "$E2E_WORK/again/tobbel-$VERSION.tar.gz" ||
        e2e_fail "two tarballs of the same revision differ"
    tar tzf "$TARBALL" >"$E2E_WORK/tarball.list" || e2e_fail "the tarball cannot be read"
    grep -v "^tobbel-$VERSION/" "$E2E_WORK/tarball.list" | head -n 3 | grep . &&
        e2e_fail "the tarball holds files outside tobbel-$VERSION/"
    grep -E '/(build[^/]*|obj-[^/]*|\.git)/|CMakeCache\.txt$|\.(deb|o|a)$' "$E2E_WORK/tarball.list" | head -n 3 | grep . &&
        e2e_fail "the tarball holds build products"
    for f in CMakeLists.txt NEWS.md run-tests debian/control debian/rules debian/changelog debian/source/format \
        debian/tests/control packaging/source-date-epoch; do
        grep -qx "tobbel-$VERSION/$f" "$E2E_WORK/tarball.list" || e2e_fail "$f is not in the tarball"
    done
    tar xzf "$TARBALL" -C "$E2E_WORK" || e2e_fail "the tarball does not unpack"
    grep -qx '[0-9]\{9,\}' "$TREE/packaging/source-date-epoch" ||
        e2e_fail "the tarball carries no commit time: $(cat "$TREE/packaging/source-date-epoch")"
fi

# The packages, from the unpacked tarball (or the copy). The suite has just run the build's own tests.
[ "$(dpkg-parsechangelog -l "$TREE/debian/changelog" -S Version)" = "$VERSION" ] ||
    e2e_fail "debian/changelog is not at version $VERSION"
(cd "$TREE" && DEB_BUILD_OPTIONS="nocheck parallel=${TOBBEL_JOBS:-$(nproc)}" dpkg-buildpackage -us -uc) \
    >"$E2E_WORK/buildpackage.log" 2>&1 || e2e_fail "dpkg-buildpackage failed: $(tail -n 40 "$E2E_WORK/buildpackage.log")"
ARCH=$(dpkg --print-architecture)
DSC="$E2E_WORK/tobbel_$VERSION.dsc"
CHANGES="$E2E_WORK/tobbel_${VERSION}_$ARCH.changes"
GAME_DEB="$E2E_WORK/tobbel_${VERSION}_$ARCH.deb"
DATA_DEB="$E2E_WORK/tobbel-data_${VERSION}_all.deb"
for f in "$DSC" "$CHANGES" "$GAME_DEB" "$DATA_DEB" "$E2E_WORK/tobbel_$VERSION.tar.xz"; do
    [ -f "$f" ] || e2e_fail "$(basename "$f") was not made: $(ls "$E2E_WORK")"
done

# What each package holds, and the game's exact hold on its data.
dpkg-deb -c "$GAME_DEB" | awk '{ print $6 }' | sed 's|^\./||' >"$E2E_WORK/game.list"
dpkg-deb -c "$DATA_DEB" | awk '{ print $6 }' | sed 's|^\./||' >"$E2E_WORK/data.list"
for f in usr/games/tobbel usr/libexec/tobbel/tobbel usr/share/man/man6/tobbel.6.gz \
    usr/share/applications/io.github.tobbel.Tobbel.desktop usr/share/metainfo/io.github.tobbel.Tobbel.metainfo.xml \
    usr/share/doc/tobbel/copyright usr/share/doc/tobbel/changelog.gz; do
    grep -qx "$f" "$E2E_WORK/game.list" || e2e_fail "$f is not in tobbel"
done
for f in usr/share/games/tobbel/images_games/logo.bmp usr/share/games/tobbel/homepage/index.html \
    usr/share/icons/hicolor/16x16/apps/io.github.tobbel.Tobbel.png usr/share/icons/hicolor/512x512/apps/io.github.tobbel.Tobbel.png \
    usr/share/icons/hicolor/scalable/apps/io.github.tobbel.Tobbel.svg usr/share/doc/tobbel-data/copyright; do
    grep -qx "$f" "$E2E_WORK/data.list" || e2e_fail "$f is not in tobbel-data"
done
! grep -q '^usr/share/games/' "$E2E_WORK/game.list" || e2e_fail "tobbel holds data that belongs to tobbel-data"
! grep -qE '^usr/(games|libexec|bin)/' "$E2E_WORK/data.list" || e2e_fail "tobbel-data holds programs"
[ "$(dpkg-deb -f "$DATA_DEB" Architecture)" = all ] || e2e_fail "tobbel-data is not Architecture: all"
dpkg-deb -f "$GAME_DEB" Depends | tr ',' '\n' | grep -qx " *tobbel-data (= $VERSION)" ||
    e2e_fail "tobbel does not depend on tobbel-data (= $VERSION): $(dpkg-deb -f "$GAME_DEB" Depends)"

# lintian_clean LOG [ARGS...]: lintian shows nothing, overridden tags aside.
lintian_clean() {
    local log=$1 status
    shift
    lintian -EvIL +pedantic --fail-on error,warning,info --display-info "$@" >"$E2E_WORK/$log" 2>&1
    status=$?
    grep -v -e '^running with root privileges' "$E2E_WORK/$log" >"$E2E_WORK/tags"
    [ "$status" -eq 0 ] && [ ! -s "$E2E_WORK/tags" ] || e2e_fail "lintian $* (exit $status):
$(cat "$E2E_WORK/tags")"
}
lintian_clean lintian.log "$DSC" "$GAME_DEB" "$DATA_DEB"
# A .changes file takes no overrides, and its Maintainer and Changed-By name the project without
# a mail address, as the packages' own do (there is none to give): that one tag is let pass.
lintian_clean lintian-changes.log --suppress-tags malformed-contact "$CHANGES"

# The autopkgtest commands, against the packages unpacked into a scratch root.
for deb in "$GAME_DEB" "$DATA_DEB"; do dpkg-deb -x "$deb" "$E2E_WORK/root" || e2e_fail "cannot unpack $deb"; done
TESTS=$(sed -n 's/^Tests: *//p' "$TREE/debian/tests/control")
[ -n "$TESTS" ] || e2e_fail "debian/tests/control names no test"
for t in $TESTS; do
    (cd "$TREE" && TOBBEL_COMMAND="$E2E_WORK/root/usr/games/tobbel" "debian/tests/$t") >"$E2E_WORK/test-$t.log" 2>&1 ||
        e2e_fail "debian/tests/$t failed: $(cat "$E2E_WORK/test-$t.log")"
done

if [ -n "${TOBBEL_AUTOPKGTEST_CHROOT:-}" ]; then
    command -v autopkgtest >/dev/null || e2e_fail "autopkgtest is not installed"
    autopkgtest "$CHANGES" -- chroot "$TOBBEL_AUTOPKGTEST_CHROOT" >"$E2E_WORK/autopkgtest.log" 2>&1 ||
        e2e_fail "autopkgtest failed: $(tail -n 40 "$E2E_WORK/autopkgtest.log")"
    echo "autopkgtest in $TOBBEL_AUTOPKGTEST_CHROOT: $(awk '/@@@@ summary/ { s = 1 } s && $2 == "PASS"' "$E2E_WORK/autopkgtest.log" | wc -l) tests passed"
else
    echo "autopkgtest itself: not run (TOBBEL_AUTOPKGTEST_CHROOT names no chroot); its commands ran against the unpacked packages"
fi
echo "PASS: the source package, tobbel and tobbel-data $VERSION are built and lintian-clean; debian/tests:" $TESTS
