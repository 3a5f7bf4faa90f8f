#!/usr/bin/env bash
# The Windows command line under Wine against the real registry and a demo FS9 installed
# inside the Wine prefix: discovery, build and conversion must match the Linux program
# byte for byte. Usage: wine_cli_test.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR
# WINEPREFIX (a prefix made by scripts/lib/wine.sh) and DISPLAY must be set.
set -uo pipefail
native=$1
windows=$2
here=$(cd "$(dirname "$0")/.." && pwd)
cli="$windows/src/cli/korvalin-cli.exe"
linux="$native/src/cli/korvalin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/tests/lib/check.sh"
. "$here/scripts/lib/wine.sh"
wine_isolate || exit 1

win() { "$here/scripts/wine-run.sh" "$cli" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
reg() {
  local loader
  loader=$(wine_loader)
  WINELOADER=$loader $loader reg "$@" /reg:32 /f >/dev/null 2>&1
}
field() { grep "^$1	" | cut -f2; }

fs9key='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\9.0'
fsxkey='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\10.0'
reg delete "$fs9key"
reg delete "$fsxkey"

# The demo installation, moved into the real prefix so its C:\ paths hold there too.
"$native/tools/bglwriter/korvalin-demo-fs9" "$work/demo" >/dev/null
cp -r "$work/demo/wineprefix/drive_c/." "$WINEPREFIX/drive_c/"
fs9win='C:\Program Files\Microsoft Games\Flight Simulator 9'
fs9unix="$WINEPREFIX/drive_c/Program Files/Microsoft Games/Flight Simulator 9"
docs=$(win paths | field MyDocsPath)
docsunix="$WINEPREFIX/drive_c/${docs#C:\\}"
docsunix=${docsunix//\\//}
# The test empties the simulators' plan folders below it: only ever the prefix's own.
if [ -z "$docs" ] || ! wine_inside "$docsunix" "$wine_build_folder"; then
  echo "wine_cli_test: the documents folder '$docs' ($docsunix) is not inside $wine_build_folder; nothing removed" >&2
  exit 1
fi
rm -rf "$docsunix/Flight Simulator Files" "$docsunix/Файлы Flight Simulator X" "$docsunix/Flight Simulator X Files" \
  "$WINEPREFIX/drive_c/FSX" "$WINEPREFIX/drive_c/ProgramData/Vornholt Soft"

out=$(win build-db)
check "build-db without a root" "Airports' database is failed. Please, check all necessary paths." "$out"

reg add "$fs9key" /v "EXE Path" /t REG_SZ /d "$fs9win"
reg add "$fsxkey" /v "SetupPath" /t REG_SZ /d 'C:\FSX\'
reg add "$fsxkey" /v "LangID" /t REG_DWORD /d 1049
mkdir -p "$WINEPREFIX/drive_c/FSX/iFly/747-400/navdata/FLTPLAN" "$docsunix/Flight Simulator Files"
paths=$(win paths)
check "FS9Path from EXE Path" "$fs9win\\" "$(field FS9Path <<<"$paths")"
check "FSXPath as stored" 'C:\FSX\' "$(field FSXPath <<<"$paths")"
check "737NG plan folder" "$fs9win\\iFly\\737NG\\navdata\\FLTPLAN\\" "$(field "PlanFolder 737NG" <<<"$paths")"
check "747-400 plan folder" "$fs9win\\iFly\\747-400\\navdata\\FLTPLAN\\" "$(field "PlanFolder 747-400" <<<"$paths")"
check "737NGX plan folder" "not found" "$(field "PlanFolder 737NGX" <<<"$paths")"
check "747-400X plan folder" 'C:\FSX\iFly\747-400\navdata\FLTPLAN\' "$(field "PlanFolder 747-400X" <<<"$paths")"
check "FS9PlnPath" "${docs}Flight Simulator Files\\" "$(field FS9PlnPath <<<"$paths")"
check "FSXPlnPath without the Russian folder" "$docs" "$(field FSXPlnPath <<<"$paths")"
check "DataFolder" 'C:\ProgramData\Vornholt Soft\Tasmerin\' "$(field DataFolder <<<"$paths")"
mkdir -p "$docsunix/Файлы Flight Simulator X"
check "FSXPlnPath for LangID 1049" "${docs}Файлы Flight Simulator X\\" "$(win paths | field FSXPlnPath)"
reg add "$fsxkey" /v "LangID" /t REG_DWORD /d 1033
mkdir -p "$docsunix/Flight Simulator X Files"
check "FSXPlnPath for LangID 1033" "${docs}Flight Simulator X Files\\" "$(win paths | field FSXPlnPath)"
reg delete "$fsxkey" /v "LangID"
# Without a language (the Steam Edition writes none) the planner's folder that exists.
check "FSXPlnPath without LangID" "${docs}Flight Simulator X Files\\" "$(win paths | field FSXPlnPath)"

reg add "$fs9key" /v "EXE Path" /t REG_SZ /d "$fs9win\\"
check "a stored trailing backslash gets a second one" "$fs9win\\\\" "$(win paths | field FS9Path)"
reg add "$fs9key" /v "EXE Path" /t REG_DWORD /d 5
out=$(win paths); code=$?
check "a value of the wrong type names it" \
  "1 The registry value \"EXE Path\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0 is not text (REG_SZ). Please, correct or delete it with the Registry Editor." \
  "$code $out"
reg add "$fs9key" /v "EXE Path" /t REG_EXPAND_SZ /d "$fs9win"
check "REG_EXPAND_SZ is read too" "$fs9win\\" "$(win paths | field FS9Path)"

# Prepar3D v5: the machine's key in the 64-bit view, which the 32-bit program must ask for;
# the user's AppPath first, but only where Prepar3D.exe is.
p3dkey='Software\Lockheed Martin\Prepar3D v5'
rm -rf "$WINEPREFIX/drive_c/P3D5" "$WINEPREFIX/drive_c/P3D5 User"
mkdir -p "$WINEPREFIX/drive_c/P3D5" "$WINEPREFIX/drive_c/P3D5 User"
touch "$WINEPREFIX/drive_c/P3D5/Prepar3D.exe"
reg64() {
  local loader
  loader=$(wine_loader)
  WINELOADER=$loader $loader reg "$@" /reg:64 /f >/dev/null 2>&1
}
reg64 add "HKLM\\$p3dkey" /v SetupPath /t REG_SZ /d 'C:\P3D5'
check "P3D5Path from the machine's 64-bit view" 'C:\P3D5\' "$(win paths | field P3D5Path)"
reg add "HKCU\\$p3dkey" /v AppPath /t REG_SZ /d 'C:\P3D5 User\'
check "a user key without Prepar3D.exe is passed over" 'C:\P3D5\' "$(win paths | field P3D5Path)"
touch "$WINEPREFIX/drive_c/P3D5 User/Prepar3D.exe"
check "the user key first" 'C:\P3D5 User\' "$(win paths | field P3D5Path)"
check "P3D5PlnPath once installed" "${docs}Prepar3D v5 Files\\" "$(win paths | field P3D5PlnPath)"
reg delete "HKCU\\$p3dkey"

# The same table and the same PLN files as the Linux program.
out=$(win build-db)
check "build-db with the registry's root" "Airports' database is created successfully." "$(head -1 <<<"$out")"
data="$WINEPREFIX/drive_c/ProgramData/Vornholt Soft/Tasmerin"
"$linux" build-db --fs9-root "$fs9unix" --data-dir "$work/linux" >/dev/null
check "identical table files" "same" "$(cmp -s "$data/airpd_fs9.dat" "$work/linux/airpd_fs9.dat" && echo same)"
check "identical scenery lists" "same" "$(cmp -s "$data/scens_fs9.txt" "$work/linux/scens_fs9.txt" && echo same)"
while IFS= read -r -d '' plan; do
  name=$(basename "$plan" .fltplan)
  rel=${plan#"$WINEPREFIX/drive_c/"}
  out=$(win convert "C:\\${rel//\//\\}" "C:\\$name.PLN")
  check "convert $name" "Flightplan is converted successfully!" "$out"
  "$linux" convert "$plan" "$work/$name.PLN" --data-dir "$work/linux" >/dev/null
  check "identical $name.PLN" "same" "$(cmp -s "$WINEPREFIX/drive_c/$name.PLN" "$work/$name.PLN" && echo same)"
done < <(find "$fs9unix/iFly" -iname '*.fltplan' -print0)

# The Linux program in the same prefix (WINEPREFIX names it), with no options: it reads
# the prefix's registry files, so wineserver must have written them out first.
reg add "$fs9key" /v "EXE Path" /t REG_SZ /d "$fs9win"
wineserver -k
wineserver -w
wine_services
check "the Linux program finds what korvalin-cli.exe finds" "$(win paths)" "$("$linux" paths | grep -v '^WinePrefix')"
check "and names the prefix" "$WINEPREFIX/" "$("$linux" paths | field WinePrefix)"
rm -rf "$data"
out=$("$linux" build-db 2>&1)
check "Linux build-db without options" "Airports' database is created successfully." "$(head -1 <<<"$out")"
check "its table where korvalin.exe reads it" "same" "$(cmp -s "$data/airpd_fs9.dat" "$work/linux/airpd_fs9.dat" && echo same)"
# korvalin-cli.exe converts with the table the Linux program built, and both convert
# every plan of the plan folders alike.
while IFS= read -r -d '' plan; do
  name=$(basename "$plan" .fltplan)
  rel=${plan#"$WINEPREFIX/drive_c/"}
  rm -f "$WINEPREFIX/drive_c/$name.PLN"
  out=$(win convert "C:\\${rel//\//\\}" "C:\\$name.PLN")
  check "convert $name with the Linux table" "Flightplan is converted successfully!" "$out"
  check "the same $name.PLN" "same" "$(cmp -s "$WINEPREFIX/drive_c/$name.PLN" "$work/$name.PLN" && echo same)"
done < <(find "$fs9unix/iFly" -iname '*.fltplan' -print0)
plns="$docsunix/Flight Simulator Files"
rm -f "$plns"/*.PLN
win convert --all >"$work/all-windows.txt"; wincode=$?
mkdir -p "$work/all-windows" && mv "$plns"/*.PLN "$work/all-windows/"
"$linux" convert --all >"$work/all-linux.txt"; linuxcode=$?
check "convert --all: the same exit status" "$wincode" "$linuxcode"
check "convert --all: the same report" "same" "$(cmp -s "$work/all-windows.txt" "$work/all-linux.txt" && echo same)"
check "convert --all: the same PLN files" "same" "$(diff -r "$work/all-windows" "$plns" >/dev/null && echo same)"
check "convert --all wrote some" "yes" "$(ls "$plns"/*_737NG.PLN >/dev/null 2>&1 && echo yes)"

# Against the PLN files the pilot has, both programs work like make, a dry run reports
# what the run then does, and two plans whose PLN names differ only in case (one file for
# Wine) never replace each other's PLN.
planunix="$fs9unix/iFly/737NG/navdata/FLTPLAN"
planwin="$fs9win\\iFly\\737NG\\navdata\\FLTPLAN\\"
plnwin="${docs}Flight Simulator Files\\"
cp "$planunix/EHAMLFPG.fltplan" "$planunix/ehamlfpg.fltplan"
printf 'EHAM,\r\nZZZZ,\r\n24,\r\n25000,\r\n' >"$planunix/BROKEN.fltplan"
# EHAMLFPG's PLN edited by hand after its plan was saved, KJFKKBOS's older than its plan,
# YSSYYMML's missing.
pilot_plns() {
  rm -f "$plns"/*.PLN
  printf 'edited by hand' >"$plns/EHAMLFPG_737NG.PLN"
  printf 'older' >"$plns/KJFKKBOS_737NG.PLN"
  touch -d "@$(($(stat -c %Y "$planunix/KJFKKBOS.fltplan") - 3600))" "$plns/KJFKKBOS_737NG.PLN"
}
snapshot() { (cd "$plns" && ls -l --time-style=+%s.%N && md5sum -- *); }
clash="${planwin}ehamlfpg.fltplan: The PLN \"${plnwin}ehamlfpg_737NG.PLN\" would replace the one of \"${planwin}EHAMLFPG.fltplan\". Please, rename one of the two plans."
expected="${planwin}BROKEN.fltplan: The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check the code.
${planwin}EHAMLFPG.fltplan -> ${plnwin}EHAMLFPG_737NG.PLN: up to date
${planwin}KJFKKBOS.fltplan -> ${plnwin}KJFKKBOS_737NG.PLN
${planwin}YSSYYMML.fltplan -> ${plnwin}YSSYYMML_737NG.PLN
$clash
Plans: 5, converted: 2, up to date: 1, failed: 2"
forced="${planwin}BROKEN.fltplan: The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check the code.
${planwin}EHAMLFPG.fltplan -> ${plnwin}EHAMLFPG_737NG.PLN
${planwin}KJFKKBOS.fltplan -> ${plnwin}KJFKKBOS_737NG.PLN
${planwin}YSSYYMML.fltplan -> ${plnwin}YSSYYMML_737NG.PLN
$clash
Plans: 5, converted: 3, up to date: 0, failed: 2"
for program in windows linux; do
  if [ "$program" = windows ]; then run() { win "$@"; }; else run() { "$linux" "$@"; }; fi
  pilot_plns
  before=$(snapshot)
  out=$(run convert --all --aircraft 737NG --dry-run); code=$?
  check "$program dry run: the run's report" "1 $expected
Nothing written (dry run)" "$code $out"
  check "$program dry run: nothing written" "$before" "$(snapshot)"
  out=$(run convert --all --aircraft 737NG); code=$?
  check "$program: older replaced, newer kept, the clash refused" "1 $expected" "$code $out"
  check "$program: the pilot's PLN kept" "edited by hand" "$(cat "$plns/EHAMLFPG_737NG.PLN")"
  check "$program: the older PLN replaced" "[flightplan]" "$(head -1 "$plns/KJFKKBOS_737NG.PLN" | tr -d '\r')"
  check "$program: one PLN for the two plans" "EHAMLFPG_737NG.PLN" "$(ls "$plns" | grep -i '^ehamlfpg')"
  out=$(run convert --all --aircraft 737NG --force); code=$?
  check "$program --force: every PLN replaced, the clash still refused" "1 $forced" "$code $out"
  check "$program --force: the pilot's PLN replaced" "[flightplan]" "$(head -1 "$plns/EHAMLFPG_737NG.PLN" | tr -d '\r')"
  check "$program --force: still one PLN for the two plans" "EHAMLFPG_737NG.PLN" "$(ls "$plns" | grep -i '^ehamlfpg')"
done
rm -f "$planunix/ehamlfpg.fltplan" "$planunix/BROKEN.fltplan"

reg delete "$fs9key"
reg delete "$fsxkey"
# The prefix is shared with the tests after this one, which expect no Prepar3D: one found
# would have its table built at korvalin.exe's start.
reg64 delete "HKLM\\$p3dkey"
rm -rf "$WINEPREFIX/drive_c/P3D5" "$WINEPREFIX/drive_c/P3D5 User"
echo "wine_cli_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
