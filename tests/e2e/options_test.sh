#!/usr/bin/env bash
# The command line: --help and --version answer without a display or pictures and start no game;
# anything else is refused. The man page names every key and option the help names.
# Arguments: build folder, source folder.
set -u
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$(dirname "$0")/lib.sh"
GAME="$BUILD/tobbel"
[ -x "$GAME" ] || e2e_fail "no game at $GAME"
e2e_private_home
unset DISPLAY WAYLAND_DISPLAY
cd "$E2E_WORK" || e2e_fail "cannot enter a folder"  # no pictures here

run() {  # name args...: exit status into STATUS, output into $E2E_WORK/NAME.out and .err
    local name=$1
    shift
    timeout 10 "$GAME" "$@" >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" </dev/null
    STATUS=$?
}

for option in --help -h "--help --help" "-h --help"; do
    # shellcheck disable=SC2086
    run help $option
    [ "$STATUS" -eq 0 ] || e2e_fail "$option ended with $STATUS: $(cat "$E2E_WORK/help.err")"
    grep -q '^Usage: tobbel' "$E2E_WORK/help.out" || e2e_fail "$option printed no usage"
    [ ! -s "$E2E_WORK/help.err" ] || e2e_fail "$option wrote to stderr: $(cat "$E2E_WORK/help.err")"
done
for word in --help --version 'G ' 'Left, Right' 'Up ' 'Down ' 'P ' 'N ' 'any key' 'Enter' 'Alt, F10' 'Ctrl+Q' \
    'Alt+letter' 'Ctrl+C, X, V' 'Start' 'Esci' 'Abilita Joystick' 'Home' 'Classifica.txt' '--scale N' '--fullscreen' 'F11, Alt+Enter' 'tobbel/display' \
    '--integer-scale' 'integer_scale=1' \
    '--scale=N' 'middle button' 'SIGTERM' 'written only once'; do
    grep -qF -- "$word" "$E2E_WORK/help.out" || e2e_fail "--help does not name '$word'"
done

# Every key and option of the help has its entry in the man page.
MAN="$SOURCE/packaging/tobbel.6"
for word in 'B G' 'B Left, Right' 'B Up' 'B Down' 'B P' 'B N' 'any key' 'B Enter' 'B Alt, F10' 'B Ctrl+Q' \
    'BR Alt +letter' 'B Ctrl+C, Ctrl+X, Ctrl+V' 'B Start' 'Esci' 'Abilita Joystick' 'Home' '\-\-help' '\-\-version' 'Classifica.txt' '\-\-scale' '\-\-fullscreen' \
    'B F11, Alt+Enter' 'tobbel/display' '\-\-scale=' 'B middle button' 'SH SIGNALS' 'written only once' \
    '\-\-integer\-scale' 'integer_scale=1'; do
    grep -qF -- "$word" "$MAN" || e2e_fail "the man page does not name '$word'"
done

VERSION=$(sed -n 's/^project(Tobbel VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
run version --version
[ "$STATUS" -eq 0 ] || e2e_fail "--version ended with $STATUS"
[ "$(cat "$E2E_WORK/version.out")" = "Tobbel $VERSION" ] || e2e_fail "--version printed: $(cat "$E2E_WORK/version.out")"

for args in "--windowed" "extra" "--help --version" "--scale" "--scale 0" "--scale -1" "--scale abc" "--scale 2x" \
    "--scale 17" "--scale 2 --scale 3" "--fullscreen --fullscreen" "--fullscreen extra" "--scale 2 --help" \
    "--scale=" "--scale=0" "--scale=x" "--scale=2 --scale=3" "--scale=2 --scale 3" "--scale 2 --scale=3" "--fullscreen=1" \
    "--help=1" "--scale=2=2" "--integer-scale --integer-scale"; do
    # shellcheck disable=SC2086
    run refused $args
    [ "$STATUS" -eq 2 ] || e2e_fail "'$args' ended with $STATUS, not 2"
    grep -q "tobbel --help" "$E2E_WORK/refused.err" || e2e_fail "'$args' gave no hint: $(cat "$E2E_WORK/refused.err")"
    [ ! -s "$E2E_WORK/refused.out" ] || e2e_fail "'$args' printed to stdout"
done
# --help or --version beside other arguments says so, not that --help is unknown.
run alone --help --version
grep -q "^tobbel: this option goes alone, without the others: '--help'" "$E2E_WORK/alone.err" ||
    e2e_fail "--help --version said: $(cat "$E2E_WORK/alone.err")"

# Control and escape bytes of a refused argument are shown escaped, never sent to the terminal.
run escaped $'\e[2J\e]0;gone\a' $'caf\xc3\xa9\x9b\x01'
[ "$STATUS" -eq 2 ] || e2e_fail "an argument with escape bytes ended with $STATUS, not 2"
grep -qF "unknown option '\x1b[2J\x1b]0;gone\x07'" "$E2E_WORK/escaped.err" ||
    e2e_fail "the argument was not shown escaped: $(cat -v "$E2E_WORK/escaped.err")"
if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f\x9b]' "$E2E_WORK/escaped.err"; then
    e2e_fail "a control byte reached the terminal: $(cat -v "$E2E_WORK/escaped.err")"
fi
run escaped2 --scale $'2\x9b\x01'
grep -qF "not '2\x9b\x01'" "$E2E_WORK/escaped2.err" || e2e_fail "a byte that is no UTF-8 was not escaped: $(cat -v "$E2E_WORK/escaped2.err")"
run accented $'caf\xc3\xa9'
grep -qF "unknown option 'caf"$'\xc3\xa9'"'" "$E2E_WORK/accented.err" || e2e_fail "a UTF-8 letter was escaped: $(cat -v "$E2E_WORK/accented.err")"

# Both forms of --scale are taken: without a display the game gets past the options, to the
# missing pictures (no pictures here), which a refused option never reaches.
for args in "--scale 2" "--scale=2" "--scale=16 --fullscreen"; do
    # shellcheck disable=SC2086
    run taken $args
    [ "$STATUS" -eq 1 ] || e2e_fail "'$args' ended with $STATUS, not 1 (the missing pictures)"
    grep -q "Immagini non trovate" "$E2E_WORK/taken.err" || e2e_fail "'$args' was not taken: $(cat "$E2E_WORK/taken.err")"
done
echo "PASS: --help and --version answer at once; junk display options and other arguments are refused"
