#!/usr/bin/env bash
# Times ResampleBitmap (Lanczos3, halving) against `vips resize --kernel lanczos3` on the same
# picture and prints the ratio. Builds nothing: run scripts/build.sh release first.
#   bench/vips_compare.sh [BENCH_BINARY]     (default build/release/bin/bench_resample)
# vips is timed by its own --vips-progress report ("done in N s": the resize pipeline from the
# memory-mapped .v picture, without process start-up); the best of VIPS_RUNS runs counts.
# Our figure is the benchmark's median wall time.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bench="${1:-$here/build/release/bin/bench_resample}"
runs="${VIPS_RUNS:-15}"

if ! dpkg-query -W -f='${Status}' libvips-tools 2>/dev/null | grep -q "install ok installed"; then
    echo "vips_compare: installing libvips-tools" >&2
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        libvips-tools >&2
fi
[ -x "$bench" ] || { echo "vips_compare: $bench not found (build release first)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Best "done in" time of vips resize, in milliseconds.
vips_ms() {
    local best="" t
    for _ in $(seq "$runs"); do
        t=$(vips resize "$work/src.v" "$work/out.v" 0.5 --kernel lanczos3 --vips-progress 2>&1 |
            tr '\r' '\n' | sed -n 's/.*done in \([0-9.]*\)s.*/\1/p' | tail -n 1)
        [ -n "$t" ] || continue
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    awk -v s="${best:-0}" 'BEGIN { printf "%.2f", s * 1000 }'
}

printf "%-11s %10s %10s %8s\n" picture ours_ms vips_ms ratio
for size in 2560x1920 1920x1440; do
    w=${size%x*}
    h=${size#*x}
    "$bench" --write-picture="$work/src.ppm" --size="$size"
    vips copy "$work/src.ppm" "$work/src.v"
    ours=$("$bench" --benchmark_filter="BM_ResampleLanczos3/$w/$h/" --benchmark_format=csv \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk -F, '/_median/ { printf "%.2f", $3 }')
    vips=$(vips_ms)
    awk -v s="$size" -v o="$ours" -v v="$vips" 'BEGIN {
        printf "%-11s %10.2f %10.2f %8.2f\n", s, o, v, (v > 0 ? o / v : 0) }'
done
echo "ratio = our time / vips time (the goal is at most 1.5)"
