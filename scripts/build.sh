#!/usr/bin/env bash
# Configures and builds one flavour: release (default), debug or asan.
# Usage: [JOBS=N] scripts/build.sh [release|debug|asan]
# JOBS: parallel jobs; by default all CPUs, but no more than one per 2 GB of available memory
# (sanitizer builds of the larger test files need about that much each).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    debug) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    # The sanitizer build installs into a distribution's lib folder, so that its install test
    # (ctest tools_install) covers a LIBDIR other than lib.
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DLM_SANITIZE=ON -DCMAKE_INSTALL_LIBDIR=lib/x86_64-linux-gnu) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
dir="$top/build/$flavour"
cmake -S "$top" -B "$dir" -G Ninja "${args[@]}" >/dev/null
default_jobs() {
    local cpus mem_kb by_memory
    cpus=$(nproc)
    mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
    by_memory=$((mem_kb / (2 * 1024 * 1024)))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ "$mem_kb" -eq 0 ] && by_memory=$cpus
    echo $((cpus < by_memory ? cpus : by_memory))
}
cmake --build "$dir" -j "${JOBS:-$(default_jobs)}"
