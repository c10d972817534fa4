# Sourced: reads the packages that debian/control and debian/tests/control name, so that the
# package's build, its tests and scripts/deps.sh install from one list.
#   kb_control_packages FILE FIELD [all|plain|nocheck]
# prints, one per line, the packages field FIELD of every paragraph of FILE names (continuation
# lines included): versions, architecture lists, qualifiers (:native) and build profiles
# dropped, the first of alternatives taken, substitutions (${shlibs:Depends}), "@" and
# debhelper-compat left out, and so is a package only a build profile brings (<cross>).
# plain: only those without a build profile (what a build without its tests needs); nocheck:
# only those marked <!nocheck> (what the tests add); all (the default): both.
kb_control_packages() {
    local file="$1" field="$2" which="${3:-all}"
    awk -v field="$field" -v which="$which" '
        function flush(   n, i, j, m, item, profiled, applies, rest, list, names, offOnly) {
            n = split(text, items, ",")
            for (i = 1; i <= n; i++) {
                item = items[i]
                # Build profiles: <a !b> holds when a is on and b off, and a package with
                # several holds when any does. Here none is on: a package stays when one of its
                # lists names only profiles that are off, and is for the tests when that
                # list names !nocheck.
                applies = item !~ /</
                profiled = 0
                rest = item
                while (match(rest, /<[^>]*>/)) {
                    list = substr(rest, RSTART + 1, RLENGTH - 2)
                    rest = substr(rest, RSTART + RLENGTH)
                    m = split(list, names, " ")
                    offOnly = 1
                    for (j = 1; j <= m; j++) if (names[j] !~ /^!/) offOnly = 0
                    if (offOnly) {
                        applies = 1
                        if (list ~ /!nocheck/) profiled = 1
                    }
                }
                if (!applies) continue
                sub(/\|.*/, "", item)
                gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>/, "", item)
                gsub(/[ \t]+/, "", item)
                sub(/:(native|any)$/, "", item)
                if (item == "" || item == "@" || item ~ /^\$\{/ || item == "debhelper-compat") continue
                if (which == "plain" && profiled) continue
                if (which == "nocheck" && !profiled) continue
                print item
            }
            text = ""
        }
        BEGIN { inside = 0; text = "" }
        /^[^ \t#][^:]*:/ {
            if (inside) flush()
            inside = 0
            name = $0; sub(/:.*/, "", name)
            if (name == field) { inside = 1; line = $0; sub(/^[^:]*:/, "", line); text = line }
            next
        }
        /^[ \t]/ { if (inside) text = text " " $0; next }
        { if (inside) flush(); inside = 0 }
        END { if (inside) flush() }
    ' "$file" | awk '!seen[$0]++'
}
