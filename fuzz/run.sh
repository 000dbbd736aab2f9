#!/usr/bin/env bash
# Runs the fuzz targets side by side for MINUTES each and prints the executions and findings
# of every target. Usage: fuzz/run.sh MINUTES [TARGET...]
#   FUZZ_BUILD    folder of a -DLM_FUZZ=ON build (default build/fuzz, made by fuzz/build.sh)
#   FUZZ_WORK     working folder: grown corpora, logs, findings (default $FUZZ_BUILD/work)
#   FUZZ_PARALLEL how many targets run at once (default: JOBS, else all)
#   FUZZ_RUNS     also stop a target after this many executions (default: time only)
#   FUZZ_FORK     run each target as libFuzzer's fork mode with this many workers, whose
#                 executions it counts together (each worker is one more process at once);
#                 a finding is kept and the run goes on, so one run counts every finding
# Each target starts from its seeds in fuzz/corpus/<target> and the corpus it grew before.
# Every sanitizer report stops a run (the fuzz build makes them fatal), so undefined behaviour
# leaves a crash-* file like any other fault; the "undefined" column counts those reports.
# Exits 1 when a target left a finding (crash-*, leak-*, timeout-*, oom-* in its folder).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "usage: fuzz/run.sh MINUTES [TARGET...]" >&2
    exit 2
fi
seconds=$(awk -v m="$1" 'BEGIN { s = int(m * 60); print (s < 1 ? 1 : s) }')
shift
build="${FUZZ_BUILD:-$here/build/fuzz}"
work="${FUZZ_WORK:-$build/work}"
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$here"/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
parallel="${FUZZ_PARALLEL:-${JOBS:-${#targets[@]}}}"
export QT_QPA_PLATFORM=offscreen
# A small quarantine keeps each target's memory low while several run side by side.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32:malloc_context_size=10}"

run_one() {
    local target=$1 dir="$work/$1"
    mkdir -p "$dir/corpus"
    "$build/bin/$target" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout=10 -rss_limit_mb=2048 \
        ${FUZZ_FORK:+-fork="$FUZZ_FORK" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1} -print_final_stats=1 -artifact_prefix="$dir/" \
        "$dir/corpus" "$here/fuzz/corpus/$target" >"$dir/log" 2>&1 && echo 0 >"$dir/rc" || echo $? >"$dir/rc"
}

for target in "${targets[@]}"; do
    [[ -x "$build/bin/$target" ]] || { echo "not built: $build/bin/$target (fuzz/build.sh)" >&2; exit 2; }
done
running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [[ $running -ge $parallel ]]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-24s %14s %10s %9s %9s\n' target executions exec/s findings undefined
for target in "${targets[@]}"; do
    dir="$work/$target"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' | tail -1 || true)
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' | tail -1 || true)
    note=""
    if [[ -z $runs ]]; then
        # Fork mode prints no final statistics, and a run stopped from outside (such as the
        # system running out of memory) neither: the last status line, "#N: ... time: Ss".
        last=$(grep -a -E '^#[0-9]+' "$dir/log" | tail -1 || true)
        runs=$(grep -o '^#[0-9]*' <<<"$last" | tr -d '#' || true)
        time=$(grep -o ' time: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
        rate=$(grep -Eo 'exec/s:? [0-9]+' <<<"$last" | grep -o '[0-9]*$' || true)
        [[ -n $runs && -n $time && $time -gt 0 ]] && rate=$((runs / time))
        [[ -n ${FUZZ_FORK:-} ]] || note="  (stopped, exit $(cat "$dir/rc" 2>/dev/null || echo ?))"
    fi
    undefined=$(grep -c 'SUMMARY: UndefinedBehaviorSanitizer' "$dir/log" || true)
    findings=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
    [[ $findings -eq 0 ]] || status=1
    printf '%-24s %14s %10s %9s %9s%s\n' "$target" "${runs:-?}" "${rate:-?}" "$findings" "$undefined" "$note"
done
exit $status
