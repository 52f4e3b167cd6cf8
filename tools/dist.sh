#!/usr/bin/env bash
# tools/dist.sh [OUT_DIR] [REVISION]: writes the source tarball tobbel-VERSION.tar.gz of a
# committed revision (HEAD unless given) into OUT_DIR (the current folder unless given) and
# prints its path. It holds exactly the revision's files under tobbel-VERSION/, no build
# products; their times are the commit's, so the same revision always gives the same file, and
# packaging/source-date-epoch carries that time to builds of the unpacked tree.
set -euo pipefail
out=${1:-.}
rev=${2:-HEAD}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if ! git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
    echo "dist.sh: $top is not a git checkout; the tarball is made from a commit" >&2
    exit 2
fi
commit=$(git -C "$top" rev-parse --verify --quiet "$rev^{commit}") || {
    echo "dist.sh: $rev names no commit" >&2
    exit 2
}
version=$(git -C "$top" show "$commit:CMakeLists.txt" | sed -n 's/^project(Tobbel VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || { echo "dist.sh: no project(Tobbel VERSION ...) in $rev's CMakeLists.txt" >&2; exit 2; }
mkdir -p "$out"
tarball="$(cd "$out" && pwd)/tobbel-$version.tar.gz"
git -C "$top" archive --format=tar.gz --prefix="tobbel-$version/" -o "$tarball" "$commit"
echo "$tarball"
