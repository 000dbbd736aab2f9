#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang, ASan and UBSan into
# build/fuzz/bin (or FOLDER/bin). Usage: fuzz/build.sh [FOLDER]
#   FUZZ_JOBS (else JOBS) parallel build jobs (default: ninja's own)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/build/fuzz}"
CC=clang CXX=clang++ cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLM_FUZZ=ON >/dev/null
jobs=${FUZZ_JOBS:-${JOBS:-}}
cmake --build "$out" ${jobs:+-j "$jobs"}
