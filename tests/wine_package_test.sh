#!/usr/bin/env bash
# The release packages: what the ZIP and the installer hold, and under Wine a silent
# installation into the user's program folder with its Start-menu entry and Add/Remove
# Programs entry, the installed programs starting, and the uninstaller removing it all.
# Usage: wine_package_test.sh PRESET NATIVE_BUILD_DIR
#   PRESET is the build that Wine here can run: windows (32-bit Wine) or windows64 (64-bit
#   Wine only; its installer is the same script made with the 64-bit NSIS stub). The product
#   installer of the windows preset is then checked without running it.
#   NATIVE_BUILD_DIR holds the Linux tools, for the demo FS9 installation the installed
#   programs work with.
# WINEPREFIX (made by scripts/lib/wine.sh for that build), DISPLAY and a persistent
# wineserver must be set up, as scripts/test.sh does.
set -uo pipefail
preset=$1
native=$2
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/lib/deps.sh"
ensure_packages unzip p7zip-full x11-utils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/tests/lib/check.sh"
. "$here/scripts/lib/wine.sh"
wine_isolate || exit 1
skip() { echo "SKIPPED: $1"; }

loader=$(wine_loader)
wrun() { WINELOADER=$loader $loader "$@" </dev/null 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }
unix_path() { WINELOADER=$loader $loader winepath -u "$1" 2>/dev/null; }
# reg_value KEY NAME: the data of a registry value, empty when it is missing.
reg_value() {
  wrun reg query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
pe_machine() {
  local pe
  pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -t x2 -j $((pe + 4)) -N 2 "$1" | tr -d ' '
}
# wait_until COMMAND...: true as soon as COMMAND succeeds. The limit only bounds how long a
# failure takes to show: five minutes, which no loaded machine needs, so load never fails it.
wait_until() {
  local end=$((SECONDS + 300))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

version=$(sed -n 's/^project(Korvalin VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
uninst_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalin'

# --- The packages -----------------------------------------------------------------------
# package PRESET: makes its ZIP and installer in $work/pkg; false when the script fails.
package() {
  bash "$here/scripts/package.sh" --preset "$1" --out "$work/pkg" --allow-missing-window \
    >"$work/package-$1.log" 2>&1 || { cat "$work/package-$1.log"; return 1; }
}
if ! package "$preset"; then
  echo "wine_package_test: scripts/package.sh --preset $preset failed"
  exit 1
fi
[ "$preset" = windows ] || package windows || check "package.sh --preset windows" "succeeds" "fails"

# check_zip ARCH MACHINE PRESET: the portable ZIP holds the Korvalin folder with the
# programs of that architecture (the window once PRESET's build has it) and Windows text
# files; its files go to $work/zip-ARCH.
check_zip() {
  local zip="$work/pkg/korvalin-$version-$1.zip" dir="$work/zip-$1"
  mkdir -p "$dir"
  unzip -q "$zip" -d "$dir" || { check "$1 ZIP unpacks" "0" "$?"; return; }
  local expected=(Korvalin/ Korvalin/LICENSE.txt Korvalin/README.txt Korvalin/korvalin-cli.exe)
  [ ! -f "$here/build/$3/src/window/win32/korvalin.exe" ] || expected+=(Korvalin/korvalin.exe)
  # One example skin once the skin files are documented.
  if [ -f "$here/docs/skins.md" ]; then
    expected+=(Korvalin/Skins/ "Korvalin/Skins/$(cd "$here/packaging/skins" && find . -maxdepth 1 -iname '*.ini' | sort | head -1 | cut -c3-)")
  fi
  check "$1 ZIP entries" "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort | paste -sd'|')" \
    "$(unzip -Z1 "$zip" | LC_ALL=C sort | paste -sd'|')"
  local exe
  for exe in korvalin-cli.exe korvalin.exe; do
    [ -f "$dir/Korvalin/$exe" ] && check "$1 ZIP: $exe is for $1" "$2" "$(pe_machine "$dir/Korvalin/$exe")"
  done
  local text
  for text in README.txt LICENSE.txt; do
    check "$1 ZIP: $text has CRLF line ends only" "0" "$(grep -c -v $'\r$' "$dir/Korvalin/$text")"
  done
  check "$1 ZIP: README.txt names the version" "yes no" \
    "$(grep -q "Korvalin $version" "$dir/Korvalin/README.txt" && echo yes || echo no) $(grep -q @VERSION@ "$dir/Korvalin/README.txt" && echo yes || echo no)"
}
# check_setup_file SETUP MACHINE: a per-user installer of that architecture, asking for no
# administrator rights.
check_setup_file() {
  check "$(basename "$1") is for the machine $2" "$2" "$(pe_machine "$1")"
  check "$(basename "$1") runs as the invoking user" "1" \
    "$(grep -a -c 'requestedExecutionLevel level="asInvoker"' "$1")"
}

if [ "$preset" = windows ]; then
  arch=win32 machine=014c setup="$work/pkg/korvalin-$version-setup.exe"
else
  arch=win64 machine=8664 setup="$work/pkg/korvalin-$version-win64-setup.exe"
fi
check_zip "$arch" "$machine" "$preset"
check_setup_file "$setup" "$machine"
if [ "$preset" != windows ]; then
  # The product installer, which this machine cannot run: what 7-Zip finds in it must be
  # the 32-bit ZIP's programs and texts.
  product="$work/pkg/korvalin-$version-setup.exe"
  check_zip win32 014c windows
  check_setup_file "$product" 014c
  mkdir -p "$work/setup-win32"
  7z x -y -o"$work/setup-win32" "$product" >/dev/null
  while IFS= read -r f; do
    check "32-bit installer holds the ZIP's $f" "same" \
      "$(cmp -s "$work/setup-win32/$f" "$work/zip-win32/Korvalin/$f" && echo same)"
  done < <(cd "$work/zip-win32/Korvalin" && find . -type f | sort)
  check "32-bit installer holds an uninstaller" "yes" "$([ -e "$work/setup-win32/uninstall.exe" ] && echo yes)"
fi

# --- Installing, starting, uninstalling under Wine --------------------------------------
payload="$work/zip-$arch/Korvalin"
has_window=0
[ -f "$payload/korvalin.exe" ] && has_window=1
[ "$has_window" -eq 1 ] || skip "korvalin.exe is not built yet: no window to install, start or link"
localappdata=$(wrun cmd /c echo %LOCALAPPDATA%)
appdata=$(wrun cmd /c echo %APPDATA%)
instwin="$localappdata\\Programs\\Korvalin"
inst=$(unix_path "$instwin")
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Korvalin.lnk")
setup_copy="$(unix_path 'C:\')korvalin-setup.exe"
cp "$setup" "$setup_copy"

# The demo FS9 installation, registered where FS9's setup registers it, and no airport table
# or settings yet.
fs9key='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\9.0'
data="$WINEPREFIX/drive_c/ProgramData/Vornholt Soft"
"$native/tools/bglwriter/korvalin-demo-fs9" "$work/demo" >/dev/null
cp -r "$work/demo/wineprefix/drive_c/." "$WINEPREFIX/drive_c/"
rm -rf "$data"
wrun reg add "$fs9key" /v "EXE Path" /t REG_SZ /d 'C:\Program Files\Microsoft Games\Flight Simulator 9' /reg:32 /f >/dev/null

# A previous run's installation would hide what this one does.
[ ! -f "$inst/uninstall.exe" ] || wrun "$instwin\\uninstall.exe" /S
wait_until test ! -e "$inst/uninstall.exe"
wrun reg delete "$uninst_key" /f >/dev/null
rm -rf "$inst" "$shortcut"

wrun 'C:\korvalin-setup.exe' /S
check "silent install exits with 0" "0" "$?"
while IFS= read -r f; do
  check "installed $f is the ZIP's" "same" "$(cmp -s "$inst/$f" "$payload/$f" && echo same)"
done < <(cd "$payload" && find . -type f | sort)
check "the uninstaller is installed" "yes" "$([ -f "$inst/uninstall.exe" ] && echo yes)"
check "Add/Remove Programs: DisplayName" "Korvalin" "$(reg_value "$uninst_key" DisplayName)"
check "Add/Remove Programs: DisplayVersion" "$version" "$(reg_value "$uninst_key" DisplayVersion)"
check "Add/Remove Programs: Publisher" "Vornholt Soft" "$(reg_value "$uninst_key" Publisher)"
check "Add/Remove Programs: InstallLocation" "$instwin" "$(reg_value "$uninst_key" InstallLocation)"
check "Add/Remove Programs: UninstallString" "\"$instwin\\uninstall.exe\"" "$(reg_value "$uninst_key" UninstallString)"
check "installed korvalin-cli.exe --version" "korvalin $version" "$(wrun "$instwin\\korvalin-cli.exe" --version)"
check "installed korvalin-cli.exe builds the airport table" "Airports' database is created successfully." \
  "$(wrun "$instwin\\korvalin-cli.exe" build-db | head -1)"

# korvalin_windows: "PID TITLE" of each top-level window of a korvalin.exe process on this
# display (Wine marks its X windows with the Unix process id).
korvalin_windows() {
  local id pid
  xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) ".*/\1/p' | while read -r id; do
    pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')
    [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -i 'korvalin\.exe' >/dev/null || continue
    xwininfo -id "$id" | grep 'Map State: IsViewable' >/dev/null || continue
    echo "$pid $(xprop -id "$id" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')"
  done
}
has_korvalin_window() { [ -n "$(korvalin_windows)" ]; }
if [ "$has_window" -eq 1 ]; then
  check "Start-menu shortcut exists" "yes" "$([ -f "$shortcut" ] && echo yes)"
  # The target is kept as an 8-bit path too; the icon's path (also korvalin.exe) only in UTF-16.
  check "the shortcut starts the installed korvalin.exe" "yes" \
    "$(strings -a "$shortcut" | grep -i -x -F "$instwin\\korvalin.exe" >/dev/null && echo yes)"
  # Started the way a pilot starts it: through the Start-menu shortcut.
  WINELOADER=$loader $loader start "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Korvalin.lnk" \
    </dev/null >/dev/null 2>&1
  if wait_until has_korvalin_window; then
    check "korvalin.exe opens its window" "Converting iFly FMC Flightplan to MSFS PLN Flightplan" \
      "$(korvalin_windows | head -1 | cut -d' ' -f2-)"
    pid=$(korvalin_windows | head -1 | cut -d' ' -f1)
    # Closed as a pilot closes it. Had start-up shown a message box instead of the main
    # window, this would close only the box, and the program would go on running.
    wrun taskkill /im korvalin.exe >/dev/null
    closed=no
    wait_until test ! -e "/proc/$pid" && closed=yes
    check "korvalin.exe ends when its window is closed" "yes" "$closed"
    [ "$closed" = yes ] || wrun taskkill /f /im korvalin.exe >/dev/null
    check "closing the window writes its settings" "yes" \
      "$([ -f "$data/Tasmerin/settings.ini" ] && echo yes)"
  else
    check "korvalin.exe opens its window" "a window" "none within 60 s"
    wrun taskkill /f /im korvalin.exe >/dev/null
  fi
else
  check "no shortcut without korvalin.exe" "no" "$([ -e "$shortcut" ] && echo yes || echo no)"
fi
# Wine turns Start-menu shortcuts into desktop-menu entries of whoever runs it, unless
# its menu builder is off: there must be none, not even in Wine's own home.
check "no desktop-menu entries from the shortcut" "" \
  "$(find "$HOME" "$WINEPREFIX/drive_c/users" -iname '*korvalin*.desktop' -o -iname '*korvalin*.menu' 2>/dev/null)"

# The uninstaller copies itself away and returns at once; its copy does the work.
wrun "$instwin\\uninstall.exe" /S
check "silent uninstall exits with 0" "0" "$?"
wait_until test ! -e "$inst/uninstall.exe"
wait_until test ! -e "$inst"
check "uninstall removes the installation folder" "no" "$([ -e "$inst" ] && echo yes || echo no)"
check "uninstall removes the Start-menu shortcut" "no" "$([ -e "$shortcut" ] && echo yes || echo no)"
check "uninstall removes the Add/Remove Programs entry" "1" "$(wrun reg query "$uninst_key" >/dev/null; echo $?)"

# Into a folder of the pilot's choice that already holds a file of theirs, then removed
# the way Add/Remove Programs does it: with the command the entry gives.
other='C:\Flight Tools\Korvalin'
otherunix="$(unix_path 'C:\')Flight Tools/Korvalin"
mkdir -p "$otherunix"
echo "my notes" >"$otherunix/notes.txt"
# /D= takes the rest of the command line as it is, spaces and all; cmd passes it so.
wrun cmd /c "C:\korvalin-setup.exe /S /D=$other"
check "install into /D=folder" "same" "$(cmp -s "$otherunix/korvalin-cli.exe" "$payload/korvalin-cli.exe" && echo same)"
check "nothing in the default folder then" "no" "$([ -e "$inst" ] && echo yes || echo no)"
check "InstallLocation names the chosen folder" "$other" "$(reg_value "$uninst_key" InstallLocation)"
quiet=$(reg_value "$uninst_key" QuietUninstallString)
check "QuietUninstallString" "\"$other\\uninstall.exe\" /S" "$quiet"
uninstaller=${quiet%\" /S}
wrun "${uninstaller#\"}" /S
wait_until test ! -e "$otherunix/uninstall.exe"
wait_until test ! -e "$otherunix/README.txt"
check "uninstall leaves only the pilot's file" "notes.txt" "$(ls "$otherunix" 2>&1 | paste -sd' ')"
check "the entry is gone again" "1" "$(wrun reg query "$uninst_key" >/dev/null; echo $?)"
rm -rf "$(unix_path 'C:\')Flight Tools" "$setup_copy" "$data"
wrun reg delete "$fs9key" /reg:32 /f >/dev/null

echo "wine_package_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
