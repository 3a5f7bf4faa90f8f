#!/usr/bin/env bash
# The main job end to end: builds Korvalin, writes a demo FS9 installation and a small FSX,
# Prepar3D v5 and MSFS 2020 beside it inside a fake Wine prefix, builds the airport table of
# each from its scenery library (Prepar3D v5's add-on packages and MSFS 2020's Official and
# Community packages included), converts every iFly sample plan of FS9 into an FS9 .PLN, one
# each of FSX and Prepar3D v5 into their XML .PLN, and the iFly 737 MAX 8's .route and
# .fltplan into MSFS 2020 and MSFS 2024 plans, printing each one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest

cmake --preset native
cmake --build --preset native -j "$(nproc)"

bin=build/native
demo=build/demo
korvalin() { "$bin/src/cli/korvalin" "$@"; }
# convert_first_plan ROOT SIM: converts the first iFly sample plan below ROOT with SIM's
# table and prints the PLN.
convert_first_plan() {
  local root=$1 sim=$2 plans=() plan pln
  while IFS= read -r -d '' plan; do plans+=("$plan"); done \
    < <(find "$root/iFly" -iname '*.fltplan' -print0 | sort -z)
  [ "${#plans[@]}" -gt 0 ] || { echo "demo.sh: no sample plans found below $root/iFly" >&2; exit 1; }
  plan=${plans[0]}
  pln="$demo/out/$(basename "$plan" .fltplan).PLN"
  echo
  echo "== ${plan#"$root/"} -> $pln"
  korvalin convert "$plan" "$pln" --sim "$sim" --data-dir "$demo/data"
  tr -d '\r' < "$pln"
}

folders=$("$bin/tools/bglwriter/korvalin-demo-fs9" "$demo" fs9 fsx common-data p3d5 documents local-app-data app-data \
  msfs2020 msfs-plans)
{
  read -r fs9; read -r fsx; read -r common; read -r p3d5; read -r documents; read -r local_data; read -r app_data
  read -r msfs_packages; read -r msfs_plans
} <<<"$folders"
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

echo
echo "== FSX fixes of its plan, from the same scan: kind, region, position, airport, area. KPT twice,"
echo "   the second far away; SBG from Addon Scenery, over the stock one; WW552 a terminal waypoint"
echo "   of LOWW; DOSUN is in no scenery"
if korvalin lookup --fix KPT SBG ROKIL DOSUN LIN LNZ WW552 --sim fsx --data-dir "$demo/data"; then
  echo "demo.sh: the FSX fix table holds DOSUN, which no demo scenery has" >&2
  exit 1
fi

convert_first_plan "$fsx" fsx

echo
echo "== Demo Prepar3D v5 installation: $p3d5"
echo "   (scenery.cfg and add-ons.cfg lie below $common/Lockheed Martin/Prepar3D v5;"
echo "   packages also below $documents/Prepar3D v5 Add-ons)"
# The user's folders where Prepar3D v5 keeps and lists add-on packages, all in the prefix.
p3d_folders=(--common-data "$common" --documents "$documents" --local-app-data "$local_data" --app-data "$app_data"
  --data-dir "$demo/data")

echo
echo "== Its scenery areas and add-on packages, highest layer first, each with where it came from"
korvalin scenery-list --sim p3d5 "${p3d_folders[@]}"

echo
echo "== Prepar3D v5 airport table: its own records, an older add-on's FSX records, the active packages"
korvalin build-db --sim p3d5 --p3d-root "$p3d5" "${p3d_folders[@]}"

echo
echo "== LOWI comes from the package in Documents, over the default scenery's; LSGS, only in the"
echo "   package that add-ons.cfg switches off, is not in the table; names in UTF-8"
if korvalin lookup LOWI LSZH LSGC LSGS --sim p3d5 --data-dir "$demo/data"; then
  echo "demo.sh: the inactive package's LSGS is in the Prepar3D v5 table" >&2
  exit 1
fi

echo
echo "== Prepar3D v5 fixes of its plan: RTT from Addon Scenery, LW501 a terminal waypoint of LOWI;"
echo "   VEBIT is in no scenery"
if korvalin lookup --fix KPT NATAG VEBIT OEJ RTT LW501 --sim p3d5 --data-dir "$demo/data"; then
  echo "demo.sh: the Prepar3D v5 fix table holds VEBIT, which no demo scenery has" >&2
  exit 1
fi

convert_first_plan "$p3d5" p3d5

echo
echo "== Demo MSFS 2020 (Steam): packages in $msfs_packages"
echo "   (its UserCfg.opt names them as C:\\MSFS\\Packages; it and Content.xml, which turns one"
echo "   Community package off, lie below $app_data/Microsoft Flight Simulator)"
# MSFS 2020 is found as the program finds it: through the UserCfg.opt of the user's
# application data folders.
msfs_folders=(--local-app-data "$local_data" --app-data "$app_data" --data-dir "$demo/data")

echo
echo "== Its packages, the winner first, then those not read and why"
korvalin scenery-list --sim msfs2020 "${msfs_folders[@]}"

echo
echo "== MSFS 2020 airport and fix tables: fs-base-nav's airport shells are not read as airports, its"
echo "   navigation records are; the encrypted package's plain BGL is"
korvalin build-db --sim msfs2020 "${msfs_folders[@]}"

echo
echo "== ENBR comes from the Community package, over the stock one; ENGM and ENVA are named through"
echo "   the stock packages' texts; ENSO, only in the package Content.xml turns off, is not in the table"
if korvalin lookup ENBR ENGM ENVA ENZV ENEV ENSO --sim msfs2020 --data-dir "$demo/data"; then
  echo "demo.sh: the disabled package's ENSO is in the MSFS 2020 table" >&2
  exit 1
fi

echo
echo "== MSFS 2020 fixes of its plans: from fs-base-nav, ROVEN from the navigation data package in"
echo "   Community, BEMLA a terminal waypoint of ENBR, LIFOK twice; GILNO is in no package"
if korvalin lookup --fix GRM OSPAD TUDLA VKS ROVEN BEMLA LIFOK ADOPI GILNO --sim msfs2020 --data-dir "$demo/data"; then
  echo "demo.sh: the MSFS 2020 fix table holds GILNO, which no demo package has" >&2
  exit 1
fi

msfs_plan_files=()
while IFS= read -r -d '' plan; do msfs_plan_files+=("$plan"); done \
  < <(find "$msfs_plans" \( -iname '*.route' -o -iname '*.fltplan' \) -print0 | sort -z)
[ "${#msfs_plan_files[@]}" -gt 0 ] || { echo "demo.sh: no sample plans found in $msfs_plans" >&2; exit 1; }
for plan in "${msfs_plan_files[@]}"; do
  name=$(basename "$plan")
  name=${name%.*}
  for sim in msfs2020 msfs2024; do
    pln="$demo/out/$name-$sim.PLN"
    echo
    echo "== ${plan#"$msfs_plans/"} -> $pln"
    # MSFS 2024's plan names its airports by code alone: it needs no table.
    korvalin convert "$plan" "$pln" --sim "$sim" --data-dir "$demo/data"
    tr -d '\r' < "$pln"
  done
done
