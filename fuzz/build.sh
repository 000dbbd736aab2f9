#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang, ASan and UBSan into
# build/fuzz/bin (or FOLDER/bin). Usage: fuzz/build.sh [FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/fuzz}"
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLM_FUZZ=ON >/dev/null
cmake --build "$out" ${FUZZ_JOBS:+-j "$FUZZ_JOBS"}
