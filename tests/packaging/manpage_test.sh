#!/usr/bin/env bash
# The man page is clean for mandoc's strictest check (its date among what it reads) and no line
# of its source is longer than 80 bytes. Skipped (77) without mandoc.
set -u
SOURCE=$(cd "$2" && pwd)
MAN="$SOURCE/packaging/tobbel.6"
long=$(LC_ALL=C awk 'length > 80 { print FILENAME ":" FNR ": " length " bytes" }' "$MAN")
[ -z "$long" ] || { echo "FAIL: lines over 80 bytes:"; echo "$long"; exit 1; } >&2
command -v mandoc >/dev/null || { echo "SKIP: mandoc is not installed (the lines were checked)"; exit 77; }
lint=$(mandoc -Tlint -W style "$MAN" 2>&1)
[ -z "$lint" ] || { echo "FAIL: mandoc -Tlint:"; echo "$lint"; exit 1; } >&2
echo "PASS: tobbel.6 is mandoc-clean, every line at most 80 bytes"
