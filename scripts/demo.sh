#!/usr/bin/env bash
# The main job end to end: builds Korvalin, writes a demo FS9 installation inside a fake
# Wine prefix, builds the airport table from its scenery library and converts every iFly
# sample plan into an FS9 .PLN, printing each one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest

cmake --preset native
cmake --build --preset native -j "$(nproc)"

bin=build/native
demo=build/demo
korvalin() { "$bin/src/cli/korvalin" "$@"; }

fs9=$("$bin/tools/bglwriter/korvalin-demo-fs9" "$demo")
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
