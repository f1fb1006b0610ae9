#!/usr/bin/env bash
# Installs what is missing, builds the test tree (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset test
