#!/usr/bin/env bash
# Benchmark of a batch conversion into a folder that already holds many files: the time of
# `convert PLAN... --out-dir DIR` for each number of plans, into an empty folder and into
# one of BENCH_BATCH_OTHERS other files. A batch cleans each folder of abandoned
# temporaries once, so its time should grow with the plans alone, not with what else the
# folder holds. A benchmark, not a test: nothing fails on a figure.
#
#   BENCH_BATCH_PLANS   the batch sizes            (default "200 2000 20000")
#   BENCH_BATCH_OTHERS  files already in the folder (default 20000)
# Works in build/bench-batch; needs the native build (cmake --preset native).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

bin=build/native
work=build/bench-batch
korvalin=$bin/src/cli/korvalin
[ -x "$korvalin" ] || { echo "bench-batch: build the native preset first" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/plans"
fs9=$("$bin/tools/bglwriter/korvalin-demo-fs9" "$work/demo")
export WINEPREFIX="${fs9%%/drive_c/*}"
"$korvalin" build-db --fs9-root "$fs9" --data-dir "$work/data" >/dev/null
plan=$(find "$fs9/iFly" -iname 'EHAMLFPG.fltplan' | head -n 1)

most=0
for n in ${BENCH_BATCH_PLANS:-200 2000 20000}; do ((n > most)) && most=$n; done
for ((i = 0; i < most; i++)); do cp "$plan" "$work/plans/P$i.fltplan"; done

ms() { echo $(( (${EPOCHREALTIME/./} - $1) / 1000 )); }
printf 'plans\tother_files\tms\n'
for n in ${BENCH_BATCH_PLANS:-200 2000 20000}; do
  for others in 0 "${BENCH_BATCH_OTHERS:-20000}"; do
    out=$work/out
    rm -rf "$out"
    mkdir -p "$out"
    for ((i = 0; i < others; i++)); do : >"$out/other-$i.PLN"; done
    # The plans by a glob of the folder: the command line of 20,000 plans fits, as xargs
    # would split it otherwise.
    args=()
    for ((i = 0; i < n; i++)); do args+=("$work/plans/P$i.fltplan"); done
    start=${EPOCHREALTIME/./}
    "$korvalin" convert "${args[@]}" --out-dir "$out" --data-dir "$work/data" >/dev/null
    printf '%s\t%s\t%s\n' "$n" "$others" "$(ms "$start")"
  done
done
