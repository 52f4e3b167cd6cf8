# Compares the witness logs of our host (first file) and Win32 (second), unit by unit. A unit
# is a scenario's step ("-" before its first step), the step's line of unnamed messages
# ("[unnamed]") or one pixel hash ("[pixels NAME]"). Reads the list of known differences
# (-v known: "pattern | what differs | why", * matching anything) and the two pixel files
# (-v hostpix, -v winpix). Prints a report; exits 1 on a difference the list does not name,
# or on an entry of the list that matched no difference.
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function globre(g,    out, i, c) {
    out = ""
    for (i = 1; i <= length(g); i++) {
        c = substr(g, i, 1)
        if (c == "*") out = out ".*"
        else if (c ~ /[][\\^$.|?+(){}]/) out = out "\\" c
        else out = out c
    }
    return "^" out "$"
}
function loadpixels(file, f,    line, a) {
    while ((getline line < file) > 0) {
        split(line, a, "|")
        pix[f, a[1] " / " a[2]] = a[3] "x" a[4] "|" a[5]
    }
    close(file)
}
function pixeldiff(sc, name,    key, ha, wa, hp, wp, total, diff, j) {
    key = sc " / " name
    if (!((1, key) in pix) || !((2, key) in pix)) return ""
    split(pix[1, key], ha, "|"); split(pix[2, key], wa, "|")
    if (ha[1] != wa[1]) return "    sizes " ha[1] " and " wa[1] "\n"
    total = split(ha[2], hp, " "); split(wa[2], wp, " ")
    diff = 0
    for (j = 1; j <= total; j++) if (hp[j] != wp[j]) diff++
    return "    " diff " of " total " pixels differ\n"
}
BEGIN {
    while ((getline line < known) > 0) {
        if (line ~ /^[ \t]*(#|$)/) continue
        split(line, part, "|")
        pattern[++nlisted] = trim(part[1])
        regex[nlisted] = globre(pattern[nlisted])
        what[nlisted] = trim(part[2])
    }
    close(known)
    loadpixels(hostpix, 1)
    loadpixels(winpix, 2)
}
FNR == 1 { side++ }
/^#/ { next }
/^== / { scenario = substr($0, 4); step = "-"; next }
/^  step / { step = substr($0, 8) }
{
    k = scenario " / " step
    if ($1 == "unnamed:") k = k " [unnamed]"
    if ($1 == "pixels" && substr($0, 1, 4) != "    ") { k = k " [pixels " $2 "]"; pixname[k] = $2; pixscenario[k] = scenario }
    if (!(k in seen)) { seen[k] = 1; units[++nunits] = k }
    text[side, k] = text[side, k] $0 "\n"
}
END {
    status = 0
    for (i = 1; i <= nunits; i++) {
        k = units[i]
        if (text[1, k] == text[2, k]) { same++; continue }
        entry = 0
        for (e = 1; e <= nlisted && !entry; e++) if (k ~ regex[e]) entry = e
        if (entry) { used[entry] = 1; label = "known" } else { label = "NEW"; status = 1 }
        printf "%s difference: %s\n", label, k
        if (entry) printf "    listed as: %s\n", what[entry]
        if (k in pixname) printf "%s", pixeldiff(pixscenario[k], pixname[k])
        if (!entry) {
            n1 = split(text[1, k], h, "\n"); n2 = split(text[2, k], w, "\n")
            printf "    our host:\n"; for (j = 1; j < n1; j++) printf "      %s\n", h[j]
            printf "    Win32:\n"; for (j = 1; j < n2; j++) printf "      %s\n", w[j]
        }
        differing++
    }
    for (e = 1; e <= nlisted; e++)
        if (!(e in used)) { printf "STALE entry, it matched no difference: %s\n", pattern[e]; status = 1 }
    printf "%d units the same, %d different; %d entries listed\n", same, differing, nlisted
    exit status
}
