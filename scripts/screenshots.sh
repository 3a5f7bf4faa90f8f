#!/usr/bin/env bash
# Screenshots of korvalin.exe for docs/screenshots/: the Converting tab after converting an
# FSX plan, the Settings tab, and the splash window during a table build; then both tabs
# again with a Prepar3D v5 registered as well, after converting its 737's plan; then, with
# MSFS 2020 instead, the start-up box that sums up 41 encrypted packages, and the Settings
# tab once its packages folder has gone, its row kept. The program
# runs under Wine on a private X display (Xvfb) against the demo FS9 and FSX, in a Wine
# prefix of its own (build/wineprefix-shots-*, with Wine's home inside it), driven by mouse
# clicks and typing (xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
. scripts/lib/wine.sh
. scripts/lib/xvfb.sh

ensure_packages cmake ninja-build g++ g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 fonts-wine \
  xvfb x11-apps imagemagick xdotool
if can_run_i386; then
  ensure_i386_wine
  preset=windows
  arch=win32
else
  preset=windows64
  arch=win64
fi

cmake --preset native >/dev/null
cmake --build --preset native --target korvalin-demo-fs9
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target korvalin-gui
exe="$PWD/build/$preset/src/window/win32/korvalin.exe"

out=docs/screenshots
work=build/screenshots
mkdir -p "$out" "$work"
rm -f "$work"/*.png

start_xvfb
wine_prefix "$PWD/build/wineprefix-shots-$arch" "$arch"
loader=wine
[ "$arch" = win64 ] && loader=/usr/lib/wine/wine64
export WINELOADER=$loader
trap 'wineserver -k 2>/dev/null; kill "$XVFB_PID" 2>/dev/null' EXIT
wine_services

# Wine's own Tahoma, the window's font, and Marlett, which draws the caption buttons: a
# prefix does not always list them, and Wine then draws with another font.
cp /usr/share/wine/fonts/{tahoma.ttf,tahomabd.ttf,marlett.ttf} "$WINEPREFIX/drive_c/windows/Fonts/"

reg() { "$loader" reg "$@" /reg:32 /f >/dev/null 2>&1; }
fs9key='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\9.0'
fsxkey='HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\10.0'
p3dkey='HKCU\Software\Lockheed Martin\Prepar3D v5'

# The demo FS9 and FSX, in the prefix so that their C:\ paths hold; a first start with no
# settings and no airport tables.
build/native/tools/bglwriter/korvalin-demo-fs9 "$work/demo" >/dev/null
cp -r "$work/demo/wineprefix/drive_c/." "$WINEPREFIX/drive_c/"
rm -rf "$WINEPREFIX/drive_c/ProgramData/Vornholt Soft"
reg delete "$fsxkey" || true
reg delete "$p3dkey" || true
reg add "$fs9key" /v "EXE Path" /t REG_SZ /d 'C:\Program Files\Microsoft Games\Flight Simulator 9'
reg add "$fsxkey" /v SetupPath /t REG_SZ /d 'C:\Program Files\Microsoft Games\Microsoft Flight Simulator X\'
fs9unix="$WINEPREFIX/drive_c/Program Files/Microsoft Games/Flight Simulator 9"
fsxunix="$WINEPREFIX/drive_c/Program Files/Microsoft Games/Microsoft Flight Simulator X"
plan=$(cd "$fsxunix/iFly/737NG/navdata/FLTPLAN" && ls | grep -i '^LSZHLOWW\.fltplan$')

desktop_w=640
desktop_h=420
# xwd fails now and then while Wine creates or destroys a window: then once more.
shot() {
  for _ in 1 2 3 4 5; do
    xwd -root -silent -display "$DISPLAY" >"$work/shot.xwd" 2>/dev/null &&
      convert "xwd:$work/shot.xwd" -crop "${desktop_w}x${desktop_h}+0+0" +repage "png:$1" && return 0
    sleep 0.2
  done
  return 1
}
# The program's windows on the desktop, trimmed of the desktop around them: WxH+X+Y.
bounds() {
  convert "$1" -bordercolor "$(convert "$1" -format '%[pixel:p{0,0}]' info:)" -border 1 -format '%@' info: |
    awk -F'[x+]' '{ printf "%d %d %d %d\n", $1, $2, $3 - 1, $4 - 1 }'
}
# The main window's client area is this high with FS9 and FSX alone.
client_h=291
# Waits until two screenshots in a row are the same and show the main window.
settle() {
  local last="$work/last.png" now="$work/now.png"
  shot "$last"
  for _ in $(seq 1 100); do
    sleep 0.3
    shot "$now"
    if [ "$(compare -metric AE "$last" "$now" null: 2>&1)" = 0 ] && [ "$(bounds "$now" | cut -d' ' -f1)" -ge 470 ]; then
      return 0
    fi
    cp "$now" "$last"
  done
  echo "screenshots: the window did not settle" >&2
  return 1
}
# Finds the main window's client area and its pages, once it has settled: the frame is as
# wide left, right and below, and the client area (470 x client_h) sits inside it.
locate() {
  settle
  read -r width height left top < <(bounds "$work/now.png")
  frame=$(((width - 470) / 2))
  client_x=$((left + frame))
  client_y=$((top + height - frame - client_h))
  page_x=$((client_x + 8))
  page_y=$((client_y + 27))
  echo "main window ${width}x${height} at $left,$top; client area at $client_x,$client_y"
}
# Clicks a point of the main window's client area, in 96-dpi pixels.
click() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1; }
save() { convert "$1" -crop "$(bounds "$1" | awk '{ printf "%dx%d+%d+%d", $1, $2, $3, $4 }')" +repage "$out/$2"; }

# A library that makes the start-up build last a few seconds, so that the splash window
# can be seen with its progress: the demo's areas listed again and again. The splash is
# taken at start-up, alone: Wine on an X display without a window manager shows a popup
# that lies wholly over another window as a black box (a plain message box as well), so
# a splash over the main window, as Rebuild DB shows it, cannot be pictured here.
cfg="$fs9unix/scenery.cfg"
cp "$cfg" "$work/scenery.cfg"
for i in $(seq 9 2508); do
  printf '\r\n[Area.%03d]\r\nTitle=Add-on %d\r\nLocal=Scenery\\%s\r\nLayer=%d\r\nActive=TRUE\r\nRequired=FALSE\r\n' \
    "$i" "$i" "$(echo Eurw Name Namw Ocen | cut -d' ' -f$((i % 4 + 1)))" "$i"
done >>"$cfg"

# In a Wine desktop window of its own, Wine draws the window frames, as Windows would.
"$loader" explorer /desktop=Korvalin,${desktop_w}x${desktop_h} "$exe" >"$work/wine.log" 2>&1 &

# The splash, alone on the desktop while the start-up build runs.
for _ in $(seq 1 100); do
  sleep 0.2
  shot "$work/splash.png"
  if [ "$(bounds "$work/splash.png" | cut -d' ' -f1)" -gt 100 ]; then
    sleep 0.5  # the progress line has figures by now
    shot "$work/splash.png"
    break
  fi
done
read -r width _ _ _ < <(bounds "$work/splash.png")
[ "$width" -lt 300 ] || { echo "screenshots: no splash seen before the main window" >&2; exit 1; }
save "$work/splash.png" splash.png

locate

# Converting: pick the 737NGX, choose the demo FSX's plan and convert it.
xdotool mousemove $((page_x + 237)) $((page_y + 33)) click 1   # the third aircraft
settle
xdotool mousemove $((page_x + 399)) $((page_y + 86)) click 1   # browsePlanButton
settle
xdotool type --delay 20 "$plan"
xdotool key Return
settle
xdotool mousemove $((page_x + 227)) $((page_y + 187)) click 1  # convertButton
settle
save "$work/now.png" converting.png

# Settings.
click 100 14
settle
save "$work/now.png" settings.png

cp "$work/scenery.cfg" "$cfg"

# Prepar3D v5 as its setup registers it for the pilot: AppPath with its root, which holds
# Prepar3D.exe, and its scenery.cfg below the common data folder. It gets a copy of the demo
# FSX's scenery and plans; start-up builds its table, and the window grows by a root row
# (28 pixels), its two aircraft on a line of their own fitting within that.
wineserver -k
wineserver -w
p3dwin='C:\Program Files\Lockheed Martin\Prepar3D v5\'
p3dunix="$WINEPREFIX/drive_c/Program Files/Lockheed Martin/Prepar3D v5"
p3dcfg="$WINEPREFIX/drive_c/ProgramData/Lockheed Martin/Prepar3D v5"
rm -rf "$p3dunix" "$p3dcfg"
mkdir -p "$p3dunix" "$p3dcfg"
touch "$p3dunix/Prepar3D.exe"
cp -r "$fsxunix/Scenery" "$fsxunix/iFly" "$p3dunix/"
cp "$WINEPREFIX/drive_c/ProgramData/Microsoft/FSX/scenery.cfg" "$p3dcfg/scenery.cfg"
reg add "$p3dkey" /v AppPath /t REG_SZ /d "$p3dwin"
client_h=319

"$loader" explorer /desktop=Korvalin,${desktop_w}x${desktop_h} "$exe" >>"$work/wine.log" 2>&1 &
locate
# Converting: the P3D v5 737, first on the second line of aircraft, and its plan; what lies
# below the aircraft has moved down by that line.
xdotool mousemove $((page_x + 60)) $((page_y + 53)) click 1
settle
xdotool mousemove $((page_x + 399)) $((page_y + 106)) click 1  # browsePlanButton
settle
xdotool type --delay 20 "$plan"
xdotool key Return
settle
xdotool mousemove $((page_x + 227)) $((page_y + 207)) click 1  # convertButton
settle
save "$work/now.png" converting-p3d.png
click 100 14
settle
save "$work/now.png" settings-p3d.png

# MSFS 2020's Steam edition, found through its UserCfg.opt, with 41 encrypted Community
# packages, as Marketplace add-ons are; Prepar3D is gone again. Start-up builds the MSFS
# table and sums up what it passed over in one box, shown before the main window is.
wineserver -k
wineserver -w
reg delete "$p3dkey" || true
rm -rf "$p3dunix" "$p3dcfg"
roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -type d -path '*/AppData/Roaming' ! -path '*/Public/*' |
  head -1)
msfs="$WINEPREFIX/drive_c/MSFS"
rm -rf "$msfs"
package() {
  mkdir -p "$1"
  printf '%s' '{"content_type": "SCENERY", "title": "T", "creator": "C"}' >"$1/manifest.json"
  printf '%s' "$2" >"$1/layout.json"
}
for stock in fs-base fs-base-genericairports; do
  package "$msfs/Official/Steam/$stock" '{"content": []}'
  printf '%s' '{"LocalisationPackage": {"Language": "en-US", "Strings": {}}}' >"$msfs/Official/Steam/$stock/en-US.locPak"
done
for i in $(seq -w 1 41); do
  package "$msfs/Community/marketplace-airport-$i" \
    '{"content": [{"path": "scenery/airport.fsarchive", "size": 1, "date": 1}]}'
done
mkdir -p "$roaming/Microsoft Flight Simulator"
printf 'InstalledPackagesPath "C:\\MSFS"\r\n' >"$roaming/Microsoft Flight Simulator/UserCfg.opt"
# The box alone on the desktop: two shots alike that show neither the splash (271 x 135)
# nor nothing; Return closes it.
box() {
  local last="$work/last.png" now="$work/now.png" size=""
  shot "$last"
  for _ in $(seq 1 200); do
    sleep 0.3
    shot "$now"
    size=$(bounds "$now" | cut -d' ' -f1-2)
    if [ "$(compare -metric AE "$last" "$now" null: 2>&1)" = 0 ] && [ "${size%% *}" -ge 100 ] &&
      [ "$size" != "271 135" ]; then
      save "$now" "$1"
      xdotool key Return
      return 0
    fi
    cp "$now" "$last"
  done
  echo "screenshots: no message box seen" >&2
  return 1
}
client_h=347 # a root row and the MSFS plans row (2 x 28) more
"$loader" explorer /desktop=Korvalin,${desktop_w}x${desktop_h} "$exe" >>"$work/wine.log" 2>&1 &
box warnings-summed-up.png
locate

# The packages folder moved away: MSFS 2020 is said to be gone and keeps its row on the
# Settings tab, "not found", with its Browse button to point it anew.
wineserver -k
wineserver -w
printf 'InstalledPackagesPath "C:\\MSFS moved"\r\n' >"$roaming/Microsoft Flight Simulator/UserCfg.opt"
"$loader" explorer /desktop=Korvalin,${desktop_w}x${desktop_h} "$exe" >>"$work/wine.log" 2>&1 &
box msfs-gone.png
locate
click 100 14
settle
save "$work/now.png" settings-msfs-kept.png
ls -l "$out"
