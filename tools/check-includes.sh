#!/usr/bin/env bash
# Reads every #include of the layers and of platform/'s units and fails on each one the graph
# in tools/include-graph.txt forbids, naming the file, the line and the edge:
#   platform/window/Window.h:19: window -> controls is not allowed
# Usage: tools/check-includes.sh [SOURCE_DIR [GRAPH_FILE]]
# Exit status: 0 when every include is allowed, 1 when some is not, 2 for a bad table.
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
graph=${2:-$root/tools/include-graph.txt}
if [ ! -d "$root" ]; then
    echo "check-includes: no source folder $root" >&2
    exit 2
fi
if [ ! -r "$graph" ]; then
    echo "check-includes: cannot read the graph $graph" >&2
    exit 2
fi
cd "$root"

# The folders of the layers, as the table names them.
folders=()
while read -r kind _ path _; do
    [ "$kind" = layer ] && [ -d "${path%/}" ] && folders+=("${path%/}")
done <"$graph"
if [ ${#folders[@]} -eq 0 ]; then
    echo "check-includes: $graph names no layer found under $root" >&2
    exit 2
fi

find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) |
    LC_ALL=C sort |
    awk -v graph="$graph" '
function fail_table(n, message) {
    printf "%s:%d: %s\n", graph, n, message > "/dev/stderr"
    bad_table = 1
}
function starts(s, prefix) { return substr(s, 1, length(prefix)) == prefix }
# The layer of a path, "" when none.
function layer_of(path,   i) {
    for (i = 1; i <= nlayers; i++) if (starts(path, lpath[i])) return lname[i]
    return ""
}
# The unit of a path inside platform/: the first whose path starts it.
function unit_of(path,   i) {
    for (i = 1; i <= nunits; i++) if (starts(path, upath[i])) return uname[i]
    return ""
}
function name_of(path,   l) {
    l = layer_of(path)
    return l == "platform" && unit_of(path) != "" ? unit_of(path) : l
}
function forbid(file, line, from, to) {
    printf "%s:%d: %s -> %s is not allowed\n", file, line, from, to
    found++
}
# Whether the arrows among these names (allowed[a, b]) go round in a circle; kept in cycle.
function has_cycle(names, count,   i, j, left, removed, progress, rest, out) {
    split("", removed)
    left = count
    do {
        progress = 0
        for (i = 1; i <= count; i++) {
            if (names[i] in removed) continue
            out = 0
            for (j = 1; j <= count; j++)
                if (j != i && !(names[j] in removed) && ((names[i], names[j]) in allowed)) out = 1
            if (!out) {
                removed[names[i]] = 1
                left--
                progress = 1
            }
        }
    } while (progress && left > 0)
    rest = ""
    for (i = 1; i <= count; i++) if (!(names[i] in removed)) rest = rest " " names[i]
    cycle = rest
    return left > 0
}
BEGIN {
    n = 0
    while ((status = (getline row < graph)) > 0) {
        n++
        sub(/#.*/, "", row)
        fields = split(row, f, /[ \t]+/)
        first = f[1] == "" ? 2 : 1
        if (fields < first) continue
        kind = f[first]
        if (kind == "layer" || kind == "unit") {
            if (fields < first + 2) { fail_table(n, kind " needs a name and a path"); continue }
            name = f[first + 1]
            if (name in known) { fail_table(n, "\"" name "\" is named twice"); continue }
            known[name] = kind
            if (kind == "layer") { lname[++nlayers] = name; lpath[nlayers] = f[first + 2] }
            else { uname[++nunits] = name; upath[nunits] = f[first + 2] }
            for (i = first + 3; i <= fields; i++) {
                if (f[i] == "") continue
                allowed[name, f[i]] = 1
                mentioned[++nmentioned] = f[i]
                mentionedkind[nmentioned] = kind
                mentionedrow[nmentioned] = n
            }
        } else if (kind == "public") {
            for (i = first + 1; i <= fields; i++) if (f[i] != "") {
                public[f[i]] = 1
                mentioned[++nmentioned] = f[i]
                mentionedkind[nmentioned] = "unit"
                mentionedrow[nmentioned] = n
            }
        } else if (kind == "system") {
            if (fields < first + 1) { fail_table(n, "system needs a header prefix"); continue }
            sname[++nsystems] = f[first + 1]
            for (i = first + 2; i <= fields; i++) if (f[i] != "") {
                sallowed[nsystems, f[i]] = 1
                mentioned[++nmentioned] = f[i]
                mentionedkind[nmentioned] = "unit"
                mentionedrow[nmentioned] = n
            }
        } else if (kind == "internal") {
            for (i = first + 1; i <= fields; i++) if (f[i] != "") internal[f[i]] = 1
        } else if (kind == "generated") {
            for (i = first + 1; i <= fields; i++) if (f[i] != "") generated[f[i]] = 1
        } else {
            fail_table(n, "unknown line \"" kind "\" (layer, unit, public, internal, system or generated)")
        }
    }
    if (status < 0) { print "check-includes: cannot read " graph > "/dev/stderr"; exit 2 }
    if (!("platform" in known) || known["platform"] != "layer") fail_table(n, "no layer platform")
    for (i = 1; i <= nmentioned; i++) {
        m = mentioned[i]
        if (!(m in known) || known[m] != mentionedkind[i])
            fail_table(mentionedrow[i], "\"" m "\" is not a " mentionedkind[i] " of the table")
    }
    if (has_cycle(lname, nlayers)) fail_table(n, "the layers include each other in a circle:" cycle)
    if (has_cycle(uname, nunits)) fail_table(n, "the units include each other in a circle:" cycle)
    if (bad_table) exit 2
    found = 0
}
{
    file = $0
    from = name_of(file)
    fromlayer = layer_of(file)
    if (fromlayer == "platform" && unit_of(file) == "") {
        printf "%s: belongs to no unit of platform/\n", file
        found++
        next
    }
    line = 0
    while ((getline text < file) > 0) {
        line++
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
        quote = substr(text, 1, 1)
        text = substr(text, 2)
        end = index(text, quote == "<" ? ">" : "\"")
        if (end == 0) continue
        target = substr(text, 1, end - 1)
        if (quote == "<") {
            for (s = 1; s <= nsystems; s++)
                if (starts(target, sname[s]) && !((s, from) in sallowed)) forbid(file, line, from, "<" target ">")
            continue
        }
        if (target in generated) continue
        tolayer = layer_of(target)
        if (tolayer == "") {
            printf "%s:%d: %s -> \"%s\" is outside the graph\n", file, line, from, target
            found++
            continue
        }
        to = name_of(target)
        if (fromlayer != tolayer) {
            if (!((fromlayer, tolayer) in allowed)) forbid(file, line, fromlayer, tolayer)
            else if (tolayer == "platform" && !(to in public)) forbid(file, line, fromlayer, to)
            else if (target in internal) forbid(file, line, fromlayer, target)
        } else if (from != to && !((from, to) in allowed)) {
            forbid(file, line, from, to)
        }
    }
    close(file)
}
END {
    if (bad_table) exit 2
    if (found > 0) {
        printf "check-includes: %d include(s) the graph in %s forbids\n", found, graph
        exit 1
    }
}
'
