#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts KTMAC on the shipped data folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
dist=build/release/dist
if [ -x "$dist/bin/KTMAC" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
  exec "$dist/bin/KTMAC" "$@"
fi
echo "Built the release tree in $dist:"
find "$dist/bin" -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) -printf '  bin/%f\n' | sort
echo "KTMAC itself is not built yet, so nothing was started."
