#!/bin/sh
# Includes point down: nothing below the program's shell (app/) includes it, and the platform
# layer (platform/) includes nothing of the project above it. The benches and the fuzzers (bench/,
# tools/) drive the shell's code and stand above it. Lists every include that breaks a rule and
# fails when there is one.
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
exit $status
