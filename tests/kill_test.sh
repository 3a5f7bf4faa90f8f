#!/usr/bin/env bash
# Kills `korvalin build-db` and `korvalin convert` at random moments and checks that every
# file they write is either the one before or the whole new one, that a table never stands
# beside an older scenery list than its own (the list is replaced first), and that the next
# run removes what the killed ones left.
# Usage: kill_test.sh KORVALIN DEMO_FS9_TOOL WORK_DIR [KILLS]
set -uo pipefail
korvalin=$1
demo_tool=$2
work=$3
kills=${4:-40}
. "$(dirname "$0")/lib/check.sh"

rm -rf "$work"
mkdir -p "$work"
fs9=$("$demo_tool" "$work/demo")
# The demo's add-ons lie on its prefix's drive C:, which only the prefix named leads to.
export WINEPREFIX="${fs9%%/drive_c/*}"
data="$work/data"
plans="$work/plans"
mkdir -p "$plans"

# Two states that differ: the "old" one from a library without one of its areas, the
# "new" one from the whole library. Each kill starts from the old state.
cp -r "$fs9" "$work/fs9-old"
sed -i '/^Local=Scenery\\Eurw/,/^Active=/s/^Active=TRUE/Active=FALSE/' "$work/fs9-old/scenery.cfg"
"$korvalin" build-db --fs9-root "$work/fs9-old" --data-dir "$work/old" >/dev/null
"$korvalin" build-db --fs9-root "$fs9" --data-dir "$work/new" >/dev/null
plan=$(find "$fs9/iFly" -iname '*.fltplan' | sort | head -n 1)
other=$(find "$fs9/iFly" -iname '*.fltplan' | sort | tail -n 1)
"$korvalin" convert "$other" "$work/old.PLN" --data-dir "$work/new" >/dev/null
"$korvalin" convert "$plan" "$work/new.PLN" --data-dir "$work/new" >/dev/null
check "the two tables differ" 1 "$(cmp -s "$work/old/airpd_fs9.dat" "$work/new/airpd_fs9.dat"; echo $?)"
check "the two plans differ" 1 "$(cmp -s "$work/old.PLN" "$work/new.PLN"; echo $?)"

same() { cmp -s "$1" "$2" && echo yes || echo no; }

# A random moment within the first 120 ms, which covers a whole run here. The moments come
# from a fixed seed (KILL_SEED to choose another), so a run that fails can be run again.
RANDOM=${KILL_SEED:-1}
moment() { printf '0.%03d' $((RANDOM % 120)); }

left=0
for ((i = 0; i < kills; i++)); do
  rm -rf "$data"
  cp "$work/old.PLN" "$plans/route.PLN"
  if ((i % 2 == 0)); then
    cp -r "$work/old" "$data"
    (timeout -s KILL "$(moment)" "$korvalin" build-db --fs9-root "$fs9" --data-dir "$data") >/dev/null 2>&1
    table=$( [ "$(same "$data/airpd_fs9.dat" "$work/new/airpd_fs9.dat")" = yes ] && echo new || echo old)
    list=$( [ "$(same "$data/scens_fs9.txt" "$work/new/scens_fs9.txt")" = yes ] && echo new || echo old)
    check "kill $i: the table is the old or the new one" yes \
      "$( [ "$(same "$data/airpd_fs9.dat" "$work/old/airpd_fs9.dat")" = yes ] || [ "$table" = new ] && echo yes || echo no)"
    check "kill $i: the list is the old or the new one" yes \
      "$( [ "$(same "$data/scens_fs9.txt" "$work/old/scens_fs9.txt")" = yes ] || [ "$list" = new ] && echo yes || echo no)"
    check "kill $i: no new table beside the old list" no "$( [ "$table/$list" = new/old ] && echo yes || echo no)"
  else
    cp -r "$work/new" "$data"
    (timeout -s KILL "$(moment)" "$korvalin" convert "$plan" "$plans/route.PLN" --data-dir "$data") >/dev/null 2>&1
    check "kill $i: the PLN is the old or the new one" yes \
      "$( [ "$(same "$plans/route.PLN" "$work/old.PLN")" = yes ] || [ "$(same "$plans/route.PLN" "$work/new.PLN")" = yes ] && echo yes || echo no)"
  fi
  [ -n "$(find "$data" "$plans" -name '.korvalin-*')" ] && left=$((left + 1))
  # What a killed run left is removed by the next write into the same folder.
  "$korvalin" build-db --fs9-root "$fs9" --data-dir "$data" >/dev/null
  "$korvalin" convert "$plan" "$plans/route.PLN" --data-dir "$data" >/dev/null
  check "kill $i: no temporaries left" "" "$(find "$data" "$plans" -name '.korvalin-*')"
  check "kill $i: the rerun's table" yes "$(same "$data/airpd_fs9.dat" "$work/new/airpd_fs9.dat")"
done

echo "kill_test.sh: $kills kills, $left left a temporary; $passed checks passed, $failed failed"
[ "$failed" -eq 0 ]
