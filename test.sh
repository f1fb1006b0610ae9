#!/usr/bin/env bash
# Installs what is missing, builds the test tree (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
# A private runtime folder for the Qt programs of the tests.
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/kt-runtime.XXXXXX)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset test
