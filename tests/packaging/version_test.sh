#!/usr/bin/env bash
# One version: project(VERSION) in CMakeLists.txt is the one written by hand; NEWS.md's newest
# entry, debian/changelog, the man page, the README's package names, the metadata made from
# NEWS.md and the game's --version all say the same, and the man page carries the release's date.
set -u
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

VERSION=$(sed -n 's/^project(Tobbel VERSION \([0-9]*\.[0-9]*\.[0-9]*\) .*/\1/p' "$SOURCE/CMakeLists.txt")
[ -n "$VERSION" ] || fail "CMakeLists.txt names no project(Tobbel VERSION X.Y.Z ...)"

heading=$(grep -m 1 '^## ' "$SOURCE/NEWS.md")
[[ "$heading" =~ ^##\ ([0-9.]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]] || fail "NEWS.md's first heading is '$heading'"
[ "${BASH_REMATCH[1]}" = "$VERSION" ] || fail "NEWS.md's newest release is ${BASH_REMATCH[1]}, the project is $VERSION"
DATE=${BASH_REMATCH[2]}

# The package is native: its version is the project's, with no Debian revision.
changelog=$(sed -n '1s/^tobbel (\([^)]*\)) .*/\1/p' "$SOURCE/debian/changelog")
[ "$changelog" = "$VERSION" ] || fail "debian/changelog is at '$changelog', the project at $VERSION"
grep -qx '3.0 (native)' "$SOURCE/debian/source/format" || fail "debian/source/format is not 3.0 (native)"
grep -q 'tobbel-data (= ${source:Version})' "$SOURCE/debian/control" || fail "tobbel's hold on tobbel-data is not exact"

th=$(grep -m 1 '^\.TH ' "$SOURCE/packaging/tobbel.6")
[ "$th" = ".TH TOBBEL 6 $DATE \"Tobbel $VERSION\" \"Games\"" ] ||
    fail "the man page's title line is '$th', not at version $VERSION of $DATE"

others=$(grep -o 'tobbel\(-data\)\?[_-][0-9][0-9.]*[0-9]' "$SOURCE/README.md" | grep -v "[_-]$VERSION\$" | sort -u)
[ -z "$others" ] || fail "the README names other versions: $others"

METAINFO="$BUILD/packaging/io.github.tobbel.Tobbel.metainfo.xml"
release=$(grep -m 1 -o '<release version="[^"]*" date="[^"]*"' "$METAINFO")
[ "$release" = "<release version=\"$VERSION\" date=\"$DATE\"" ] || fail "the metadata's newest release is '$release'"
grep -q "tobbel/v$VERSION/docs/title.png" "$METAINFO" || fail "the screenshots are not those of the tag v$VERSION"

out=$("$BUILD/tobbel" --version) || fail "tobbel --version failed"
[ "$out" = "Tobbel $VERSION" ] || fail "tobbel --version says '$out'"
echo "PASS: version $VERSION of $DATE everywhere"
