#!/usr/bin/env bash
# Times ResampleBitmap (Lanczos3, halving) against `vips resize --kernel lanczos3` on the same
# picture and prints the ratio. Builds nothing: run scripts/build.sh release first.
#   bench/vips_compare.sh [BENCH_BINARY]     (default build/release/bin/bench_resample)
# vips is timed as a command: the time of `vips copy` on the same files (start-up, load, save)
# is subtracted to leave the resize itself; both raw and net figures are printed.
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

# Smallest wall time in milliseconds of a command run $runs times.
best_ms() {
    local best="" t0 t1 ms
    for _ in $(seq "$runs"); do
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        ms=$(( (t1 - t0) / 1000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    awk -v us="$best" 'BEGIN { printf "%.2f", us / 1000 }'
}

printf "%-11s %10s %10s %10s %10s %12s\n" picture ours_ms vips_ms vips_net "ratio" "ratio_net"
for size in 2560x1920 1920x1440; do
    w=${size%x*}
    h=${size#*x}
    "$bench" --write-picture="$work/src.ppm" --size="$size"
    vips copy "$work/src.ppm" "$work/src.v"
    ours=$("$bench" --benchmark_filter="BM_ResampleLanczos3/$w/$h/" --benchmark_format=csv \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk -F, '/_median/ { printf "%.2f", $3 }')
    vips_raw=$(best_ms vips resize "$work/src.v" "$work/out.v" 0.5 --kernel lanczos3)
    vips_copy=$(best_ms vips copy "$work/src.v" "$work/copy.v")
    awk -v s="$size" -v o="$ours" -v r="$vips_raw" -v c="$vips_copy" 'BEGIN {
        net = r - c; if (net < 0.01) net = 0.01
        printf "%-11s %10.2f %10.2f %10.2f %10.2f %12.2f\n", s, o, r, net, o / r, o / net }'
done
echo "ratio = our time / vips time (below 1.5 is the goal; ratio_net compares with the resize alone)"
