#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
# The e2e tests are left out (ctest -LE e2e): they drive the real program on Xvfb and are slow
# under the sanitizers; the game suite plays the same flows on the virtual display. One real
# game is played all the same: with SDL's dummy audio driver, until both sounds have played on
# the device, then ended with Ctrl+Q and once with SIGTERM, so that a fault of the shutdown (a
# double free at exit) fails here.
#   tools/sanitize.sh [extra ctest arguments]
set -euo pipefail
TOBBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$TOBBEL_ROOT/tools/setup.sh"
tobbel_install "${tobbel_packages_build[@]}" "${tobbel_packages_test[@]}"
build="$TOBBEL_ROOT/build-asan"
tobbel_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBBEL_SANITIZE=ON -DTOBBEL_TESTS=ON \
    -DTOBBEL_BENCH=OFF -DTOBBEL_WERROR=ON
cmake --build "$build" -j "$(nproc)"

# fontconfig keeps its parsed configuration for the whole process.
suppressions="$build/lsan.supp"
printf 'leak:libfontconfig.so\n' > "$suppressions"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
status=0
ctest --output-on-failure -j "$(nproc)" -LE e2e --timeout 900 "$@" || status=1
QUIT_WAYS="ctrl_q sigterm" ctest --output-on-failure -R '^e2e\.quit_ways_test$' --timeout 900 || status=1
exit $status
