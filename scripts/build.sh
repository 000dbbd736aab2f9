#!/usr/bin/env bash
# Configures and builds one flavour: release (default), debug or asan.
# Usage: [JOBS=N] scripts/build.sh [release|debug|asan]   (JOBS: parallel jobs, default all CPUs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    debug) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DLM_SANITIZE=ON) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
dir="$top/build/$flavour"
cmake -S "$top" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
