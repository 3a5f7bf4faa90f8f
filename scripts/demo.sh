#!/usr/bin/env bash
# The main job end to end: builds Korvalin, writes a demo FS9 installation and a small FSX
# beside it inside a fake Wine prefix, builds the airport table of each from its scenery
# library, converts every iFly sample plan of FS9 into an FS9 .PLN and one of FSX into an
# FSX .PLN, printing each one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest

cmake --preset native
cmake --build --preset native -j "$(nproc)"

bin=build/native
demo=build/demo
korvalin() { "$bin/src/cli/korvalin" "$@"; }

folders=$("$bin/tools/bglwriter/korvalin-demo-fs9" "$demo" fs9 fsx common-data)
{ read -r fs9; read -r fsx; read -r common; } <<<"$folders"
# The demo installation lies in a Wine prefix of its own, whose drive C: holds the add-ons
# that scenery.cfg names by drive letter: the prefix is the one named.
export WINEPREFIX="${fs9%%/drive_c/*}"
echo
echo "== Demo FS9 installation: $fs9"

# A fresh table and fresh output, so nothing from an earlier run can be shown.
rm -rf "$demo/data" "$demo/out"
mkdir -p "$demo/out"

echo
echo "== Active scenery folders, highest layer first"
korvalin scenery-list --fs9-root "$fs9" --data-dir "$demo/data"

echo
echo "== Airport table"
korvalin build-db --fs9-root "$fs9" --data-dir "$demo/data"

echo
echo "== EHAM comes from the add-on; the inactive Schiphol 2002 area is not read"
korvalin lookup EHAM 2B2 --data-dir "$demo/data"

plans=()
while IFS= read -r -d '' plan; do plans+=("$plan"); done \
  < <(find "$fs9/iFly" -iname '*.fltplan' -print0 | sort -z)
[ "${#plans[@]}" -gt 0 ] || { echo "demo.sh: no sample plans found below $fs9/iFly" >&2; exit 1; }

for plan in "${plans[@]}"; do
  name=$(basename "$plan" .fltplan)
  pln="$demo/out/$name.PLN"
  echo
  echo "== ${plan#"$fs9/"} -> $pln"
  korvalin convert "$plan" "$pln" --data-dir "$demo/data"
  tr -d '\r' < "$pln"
done

echo
echo "== Demo FSX installation: $fsx"
echo "   (its scenery.cfg lies below the common application data folder $common)"

echo
echo "== FSX airport table: names found among each record's subrecords, FS9-format add-ons too"
korvalin build-db --sim fsx --fsx-root "$fsx" --common-data "$common" --data-dir "$demo/data"

echo
echo "== Its rows: id, key, raw latitude, longitude and altitude, name (Windows-1252, shown as UTF-8)"
korvalin dump-db --sim fsx --data-dir "$demo/data" | iconv -f WINDOWS-1252 -t UTF-8

fsx_plans=()
while IFS= read -r -d '' plan; do fsx_plans+=("$plan"); done \
  < <(find "$fsx/iFly" -iname '*.fltplan' -print0 | sort -z)
[ "${#fsx_plans[@]}" -gt 0 ] || { echo "demo.sh: no sample plans found below $fsx/iFly" >&2; exit 1; }
fsx_plan=${fsx_plans[0]}
fsx_pln="$demo/out/$(basename "$fsx_plan" .fltplan).PLN"
echo
echo "== ${fsx_plan#"$fsx/"} -> $fsx_pln"
korvalin convert "$fsx_plan" "$fsx_pln" --sim fsx --data-dir "$demo/data"
tr -d '\r' < "$fsx_pln"
