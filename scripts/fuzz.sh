#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS [TARGET...]: builds the libFuzzer targets of fuzz/ (clang, ASan,
# UBSan), replays the saved reproducers of fuzz/regressions/, then fuzzes each target for
# SECONDS from seeds of the demo installation and the fixtures, keeping what it learns in
# build/fuzz/corpus/. For exploring: each run goes its own way.
#
# scripts/fuzz.sh --check [TARGET...]: the same replays, then each target for a fixed number
# of executions (FUZZ_CHECK_RUNS, 20000 by default) from a fixed seed, starting from the seeds
# alone: the same code gets the same verdict every time, whatever the machine's load. This is
# what scripts/test.sh runs.
#
# scripts/fuzz.sh --replay [TARGET...]: the replays alone.
#
# Exits non-zero on any crash, sanitizer report, timeout, out-of-memory or failed check.
# Without TARGET names, every fuzz/*_fuzzer.cpp is run, one target a core at a time
# (FUZZ_JOBS to choose how many). FUZZ_FLAGS adds libFuzzer flags (for a long run:
# FUZZ_FLAGS="-runs=10000000"). KORVALIN_WERROR=ON fails the build on any compiler warning,
# as scripts/test.sh asks.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh

usage="usage: scripts/fuzz.sh SECONDS|--check|--replay [TARGET...]"
limit=${1:?$usage}
shift
case "$limit" in
  --check) mode=check ;;
  --replay) mode=replay ;;
  *[!0-9]* | "") echo "$usage" >&2; exit 2 ;;
  *) mode=explore ;;
esac
check_runs=${FUZZ_CHECK_RUNS:-20000}
ensure_packages cmake ninja-build g++ clang libclang-rt-14-dev libexpat1-dev

# A suppression hides every leak whose stack holds the function it names: it may name only
# functions none of our sources calls, or a leak of ours could pass unseen.
while read -r suppressed; do
  if git grep -nw -e "$suppressed" -- src fuzz tools bench ':!fuzz/lsan.supp'; then
    echo "fuzz.sh: fuzz/lsan.supp suppresses $suppressed, which the code above calls" >&2
    exit 1
  fi
done < <(sed -n 's/^leak://p' fuzz/lsan.supp)

build=build/fuzz
cmake --preset fuzz -DKORVALIN_WERROR="${KORVALIN_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

seeds=$build/seeds
rm -rf "$seeds"
"$build/fuzz/korvalin-fuzz-seeds" "$seeds"
cp packaging/skins/*.ini "$seeds/skin/"

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for source in fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" _fuzzer.cpp)"); done
fi

# While fuzzing: no fill of new blocks, short allocation stacks and a small quarantine, twice
# the executions per second. The replays, a handful of inputs, keep the full allocation
# stacks, so that a report names every caller.
fuzz_asan=${ASAN_OPTIONS:-detect_leaks=1:max_malloc_fill_size=0:malloc_context_size=2:quarantine_size_mb=16}
replay_asan=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# glibc's thread set-up, which the sanitizer can report as a leak of its own: the
# suppressions name the glibc functions that make those allocations themselves, which the
# first frame above the allocator always is (docs/reliability.md says why none of ours can
# match them).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}
# fuzz_target NAME: replays NAME's reproducers, then fuzzes it; what it has to say goes to
# its report, and it fails when anything failed.
fuzz_target() {
  local name=$1 bin=$build/fuzz/fuzz_$1 artifacts=$build/artifacts/$1 corpus=$build/corpus/$1
  local log=$build/logs/$1.log status=0 flags extra saved
  mkdir -p "$artifacts" "$corpus" "$(dirname "$log")" "$seeds/$name"
  # Ten seconds for one input is far beyond any sound one; memory as in a 32-bit process.
  flags=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=$artifacts/")
  [ -f "fuzz/$name.dict" ] && flags+=("-dict=fuzz/$name.dict")
  [ -f "fuzz/$name.options" ] && while read -r flag; do flags+=("$flag"); done < "fuzz/$name.options"
  # shellcheck disable=SC2206
  extra=(${FUZZ_FLAGS:-})

  # Every reproducer once: a fault found before must stay fixed. No watchdog thread for
  # these short runs: the memory limit is checked at each allocation instead, and no thread
  # is still being set up when the process ends and the leak check runs.
  shopt -s nullglob
  saved=(fuzz/regressions/"$name"/*)
  shopt -u nullglob
  if [ "${#saved[@]}" -gt 0 ]; then
    # Without FUZZ_FLAGS: given files, libFuzzer runs each -runs times.
    if ! ASAN_OPTIONS=$replay_asan "$bin" "${flags[@]}" -rss_limit_mb=0 -malloc_limit_mb=2048 "${saved[@]}" \
      >"$log.regressions" 2>&1; then
      echo "fuzz.sh: $name: a saved reproducer fails again:"
      tail -n 40 "$log.regressions"
      status=1
    fi
  fi

  [ "$mode" != replay ] || return "$status"
  local how
  if [ "$mode" = check ]; then
    # A corpus of this run's own, so that what an earlier run learnt cannot change the path.
    rm -rf "$corpus"
    mkdir -p "$corpus"
    how=(-seed=1 "-runs=$check_runs")
    echo "fuzz.sh: $name: $check_runs executions from seed 1"
  else
    how=("-max_total_time=$limit")
    echo "fuzz.sh: $name: fuzzed for $limit s"
  fi
  if ASAN_OPTIONS=$fuzz_asan nice "$bin" "${flags[@]}" "${how[@]}" "${extra[@]}" "$corpus" "$seeds/$name" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+.*DONE' "$log" || true
  else
    echo "fuzz.sh: $name: the fuzzer found a fault; the input is in $artifacts/:"
    tail -n 60 "$log"
    status=1
  fi
  return "$status"
}

# One target a core (FUZZ_JOBS to choose); each report is printed whole as its target ends.
jobs_at_most=${FUZZ_JOBS:-$(nproc)}
reports=$build/reports
rm -rf "$reports"
mkdir -p "$reports"
if [ "$mode" = replay ]; then
  echo "fuzz.sh: ${#targets[@]} targets, their saved reproducers only"
elif [ "$mode" = check ]; then
  echo "fuzz.sh: ${#targets[@]} targets, $jobs_at_most at a time, $check_runs executions each"
else
  echo "fuzz.sh: ${#targets[@]} targets, $jobs_at_most at a time, $limit s each"
fi
running=0
finish_one() {
  wait -n || true
  running=$((running - 1))
  local done_report
  for done_report in "$reports"/*.ended; do
    [ -e "$done_report" ] || continue
    cat "${done_report%.ended}.txt"
    mv "$done_report" "${done_report%.ended}.shown"
  done
}
for name in "${targets[@]}"; do
  [ "$running" -lt "$jobs_at_most" ] || finish_one
  (
    if fuzz_target "$name" >"$reports/$name.txt" 2>&1; then touch "$reports/$name.passed"; fi
    touch "$reports/$name.ended"
  ) &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do finish_one; done

failed=()
for name in "${targets[@]}"; do
  [ -e "$reports/$name.passed" ] || failed+=("$name")
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets ran clean"
