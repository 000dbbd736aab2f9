#!/usr/bin/env bash
# Runs every test binary of a build folder once as a single process with its tests in shuffled
# order, JOBS binaries at once, so that a test depending on what another left behind fails.
# Each run prints its seed; --gtest_random_seed=SEED with --gtest_shuffle repeats the order.
# Usage: [JOBS=N] scripts/test-shuffled.sh BUILD_FOLDER
set -euo pipefail
build=${1:?usage: scripts/test-shuffled.sh BUILD_FOLDER}
jobs=${JOBS:-$(nproc)}
logs=$build/shuffled
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
status=0
find "$build/bin" -maxdepth 1 -name 'test_*' -type f -executable -printf '%f\n' | sort |
    xargs -P "$jobs" -I{} sh -c \
        'timeout 900 "$1/bin/$2" --gtest_shuffle >"$3/$2.log" 2>&1 && echo "$2: passed" ||
         { echo "$2: FAILED, $(grep -o "seed of [0-9]*" "$3/$2.log" | head -1) (log: $3/$2.log)";
           grep "^\[  FAILED  \]" "$3/$2.log" | sort -u; exit 1; }' \
        sh "$build" {} "$logs" || status=1
exit $status
