#!/usr/bin/env bash
# Speed and memory benchmark of the airport table build and of a conversion, on a warm
# cache. Builds the Release tools in build/bench, generates the scenery data there once
# (about 1.3 GB), and prints a table of the figures against their targets.
# A benchmark, not a test: scripts/test.sh does not run it.
#
#   BENCH_RUNS        measured runs of the build and of the floor   (default 15)
#   BENCH_QUICK_RUNS  measured runs of convert and of --version     (default 400)
#   BENCH_STRICT=1    exit 1 when a target is missed
# The figures and the engine's step-by-step times are also written to build/bench/results.md.
set -euo pipefail
export LC_ALL=C  # $EPOCHREALTIME and awk must agree on the decimal point
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest time jq
# hyperfine gives many low-overhead runs; without it a shell loop measures instead.
ensure_packages hyperfine >/dev/null 2>&1 || true

BUILD=build/bench
DATA=$BUILD/data
RUNS=${BENCH_RUNS:-15}
QUICK_RUNS=${BENCH_QUICK_RUNS:-400}
KORVALIN=$BUILD/src/cli/korvalin
GEN=$BUILD/bench/korvalin-bench-gen
FLOOR=$BUILD/bench/korvalin-bench-floor
PARTS=$BUILD/bench/korvalin-bench-parts
TMP=$BUILD/tmp
mkdir -p "$TMP"

# Tests are not needed here, but the top-level configure fails with KORVALIN_TESTS=OFF
# while src/ links test targets unconditionally; then the tests stay configured, unbuilt.
configure() {
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVALIN_BENCH=ON "$@" >"$TMP/configure.log" 2>&1
}
if ! configure -DKORVALIN_TESTS=OFF; then
  echo "note: configuring with KORVALIN_TESTS=OFF fails; configuring with the tests on, building only the tools" >&2
  configure -DKORVALIN_TESTS=ON || { cat "$TMP/configure.log" >&2; exit 1; }
fi
cmake --build "$BUILD" --target korvalin korvalin-bench-gen korvalin-bench-floor korvalin-bench-parts

echo "== generating the data (files that already exist are kept)"
"$GEN" "$DATA"
manifest() { sed -n "s/^$1=//p" "$DATA/manifest.txt"; }
AIRPORTS=$(manifest library_airports)
DEP=$(manifest departure)
DEST=$(manifest destination)

LIB_ROOT=$DATA/fs9
LIB_DB=$DATA/db
CONV_DB=$DATA/convert/db
PLAN=$DATA/convert/route.fltplan
PLN=$TMP/route.pln
BUILD_CMD=("$KORVALIN" build-db --fs9-root "$LIB_ROOT" --data-dir "$LIB_DB")
FLOOR_CMD=("$FLOOR" "$LIB_ROOT")
CONVERT_CMD=("$KORVALIN" convert "$PLAN" "$PLN" --data-dir "$CONV_DB")
VERSION_CMD=("$KORVALIN" --version)

fail() { echo "bench: $*" >&2; exit 1; }

echo "== warming up and checking that every program does the whole job"
"$KORVALIN" build-db --fs9-root "$DATA/convert/fs9" --data-dir "$CONV_DB" >"$TMP/convert-db.txt"
grep -q "airports: $(manifest convert_airports)," "$TMP/convert-db.txt" || fail "conversion table: $(cat "$TMP/convert-db.txt")"
"${FLOOR_CMD[@]}" >"$TMP/floor.txt"
grep -q "airports: $AIRPORTS\$" "$TMP/floor.txt" || fail "floor read $(cat "$TMP/floor.txt"), expected $AIRPORTS airports"
"${BUILD_CMD[@]}" >"$TMP/build.txt"
grep -q "airports: $AIRPORTS," "$TMP/build.txt" || fail "build-db: $(cat "$TMP/build.txt"), expected $AIRPORTS airports"
rm -f "$PLN"
"${CONVERT_CMD[@]}" >/dev/null
grep -q "^departure_id=$DEP, " "$PLN" && grep -q "^destination_id=$DEST, " "$PLN" || fail "convert wrote no route $DEP -> $DEST"
"${VERSION_CMD[@]}" >/dev/null

# median_ms WARMUP RUNS CMD...: the median wall time of CMD in milliseconds.
median_ms() {
  local warmup=$1 runs=$2
  shift 2
  if command -v hyperfine >/dev/null; then
    hyperfine -N --style none --warmup "$warmup" --runs "$runs" --export-json "$TMP/hf.json" -- "$*" >/dev/null 2>>"$TMP/hyperfine.log"
    jq '.results[0].median * 1000' "$TMP/hf.json"
  else
    local i start
    for ((i = 0; i < warmup; i++)); do "$@" >/dev/null 2>&1; done
    for ((i = 0; i < runs; i++)); do
      start=$EPOCHREALTIME
      "$@" >/dev/null 2>&1
      echo "$start $EPOCHREALTIME"
    done | awk '{print ($2 - $1) * 1000}' | median
  fi
}

median() { sort -g | awk '{t[NR] = $1} END {print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2}'; }

# Times the floor and the build in alternating pairs, so that load from other programs
# on the machine falls on both alike; writes "floor_ms build_ms" lines to $TMP/pairs.txt.
time_pairs() {
  local runs=$1 i a b c
  "${FLOOR_CMD[@]}" >/dev/null
  "${BUILD_CMD[@]}" >/dev/null
  for ((i = 0; i < runs; i++)); do
    if ((i % 2)); then
      a=$EPOCHREALTIME; "${BUILD_CMD[@]}" >/dev/null; b=$EPOCHREALTIME; "${FLOOR_CMD[@]}" >/dev/null; c=$EPOCHREALTIME
      echo "$b $c $a $b"
    else
      a=$EPOCHREALTIME; "${FLOOR_CMD[@]}" >/dev/null; b=$EPOCHREALTIME; "${BUILD_CMD[@]}" >/dev/null; c=$EPOCHREALTIME
      echo "$a $b $b $c"
    fi
  done | awk '{printf "%.3f %.3f\n", ($2 - $1) * 1000, ($4 - $3) * 1000}' >"$TMP/pairs.txt"
}

# max_rss_mb RUNS CMD...: the largest maximum resident set size of CMD over RUNS runs, in MiB.
max_rss_mb() {
  local runs=$1 i
  shift
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
  done | sort -n | tail -1 | awk '{printf "%.1f", $1 / 1024}'
}

echo "== measuring ($RUNS alternating runs of the floor and the build, $QUICK_RUNS of --version and convert)"
time_pairs "$RUNS"
FLOOR_MS=$(awk '{print $1}' "$TMP/pairs.txt" | median)
BUILD_MS=$(awk '{print $2}' "$TMP/pairs.txt" | median)
RATIO=$(awk '{print $2 / $1}' "$TMP/pairs.txt" | median | awk '{printf "%.2f", $1}')
BUILD_RSS=$(max_rss_mb 3 "${BUILD_CMD[@]}")
FLOOR_RSS=$(max_rss_mb 3 "${FLOOR_CMD[@]}")
VERSION_MS=$(median_ms 30 "$QUICK_RUNS" "${VERSION_CMD[@]}")
CONVERT_MS=$(median_ms 30 "$QUICK_RUNS" "${CONVERT_CMD[@]}")
CONVERT_RSS=$(max_rss_mb 3 "${CONVERT_CMD[@]}")

met() { awk "BEGIN {exit !($1)}" && echo yes || echo NO; }
EXTRA=$(awk "BEGIN {printf \"%.2f\", $CONVERT_MS - $VERSION_MS}")
RATIO_MET=$(met "$RATIO <= 1.5")
RSS_MET=$(met "$BUILD_RSS < 64")
EXTRA_MET=$(met "$EXTRA < 2")

{
  echo
  echo "Library: $(manifest library_files) BGL files in active areas, $AIRPORTS airports, $(($(manifest library_bytes) / 1048576)) MiB;" \
    "conversion table: $(manifest convert_airports) rows. $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)."
  echo "Timers: build and floor in alternating pairs timed with bash \$EPOCHREALTIME;" \
    "convert and --version with $(command -v hyperfine >/dev/null && hyperfine --version || echo 'the same shell timer'). Medians of warm runs."
  echo
  row() { printf '| %-38s | %12s | %-9s | %-4s |\n' "$@"; }
  row "measurement" "result" "target" "met"
  row "--------------------------------------" "-----------:" "---------" "----"
  row "build-db, wall time" "$(printf '%.1f ms' "$BUILD_MS")" "" ""
  row "floor reader, wall time" "$(printf '%.1f ms' "$FLOOR_MS")" "" ""
  row "build-db / floor (median of pairs)" "${RATIO}x" "<= 1.5x" "$RATIO_MET"
  row "build-db, max RSS" "$BUILD_RSS MiB" "< 64 MiB" "$RSS_MET"
  row "floor reader, max RSS" "$FLOOR_RSS MiB" "" ""
  row "convert, $(manifest convert_airports)-row table, wall time" "$(printf '%.2f ms' "$CONVERT_MS")" "" ""
  row "korvalin --version, wall time" "$(printf '%.2f ms' "$VERSION_MS")" "" ""
  row "convert - startup" "$EXTRA ms" "< 2 ms" "$EXTRA_MET"
  row "convert, max RSS" "$CONVERT_RSS MiB" "" ""
} | tee "$BUILD/results.md"

# Where the time goes inside the engine, step by step: what to look at when a target is missed.
{
  echo
  echo "Engine steps, timed inside one process:"
  echo
  "$PARTS" "$LIB_ROOT" "$CONV_DB/airpd_fs9.dat" "$DEP" "$DEST"
} | tee -a "$BUILD/results.md"

if [ "${BENCH_STRICT:-0}" = 1 ] && [ "$RATIO_MET$RSS_MET$EXTRA_MET" != yesyesyes ]; then exit 1; fi
exit 0
