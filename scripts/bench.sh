#!/usr/bin/env bash
# Speed and memory benchmark of the airport table build (warm, and from a cold disk where
# run as root) and of a conversion. Builds the Release tools in build/bench, generates the data there once (the
# FS9 scenery library, about 1.3 GB, a Prepar3D v5 library of 50,000 BGL files with 300
# add-on packages, about 0.9 GB, an MSFS 2020 packages folder of 40,600 BGL files in 63
# stock and 200 Community packages, about 0.8 GB, and tables of 24,000, 240,000 and
# 2,400,000 rows, about 130 MB), and prints a table of the figures against their targets.
# The Prepar3D v5 and MSFS 2020 builds are each measured against their own floor with the
# same targets as FS9's.
# A benchmark, not a test: scripts/test.sh does not run it.
#
#   BENCH_BUILD       the build folder                              (default build/bench)
#   BENCH_RUNS        measured runs of the build and of the floor   (default 15)
#   BENCH_QUICK_RUNS  measured rounds of --version and of convert
#                     with each table                               (default 400)
#   BENCH_COLD_RUNS   measured pairs of the floor and the build from a cold disk
#                     (the page cache dropped before each run; root only)  (default 5)
#   BENCH_GROWTH_FILES  the library sizes of the build's growth curve
#                     (default "1000 10000 100000"; the 100,000-file library takes
#                     about 13 GB and a minute to write)
#   BENCH_GROWTH_RUNS measured pairs at each size, warm and cold     (default 3)
#   BENCH_STRICT=1    exit 1 when a target is missed
# The figures and the engine's step-by-step times are also written to results.md in the
# build folder; the growth curves to *-growth.tsv there, and their plot to growth.png.
set -euo pipefail
export LC_ALL=C  # $EPOCHREALTIME and awk must agree on the decimal point
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest time python3-matplotlib

BUILD=${BENCH_BUILD:-build/bench}
DATA=$BUILD/data
RUNS=${BENCH_RUNS:-15}
QUICK_RUNS=${BENCH_QUICK_RUNS:-400}
KORVALIN=$BUILD/src/cli/korvalin
GEN=$BUILD/bench/korvalin-bench-gen
FLOOR=$BUILD/bench/korvalin-bench-floor
PARTS=$BUILD/bench/korvalin-bench-parts
WRITE_FLOOR=$BUILD/bench/korvalin-bench-write-floor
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
cmake --build "$BUILD" --target korvalin korvalin-bench-gen korvalin-bench-floor korvalin-bench-parts korvalin-bench-write-floor

echo "== generating the data (files that already exist are kept)"
"$GEN" "$DATA"
manifest() { sed -n "s/^$1=//p" "$DATA/manifest.txt"; }
AIRPORTS=$(manifest library_airports)
TABLES=$(manifest convert_tables)

LIB_ROOT=$DATA/fs9
LIB_DB=$DATA/db
PLN=$TMP/route.pln
VERSION_CMD=("$KORVALIN" --version)
# convert_cmd ROWS: sets CONVERT_CMD to the conversion with the table of ROWS rows.
convert_cmd() { CONVERT_CMD=("$KORVALIN" convert "$DATA/convert/$1/route.fltplan" "$PLN" --data-dir "$DATA/convert/$1"); }

fail() { echo "bench: $*" >&2; exit 1; }

# The libraries whose build is measured against its floor, each an entry of these tables
# and of the arrays FLOOR_<lib> and BUILD_<lib>: its name in the output, and the number of
# airports that its floor and its build must both report.
LIBS=(fs9 p3d5 msfs2020)
declare -A LIB_NAME=([fs9]="FS9" [p3d5]="P3D v5" [msfs2020]="MSFS 2020")
declare -A LIB_AIRPORTS=([fs9]=$AIRPORTS [p3d5]=$(manifest p3d5_airports) [msfs2020]=$(manifest msfs2020_airports))
# A folder of the library LIB that the generator's manifest names: lib_folder LIB KEY.
lib_folder() { echo "$DATA/$(manifest "$1_$2")"; }

# The arrays are used through their names: the loops below take them by namerefs.
# shellcheck disable=SC2034
{
# FS9: scenery.cfg names every area, below the root the floor is given.
BUILD_fs9=("$KORVALIN" build-db --fs9-root "$LIB_ROOT" --data-dir "$LIB_DB")
FLOOR_fs9=("$FLOOR" "$LIB_ROOT")
# Prepar3D v5 lies in a Wine prefix, whose drive C: add-ons.cfg names its packages on.
BUILD_p3d5=("$KORVALIN" build-db --sim p3d5 --wine-prefix "$(lib_folder p3d5 prefix)"
  --p3d-root "$(lib_folder p3d5 root)" --common-data "$(lib_folder p3d5 common_data)"
  --documents "$(lib_folder p3d5 documents)" --local-app-data "$(lib_folder p3d5 local_app_data)"
  --app-data "$(lib_folder p3d5 app_data)" --data-dir "$TMP/p3d5-db")
FLOOR_p3d5=("$FLOOR" --list "$(lib_folder p3d5 floor_list)")
# MSFS 2020 too: the UserCfg.opt of the prefix's roaming application data names its
# packages folder by drive path, as the Steam edition writes it.
BUILD_msfs2020=("$KORVALIN" build-db --sim msfs2020 --wine-prefix "$(lib_folder msfs2020 prefix)"
  --local-app-data "$(lib_folder msfs2020 local_app_data)" --app-data "$(lib_folder msfs2020 app_data)"
  --data-dir "$TMP/msfs2020-db")
FLOOR_msfs2020=("$FLOOR" --list "$(lib_folder msfs2020 floor_list)")
}

echo "== warming up and checking that every program does the whole job"
for lib in "${LIBS[@]}"; do
  declare -n floor_cmd="FLOOR_$lib" build_cmd="BUILD_$lib"
  airports=${LIB_AIRPORTS[$lib]}
  "${floor_cmd[@]}" >"$TMP/$lib-floor.txt"
  grep -q "airports: $airports\$" "$TMP/$lib-floor.txt" ||
    fail "floor read $(cat "$TMP/$lib-floor.txt") of the ${LIB_NAME[$lib]} library, expected $airports airports"
  "${build_cmd[@]}" >"$TMP/$lib-build.txt"
  grep -q "airports: $airports," "$TMP/$lib-build.txt" ||
    fail "build-db of the ${LIB_NAME[$lib]} library: $(cat "$TMP/$lib-build.txt"), expected $airports airports"
  unset -n floor_cmd build_cmd
done
for rows in $TABLES; do
  convert_cmd "$rows"
  rm -f "$PLN"
  "${CONVERT_CMD[@]}" >/dev/null
  dep=$(manifest "departure_$rows") dest=$(manifest "destination_$rows")
  grep -q "^departure_id=$dep, " "$PLN" && grep -q "^destination_id=$dest, " "$PLN" ||
    fail "convert with the $rows-row table wrote no route $dep -> $dest"
done
"${VERSION_CMD[@]}" >/dev/null

median() { sort -g | awk '{t[NR] = $1} END {print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2}'; }

# time_pairs WARMUP RUNS OUT A B: runs the commands in the arrays named A and B in
# alternating pairs, A first in one pair and B first in the next, so that load from other
# programs on the machine falls on both alike; writes "a_ms b_ms" lines to OUT. The
# clock is bash's own, so no process is started between the two readings but the
# measured one.
time_pairs() {
  local warmup=$1 runs=$2 out=$3 i t0 t1 t2
  local -n first=$4 second=$5
  for ((i = 0; i < warmup; i++)); do
    "${first[@]}" >/dev/null
    "${second[@]}" >/dev/null
  done
  for ((i = 0; i < runs; i++)); do
    if ((i % 2)); then
      t0=$EPOCHREALTIME; "${second[@]}" >/dev/null; t1=$EPOCHREALTIME; "${first[@]}" >/dev/null; t2=$EPOCHREALTIME
      echo "$t1 $t2 $t0 $t1"
    else
      t0=$EPOCHREALTIME; "${first[@]}" >/dev/null; t1=$EPOCHREALTIME; "${second[@]}" >/dev/null; t2=$EPOCHREALTIME
      echo "$t0 $t1 $t1 $t2"
    fi
  done | awk '{printf "%.3f %.3f\n", ($2 - $1) * 1000, ($4 - $3) * 1000}' >"$out"
}

# time_rounds WARMUP ROUNDS OUT NAME...: runs the commands in the arrays NAME... once
# each a round, each round starting one further along the list, so that the load of
# other programs falls on all of them alike; writes one line a round to OUT, with each
# command's milliseconds in the order of NAME....
run_named() {
  local -n named=$1
  "${named[@]}" >/dev/null
}
time_rounds() {
  local warmup=$1 rounds=$2 out=$3 i k j t0 t1
  shift 3
  local names=("$@")
  local n=${#names[@]}
  for ((i = 0; i < warmup; i++)); do
    for ((k = 0; k < n; k++)); do run_named "${names[k]}"; done
  done
  for ((i = 0; i < rounds; i++)); do
    local times=()
    for ((k = 0; k < n; k++)); do
      j=$(((i + k) % n))
      t0=$EPOCHREALTIME; run_named "${names[j]}"; t1=$EPOCHREALTIME
      times[j]="$t0 $t1"
    done
    echo "${times[*]}"
  done | awk '{for (c = 1; c < NF; c += 2) printf "%.3f%s", ($(c + 1) - $c) * 1000, c + 2 < NF ? " " : "\n"}' >"$out"
}

# max_rss_mb RUNS CMD...: the largest maximum resident set size of CMD over RUNS runs, in MiB.
max_rss_mb() {
  local runs=$1 i
  shift
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
  done | sort -n | tail -1 | awk '{printf "%.1f", $1 / 1024}'
}

# pct P FILE: the P-th percentile of the numbers in FILE, one a line.
pct() { sort -g "$2" | awk -v p="$1" '{t[NR] = $1} END {i = int(NR * p / 100 + 0.5); print t[i < 1 ? 1 : i]}'; }

# Each library's figures, keyed "LIB.figure": FIG[fs9.ratio], FIG[p3d5.cold_ratio] and so on.
declare -A FIG
# measure_warm LIB FLOOR BUILD: alternating warm pairs of the commands in the arrays FLOOR
# and BUILD; sets LIB's floor_ms, build_ms, ratio and build_rss.
measure_warm() {
  local lib=$1
  local -n build_cmd=$3
  time_pairs 2 "$RUNS" "$TMP/$lib-pairs.txt" "$2" "$3"
  FIG[$lib.floor_ms]=$(awk '{print $1}' "$TMP/$lib-pairs.txt" | median)
  FIG[$lib.build_ms]=$(awk '{print $2}' "$TMP/$lib-pairs.txt" | median)
  FIG[$lib.ratio]=$(awk '{print $2 / $1}' "$TMP/$lib-pairs.txt" | median | awk '{printf "%.2f", $1}')
  FIG[$lib.build_rss]=$(max_rss_mb 3 "${build_cmd[@]}")
}
echo "== measuring ($RUNS alternating runs of the floor and the build of each library, $QUICK_RUNS rounds of --version and of convert with each table)"
for lib in "${LIBS[@]}"; do
  echo "== measuring the ${LIB_NAME[$lib]} library"
  measure_warm "$lib" "FLOOR_$lib" "BUILD_$lib"
done
FLOOR_RSS=$(max_rss_mb 3 "${FLOOR_fs9[@]}")

# A pilot's first build reads from a cold disk. Emptying the page cache before each run
# needs root; without it the cold figures are left out, and the results say so.
COLD_RUNS=${BENCH_COLD_RUNS:-5}
can_drop_caches() { [ "$(id -u)" = 0 ] && [ -w /proc/sys/vm/drop_caches ]; }
drop_caches() { sync; echo 3 >/proc/sys/vm/drop_caches; }
# time_cold_pairs RUNS OUT A B: like time_pairs, with the page cache dropped before every
# run, so that each reads from the disk.
time_cold_pairs() {
  local runs=$1 out=$2 i t0 t1 t2 t3
  local -n first=$3 second=$4
  for ((i = 0; i < runs; i++)); do
    if ((i % 2)); then
      drop_caches; t2=$EPOCHREALTIME; "${second[@]}" >/dev/null; t3=$EPOCHREALTIME
      drop_caches; t0=$EPOCHREALTIME; "${first[@]}" >/dev/null; t1=$EPOCHREALTIME
    else
      drop_caches; t0=$EPOCHREALTIME; "${first[@]}" >/dev/null; t1=$EPOCHREALTIME
      drop_caches; t2=$EPOCHREALTIME; "${second[@]}" >/dev/null; t3=$EPOCHREALTIME
    fi
    echo "$t0 $t1 $t2 $t3"
  done | awk '{printf "%.3f %.3f\n", ($2 - $1) * 1000, ($4 - $3) * 1000}' >"$out"
}
# measure_cold LIB FLOOR BUILD: cold pairs of the commands in the arrays FLOOR and BUILD;
# sets LIB's cold_floor_ms, cold_build_ms and cold_ratio.
measure_cold() {
  local lib=$1
  time_cold_pairs "$COLD_RUNS" "$TMP/$lib-cold-pairs.txt" "$2" "$3"
  FIG[$lib.cold_floor_ms]=$(awk '{print $1}' "$TMP/$lib-cold-pairs.txt" | median)
  FIG[$lib.cold_build_ms]=$(awk '{print $2}' "$TMP/$lib-cold-pairs.txt" | median)
  FIG[$lib.cold_ratio]=$(awk '{print $2 / $1}' "$TMP/$lib-cold-pairs.txt" | median | awk '{printf "%.2f", $1}')
}
COLD_NOTE=""
if can_drop_caches; then
  for lib in "${LIBS[@]}"; do
    echo "== cold runs of the ${LIB_NAME[$lib]} library: $COLD_RUNS pairs of its floor and its build, the page cache dropped before each"
    measure_cold "$lib" "FLOOR_$lib" "BUILD_$lib"
  done
else
  COLD_NOTE="not measured: dropping the page cache needs root"
  echo "note: cold runs $COLD_NOTE" >&2
fi

# The build over libraries of growing size, warm and (where the cache can be dropped)
# cold, each against the floor on the same library.
BUILD_GROWTH=$BUILD/build-growth.tsv
GROWTH_RUNS=${BENCH_GROWTH_RUNS:-3}
printf 'files\tairports\twarm_floor_ms\twarm_build_ms\tcold_floor_ms\tcold_build_ms\tbuild_rss_mib\n' >"$BUILD_GROWTH"
for files in ${BENCH_GROWTH_FILES:-1000 10000 100000}; do
  # The 10,000-file library is the one measured above; the others are written beside it.
  if [ "$files" = 10000 ]; then
    lib=$LIB_ROOT lib_manifest=$DATA/manifest.txt
  else
    lib=$DATA/lib-$files lib_manifest=$DATA/lib-$files/manifest.txt
    "$GEN" --library "$files" "$lib" >/dev/null
  fi
  growth_airports=$(sed -n 's/^library_airports=//p' "$lib_manifest")
  GROWTH_BUILD_CMD=("$KORVALIN" build-db --fs9-root "$lib" --data-dir "$TMP/growth-db")
  GROWTH_FLOOR_CMD=("$FLOOR" "$lib")
  "${GROWTH_BUILD_CMD[@]}" | grep -q "airports: $growth_airports," || fail "build-db over $lib did not find $growth_airports airports"
  echo "== growth: $files files, $GROWTH_RUNS pairs warm and cold"
  time_pairs 1 "$GROWTH_RUNS" "$TMP/growth-warm-$files.txt" GROWTH_FLOOR_CMD GROWTH_BUILD_CMD
  cold_floor="" cold_build=""
  if can_drop_caches; then
    time_cold_pairs "$GROWTH_RUNS" "$TMP/growth-cold-$files.txt" GROWTH_FLOOR_CMD GROWTH_BUILD_CMD
    cold_floor=$(awk '{print $1}' "$TMP/growth-cold-$files.txt" | median)
    cold_build=$(awk '{print $2}' "$TMP/growth-cold-$files.txt" | median)
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(sed -n 's/^library_files=//p' "$lib_manifest")" "$growth_airports" \
    "$(awk '{print $1}' "$TMP/growth-warm-$files.txt" | median)" "$(awk '{print $2}' "$TMP/growth-warm-$files.txt" | median)" \
    "$cold_floor" "$cold_build" "$(max_rss_mb 1 "${GROWTH_BUILD_CMD[@]}")" >>"$BUILD_GROWTH"
done

# The conversion over each table, and once more with the largest but one writing its PLN
# on tmpfs, where the flush before the rename does not wait for a disk: what the durable
# write costs. All in the same rounds, so that the tables are compared under the same load.
names=(VERSION_CMD)
for rows in $TABLES; do
  convert_cmd "$rows"
  declare -n cmd="CONVERT_$rows"
  cmd=("${CONVERT_CMD[@]}")
  unset -n cmd
  names+=("CONVERT_$rows")
done
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  convert_cmd 240000
  CONVERT_TMPFS=("${CONVERT_CMD[@]}")
  CONVERT_TMPFS[3]=$(mktemp -u /dev/shm/korvalin-bench-XXXXXX.pln)
  names+=(CONVERT_TMPFS)
fi
# The disk's own part: a durable replace of a PLN of the same size in the same folder, less
# the same tiny program's start without it.
WRITE_FLOOR_CMD=("$WRITE_FLOOR" "$TMP/floor.pln" "$(stat -c %s "$PLN")")
WRITE_NONE_CMD=("$WRITE_FLOOR" --none)
names+=(WRITE_FLOOR_CMD WRITE_NONE_CMD)
time_rounds 20 "$QUICK_RUNS" "$TMP/convert-rounds.txt" "${names[@]}"
rm -f /dev/shm/korvalin-bench-*.pln "$TMP/floor.pln"
# column_of NAME: the column of the command NAME in the rounds' lines.
column_of() { local i; for i in "${!names[@]}"; do [ "${names[i]}" = "$1" ] && echo $((i + 1)); done; }
# extra NAME: (NAME - --version) of each round, one a line.
extra() { awk -v c="$(column_of "$1")" '{print $c - $1}' "$TMP/convert-rounds.txt"; }

GROWTH=$BUILD/convert-growth.tsv
printf 'rows\tconvert_ms\tversion_ms\textra_ms\textra_p10_ms\textra_p90_ms\tconvert_rss_mib\ttable_bytes\n' >"$GROWTH"
declare -A EXTRA
for rows in $TABLES; do
  extra "CONVERT_$rows" >"$TMP/convert-extra-$rows.txt"
  EXTRA[$rows]=$(median <"$TMP/convert-extra-$rows.txt" | awk '{printf "%.2f", $1}')
  convert_cmd "$rows"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$rows" \
    "$(awk -v c="$(column_of "CONVERT_$rows")" '{print $c}' "$TMP/convert-rounds.txt" | median)" \
    "$(awk '{print $1}' "$TMP/convert-rounds.txt" | median)" \
    "${EXTRA[$rows]}" "$(pct 10 "$TMP/convert-extra-$rows.txt")" "$(pct 90 "$TMP/convert-extra-$rows.txt")" \
    "$(max_rss_mb 3 "${CONVERT_CMD[@]}")" "$(stat -c %s "$DATA/convert/$rows/airpd_fs9.dat")" >>"$GROWTH"
done
growth_value() { awk -F'\t' -v r="$1" -v c="$2" 'NR == 1 {for (i = 1; i <= NF; i++) n[$i] = i} NR > 1 && $1 == r {print $n[c]}' "$GROWTH"; }
# The growth from 24,000 to 240,000 rows, round by round.
GROWTH_MS=$(awk -v a="$(column_of CONVERT_24000)" -v b="$(column_of CONVERT_240000)" '{print $b - $a}' "$TMP/convert-rounds.txt" |
  median | awk '{printf "%.2f", $1}')
TMPFS_EXTRA=""
if [ -n "$(column_of CONVERT_TMPFS)" ]; then TMPFS_EXTRA=$(extra CONVERT_TMPFS | median | awk '{printf "%.2f", $1}'); fi
REPLACE_MS=$(awk -v a="$(column_of WRITE_NONE_CMD)" -v b="$(column_of WRITE_FLOOR_CMD)" '{print $b - $a}' "$TMP/convert-rounds.txt" |
  median | awk '{printf "%.2f", $1}')
# What the conversion costs beyond the disk's durable replace, round by round.
OWN_MS=$(awk -v c="$(column_of CONVERT_240000)" -v a="$(column_of WRITE_NONE_CMD)" -v b="$(column_of WRITE_FLOOR_CMD)" \
  '{print $c - $1 - ($b - $a)}' "$TMP/convert-rounds.txt" | median | awk '{printf "%.2f", $1}')

met() { awk "BEGIN {exit !($1)}" && echo yes || echo NO; }
# judge LIB: sets LIB's verdicts on the build's goals: ratio_met, cold_met and rss_met.
judge() {
  local lib=$1
  FIG[$lib.ratio_met]=$(met "${FIG[$lib.ratio]} <= 1.25")
  FIG[$lib.cold_met]=$([ -n "$COLD_NOTE" ] && echo "-" || met "${FIG[$lib.cold_ratio]} <= 0.5")
  FIG[$lib.rss_met]=$(met "${FIG[$lib.build_rss]} < 64")
}
for lib in "${LIBS[@]}"; do judge "$lib"; done
EXTRA_MET=$(met "${EXTRA[240000]} <= 1.0")
GROWTH_MET=$(met "$GROWTH_MS <= 0.3")

{
  echo
  echo "Library: $(manifest library_files) BGL files in active areas, $AIRPORTS airports, $(($(manifest library_bytes) / 1048576)) MiB;" \
    "conversion tables: $TABLES rows. $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)."
  for lib in "${LIBS[@]:1}"; do
    echo "${LIB_NAME[$lib]} library: $(manifest "${lib}_files") BGL files and $(manifest "${lib}_packages") packages that a" \
      "build reads, ${LIB_AIRPORTS[$lib]} airports, $(($(manifest "${lib}_bytes") / 1048576)) MiB; its floor reads what its" \
      "file list names."
  done
  echo "Warm runs, timed with bash's \$EPOCHREALTIME: floor and build in alternating pairs; --version and the conversions in"
  echo "rounds of one run each, in turn. Medians; a difference is the median of the differences within pairs or rounds."
  echo "Cold runs: the page cache dropped before each run of the floor and of the build. Load when done: $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
  row() { printf '| %-56s | %12s | %-9s | %-4s |\n' "$@"; }
  # library_rows LABEL LIB: the rows of the build of LIB, each headed by LABEL.
  library_rows() {
    local label=$1 lib=$2
    row "${label}build-db, wall time" "$(printf '%.1f ms' "${FIG[$lib.build_ms]}")" "" ""
    row "${label}floor reader, wall time" "$(printf '%.1f ms' "${FIG[$lib.floor_ms]}")" "" ""
    row "${label}build-db / floor (median of pairs)" "${FIG[$lib.ratio]}x" "<= 1.25x" "${FIG[$lib.ratio_met]}"
    if [ -n "$COLD_NOTE" ]; then
      row "${label}build-db / floor, cold disk" "$COLD_NOTE" "<= 0.5x" "-"
    else
      row "${label}build-db, cold disk, wall time" "$(printf '%.0f ms' "${FIG[$lib.cold_build_ms]}")" "" ""
      row "${label}floor reader, cold disk, wall time" "$(printf '%.0f ms' "${FIG[$lib.cold_floor_ms]}")" "" ""
      row "${label}build-db / floor, cold disk (median of pairs)" "${FIG[$lib.cold_ratio]}x" "<= 0.5x" "${FIG[$lib.cold_met]}"
    fi
    row "${label}build-db, max RSS" "${FIG[$lib.build_rss]} MiB" "< 64 MiB" "${FIG[$lib.rss_met]}"
  }
  row "measurement" "result" "target" "met"
  row "--------------------------------------------------------" "-----------:" "---------" "----"
  library_rows "" fs9
  row "floor reader, max RSS" "$FLOOR_RSS MiB" "" ""
  for lib in "${LIBS[@]:1}"; do library_rows "${LIB_NAME[$lib]} " "$lib"; done
  row "korvalin --version, wall time" "$(printf '%.2f ms' "$(growth_value 24000 version_ms)")" "" ""
  for rows in $TABLES; do
    target="" verdict=""
    [ "$rows" = 240000 ] && target="<= 1.0 ms" verdict=$EXTRA_MET
    row "convert, $rows rows, wall time" "$(printf '%.2f ms' "$(growth_value "$rows" convert_ms)")" "" ""
    row "convert - startup, $rows rows" "${EXTRA[$rows]} ms" "$target" "$verdict"
    row "convert, $rows rows, max RSS" "$(growth_value "$rows" convert_rss_mib) MiB" "" ""
  done
  row "convert - startup, 240000 less 24000 rows" "$GROWTH_MS ms" "<= 0.3 ms" "$GROWTH_MET"
  if [ -n "$TMPFS_EXTRA" ]; then row "convert - startup, 240000 rows, PLN on tmpfs" "$TMPFS_EXTRA ms" "" ""; fi
  row "PLN durable replace alone (disk floor)" "$REPLACE_MS ms" "" ""
  row "convert - startup - that floor, 240000 rows" "$OWN_MS ms" "" ""
} | tee "$BUILD/results.md"

# Debian's Python, which has Debian's matplotlib, whatever python3 comes first in PATH.
/usr/bin/python3 scripts/plot/growth.py "$BUILD/growth.png" "$BUILD"
echo "growth curves: $GROWTH and $BUILD_GROWTH, plotted in $BUILD/growth.png"

# Where the time goes inside the engine, step by step: what to look at when a target is missed.
{
  echo
  echo "Engine steps, timed inside one process:"
  echo
  parts=("$PARTS" "$LIB_ROOT")
  for rows in $TABLES; do parts+=("$DATA/convert/$rows/airpd_fs9.dat" "$(manifest "departure_$rows")" "$(manifest "destination_$rows")"); done
  "${parts[@]}"
} | tee -a "$BUILD/results.md"

if [ "${BENCH_STRICT:-0}" = 1 ]; then
  verdicts=("$EXTRA_MET" "$GROWTH_MET")
  for lib in "${LIBS[@]}"; do verdicts+=("${FIG[$lib.ratio_met]}" "${FIG[$lib.rss_met]}" "${FIG[$lib.cold_met]}"); done
  for verdict in "${verdicts[@]}"; do
    [ "$verdict" != NO ] || exit 1
  done
fi
exit 0
