#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build/fuzz/fuzz/ (not part of CI).
#   tools/fuzz/build.sh [target...]      then: build/fuzz/fuzz/<name>_fuzz -max_total_time=120 CORPUS_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DKT_FUZZ=ON -DKT_BUILD_TESTS=OFF -DKT_BUILD_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build/fuzz -j"${FUZZ_JOBS:-6}" --target "$@"
else
  targets=$(for f in tools/fuzz/*_fuzz.cpp; do [ -e "$f" ] && basename "$f" .cpp; done)
  [ -n "$targets" ] || { echo "no fuzz programs"; exit 0; }
  # shellcheck disable=SC2086
  cmake --build build/fuzz -j"${FUZZ_JOBS:-6}" --target $targets
fi
