#!/usr/bin/env bash
# Installs what is missing, builds the test tree (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test

# A private virtual display (Xvfb picks a free number itself) and runtime folder for the tests.
work=$(mktemp -d /tmp/kt-test.XXXXXX)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# -noreset: by default the server resets when its last client leaves and refuses connections meanwhile.
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 $xvfb 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
ctest --preset test
