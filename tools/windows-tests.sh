#!/usr/bin/env bash
# Builds the Windows target with mingw-w64 into build-win/ and runs its tests under Wine: the
# unit and rule suites and the whole game on an X server, its title compared with the Linux
# build's. Skips, saying so, when the compiler or Wine is missing.
# Argument: the Linux build folder (default build/).
set -uo pipefail
TOBBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux_build=$(cd "${1:-$TOBBEL_ROOT/build}" && pwd)
build="$TOBBEL_ROOT/build-win"

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
    echo "SKIP: the Windows tests (x86_64-w64-mingw32-g++-posix is not installed: g++-mingw-w64-x86-64-posix)"
    exit 0
fi
if [ ! -x /usr/lib/wine/wine64 ] && ! command -v wine64 >/dev/null 2>&1; then
    echo "SKIP: the Windows tests (wine64 is not installed)"
    exit 0
fi
start=$SECONDS
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$TOBBEL_ROOT" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$TOBBEL_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
cmake "$build" -DTOBBEL_LINUX_BUILD="$linux_build" -DTOBBEL_WERROR=$werror >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" || exit 1
cd "$build" || exit 1
ctest --output-on-failure -j "$(nproc)"
status=$?
echo "The Windows part took $((SECONDS - start)) s."
exit $status
