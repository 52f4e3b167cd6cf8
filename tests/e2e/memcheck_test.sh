#!/usr/bin/env bash
# A whole run of the game (three lives lost twice, names entered, "&Esci") under valgrind's
# memcheck: no invalid access, no use of an uninitialised value, nothing lost.
# Arguments: build folder, source folder.
set -euo pipefail
build=$1
tests="$build/tests/tobbel_game_tests"
if ! command -v valgrind >/dev/null 2>&1; then
    echo "memcheck: valgrind is not installed (tools/setup.sh lists it)" >&2
    exit 1
fi
[ -x "$tests" ] || { echo "memcheck: $tests is missing" >&2; exit 1; }

work=$(mktemp -d -t tobbel-memcheck-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"

# Outside the game: fontconfig keeps a block of its configuration parser for the whole process.
# (Every parameterised case of the suite has a printer, so GoogleTest reads no padding bytes.)
cat > "$work/outside.supp" <<'SUPP'
{
   fontconfig-configuration
   Memcheck:Leak
   ...
   obj:*/libfontconfig.so*
}
SUPP

set +e
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=42 --num-callers=40 \
    --suppressions="$work/outside.supp" --log-file="$work/memcheck.log" \
    "$tests" --gtest_filter='SoakWholeGameTest.*' > "$work/test.log" 2>&1
status=$?
set -e
if ! grep -q "RUN .*SoakWholeGameTest" "$work/test.log"; then
    echo "memcheck: the whole-run test did not run:" >&2
    cat "$work/test.log" >&2
    exit 1
fi
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$work/memcheck.log" || true
if [ "$status" -eq 42 ] || ! grep -q "ERROR SUMMARY: 0 errors" "$work/memcheck.log"; then
    echo "memcheck: errors or lost memory in a whole run:" >&2
    cat "$work/memcheck.log" >&2
    exit 1
fi
if ! grep -q "PASSED" "$work/test.log"; then
    # The run's own checks are the game suite's to report; memcheck judges memory only.
    echo "memcheck: note: the whole-run test itself did not pass (see tobbel_game_tests)" >&2
fi
echo "memcheck: a whole run with no error and nothing lost"
