#!/usr/bin/env bash
# The reader of NEWS.md that makes the metadata's release notes: a table of small NEWS files,
# each with the version the project claims, and what must come out (lines of the entries, in
# order) or the message it must fail with.
set -u
SOURCE=$(cd "$2" && pwd)
WORK=$(mktemp -d -t tobbel-news-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

# check NAME VERSION EXPECT NEWS-TEXT: EXPECT is "ok:LINE|LINE..." or "error:TEXT".
check() {
    local name=$1 version=$2 expect=$3
    printf '%s' "$4" >"$WORK/$name.md"
    cmake -DNEWS="$WORK/$name.md" -DVERSION="$version" -P "$SOURCE/packaging/News.cmake" >"$WORK/$name.out" 2>"$WORK/$name.err"
    local status=$?
    case $expect in
    ok:*)
        if [ $status -ne 0 ]; then
            echo "FAIL $name: refused: $(cat "$WORK/$name.err")" >&2
            failures=$((failures + 1))
            return
        fi
        # The wanted lines appear in this order.
        local rest line
        rest=$(cat "$WORK/$name.out")
        IFS='|' read -r -a wanted <<<"${expect#ok:}"
        for line in "${wanted[@]}"; do
            if [[ "$rest" != *"$line"* ]]; then
                echo "FAIL $name: no '$line' (in order) in:" >&2
                cat "$WORK/$name.out" >&2
                failures=$((failures + 1))
                return
            fi
            rest=${rest#*"$line"}
        done
        ;;
    error:*)
        if [ $status -eq 0 ]; then
            echo "FAIL $name: accepted, wanted an error saying '${expect#error:}'" >&2
            failures=$((failures + 1))
        elif ! tr -s ' \n' ' ' <"$WORK/$name.err" | grep -qF -- "${expect#error:}"; then
            echo "FAIL $name: the message does not say '${expect#error:}': $(cat "$WORK/$name.err")" >&2
            failures=$((failures + 1))
        fi
        ;;
    esac
}

check two_releases 1.1.0 'ok:date=2027-02-01|<release version="1.1.0" date="2027-02-01">|<p>A paragraph over two lines.</p>|<ul>|<li>An item that goes on on the next line.</li>|<li>Second; with a semicolon [and brackets].</li>|</ul>|</release>|<release version="1.0.0" date="2026-12-18">|<p>The first.</p>|</release>' \
'# News

Introduction, not a release.

## 1.1.0 (2027-02-01)

A paragraph
over two lines.

- An item that goes on
  on the next line.
- Second; with a semicolon [and brackets].

## 1.0.0 (2026-12-18)

The first.
'
check markup 1.0.0 'ok:<li>--scale N and the ? menu: a &lt;b&gt; &amp; c</li>' \
'## 1.0.0 (2026-12-18)

- `--scale N` and the **?** menu: a <b> & c
'
check version_behind 1.1.0 'error:the newest release is 1.0.0, but the project'"'"'s version is 1.1.0' \
'## 1.0.0 (2026-12-18)

The first.
'
check bad_heading 1.0.0 'error:bad_heading.md:3: a release heading is "## VERSION (YYYY-MM-DD)", not "## 1.0 (18 December)"' \
'# News

## 1.0 (18 December)

The first.
'
check empty_release 1.1.0 'error:release 1.1.0 says nothing about what it brought' \
'## 1.1.0 (2027-02-01)

## 1.0.0 (2026-12-18)

The first.
'
check no_release 1.0.0 'error:names no release' \
'# News

Nothing yet.
'
check sub_heading 1.0.0 'error:sub_heading.md:5: only "## VERSION (YYYY-MM-DD)" headings' \
'## 1.0.0 (2026-12-18)

The first.

### Fixes

- One.
'
check empty_file 1.0.0 'error:names no release' ''
if cmake -DNEWS="$WORK/missing.md" -DVERSION=1.0.0 -P "$SOURCE/packaging/News.cmake" >/dev/null 2>"$WORK/missing.err" ||
    ! grep -q 'missing.md is missing' "$WORK/missing.err"; then
    echo "FAIL missing: a missing NEWS.md was not refused as missing: $(cat "$WORK/missing.err")" >&2
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] || exit 1
echo "PASS: NEWS.md is read into release entries, and malformed or outdated ones are refused"
