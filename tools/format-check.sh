#!/usr/bin/env bash
# Checks every C++ file of the source folders against .clang-format; names each file that
# clang-format would change and exits 1 if there is any. Without clang-format it says so and
# checks nothing.
#   tools/format-check.sh            all the source folders
#   tools/format-check.sh FILE...    only those files
# CLANG_FORMAT picks the program (default clang-format; Debian 12's is version 14).
set -euo pipefail
TOBBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$TOBBEL_ROOT"
clang_format=${CLANG_FORMAT:-clang-format}

if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "format-check: $clang_format is not installed; format check skipped"
    exit 0
fi

folders=(assets bench forms framework fuzz game platform resources tests toolkit tools)
# Written by a program, not by us: platform/win32/generate_names.py writes Win32Names.h.
excluded=(platform/win32/Win32Names.h)

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    while IFS= read -r -d '' file; do
        files+=("${file#./}")
    done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi

differ=()
checked=0
for file in "${files[@]}"; do
    skip=false
    for ex in "${excluded[@]}"; do [ "$file" = "$ex" ] && skip=true; done
    $skip && continue
    checked=$((checked + 1))
    if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        differ+=("$file")
    fi
done

if [ ${#differ[@]} -gt 0 ]; then
    echo "format-check: $($clang_format --version | head -n 1) would change ${#differ[@]} of $checked files:"
    printf '  %s\n' "${differ[@]}"
    echo "format-check: run $clang_format -i on them (or fix them by hand) and check again."
    exit 1
fi
echo "format-check: $checked files as .clang-format wants them"
