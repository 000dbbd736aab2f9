#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: a release build, then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer; with clang installed,
# a short run of every fuzz target. JOBS=N limits every stage (builds, tests, fuzzing) to N
# parallel jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# Builds without JOBS take scripts/build.sh's own default (CPUs, bounded by memory).
jobs=${JOBS:-$(nproc)}
for flavour in release asan; do
    echo "== $flavour: build" >&2
    "$top/scripts/build.sh" "$flavour"
    echo "== $flavour: test" >&2
    ctest --test-dir "$top/build/$flavour" --output-on-failure -j "$jobs" --timeout 300
    echo "== $flavour: every test binary as one process in shuffled order" >&2
    JOBS=$jobs "$top/scripts/test-shuffled.sh" "$top/build/$flavour"
done
if command -v clang++ >/dev/null; then
    echo "== fuzz: build" >&2
    "$top/fuzz/build.sh"
    echo "== fuzz: every target for 20 seconds${JOBS:+, at most $JOBS at once}" >&2
    "$top/fuzz/run.sh" 0.34
fi
echo "== all tests passed" >&2
