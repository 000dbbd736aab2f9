#!/usr/bin/env bash
# Runs the side-by-side comparisons of ResampleBitmap with libvips from bench_compare (built
# by scripts/build.sh release; libvips-dev comes from scripts/setup.sh). Installs nothing.
#   bench/vips_compare.sh [BENCH_BINARY] [BENCHMARK_OPTIONS...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bench="$here/build/release/bin/bench_compare"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    bench="$1"
    shift
fi
[ -x "$bench" ] || { echo "vips_compare: $bench not found (build release first)" >&2; exit 1; }
exec "$bench" --benchmark_filter=ResampleVsVips "$@"
