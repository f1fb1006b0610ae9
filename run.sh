#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts KTMAC on the shipped data folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
exec build/release/dist/bin/KTMAC "$@"
