#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: a release build, then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer; with clang installed,
# a short run of every fuzz target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
jobs=${JOBS:-$(nproc)} # JOBS=N limits the parallel build and test jobs
for flavour in release asan; do
    echo "== $flavour: build" >&2
    "$top/scripts/build.sh" "$flavour"
    echo "== $flavour: test" >&2
    ctest --test-dir "$top/build/$flavour" --output-on-failure -j "$jobs" --timeout 300
done
if command -v clang++ >/dev/null; then
    echo "== fuzz: build" >&2
    "$top/fuzz/build.sh"
    echo "== fuzz: every target for 20 seconds, side by side" >&2
    "$top/fuzz/run.sh" 0.34
fi
echo "== all tests passed" >&2
