#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: a release build, then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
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
echo "== all tests passed" >&2
