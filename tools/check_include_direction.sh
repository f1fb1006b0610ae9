#!/bin/sh
# Includes point down: nothing below the program's shell (app/) includes it, the platform layer
# (platform/) includes nothing of the project above it, and no two top folders include each other
# (their tests counted too). The benches and the fuzzers
# (bench/, tools/) drive the shell's code and stand above it. Lists every include that breaks a
# rule and fails when there is one.
# Usage: check_include_direction.sh [source folder]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0
sources() {
    find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) 2>/dev/null
}
lower=$(for d in */; do
    d=${d%/}
    case $d in app|bench|tools|build|data|docs) ;; *) echo "$d" ;; esac
done)
found=$(sources $lower | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]app/')
if [ -n "$found" ]; then
    echo "Below the shell, these include app/:"
    echo "$found"
    status=1
fi
project=$(for d in */; do
    d=${d%/}
    case $d in platform|build|data|docs) ;; *) printf '%s|' "$d" ;; esac
done)
project=${project%|}
found=$(sources platform | xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($project)/")
if [ -n "$found" ]; then
    echo "The platform layer includes folders above it:"
    echo "$found"
    status=1
fi
# Two top folders that include each other: for each such pair, the includes of the side that
# includes the other in fewer files (most likely the one that reaches up), and how many files of
# the other side include the first.
tops=$(for d in */; do
    d=${d%/}
    case $d in bench|tools|build|data|docs) ;; *) echo "$d" ;; esac
done)
found=$(sources $tops | xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][A-Za-z0-9_.-]+/' |
    awk -v tops="$tops" '
    BEGIN { n = split(tops, t, "\n"); for (i = 1; i <= n; i++) top[t[i]] = 1 }
    {
        from = $0; sub(/\/.*/, "", from)
        to = $0; sub(/^[^:]*:[0-9]+:[^"<]*["<]/, "", to); sub(/\/.*/, "", to)
        if (!(to in top) || to == from) next
        file = $0; sub(/:[0-9]+:.*/, "", file)
        if (!((from, to, file) in seen)) { seen[from, to, file] = 1; files[from, to]++ }
        lines[from, to] = lines[from, to] "\n" $0
    }
    END {
        for (k in files) {
            split(k, p, SUBSEP); a = p[1]; b = p[2]
            if (a >= b || !((b, a) in files)) continue
            if (files[b, a] < files[a, b]) { x = a; a = b; b = x }
            printf "%s and %s include each other: %s includes %s in %d file(s), %s includes %s in %d file(s):%s\n",
                a, b, b, a, files[b, a], a, b, files[a, b], lines[a, b]
        }
    }')
if [ -n "$found" ]; then
    echo "Top folders in a circle:"
    echo "$found"
    status=1
fi
exit $status
