#!/usr/bin/env bash
# Builds the Windows programs and packs them for release, into build/package/:
#   korvalin-VERSION-win32.zip   portable: the folder Korvalin\ with korvalin.exe,
#                                korvalin-cli.exe, README.txt, LICENSE.txt (and Skins\)
#   korvalin-VERSION-setup.exe   NSIS installer: per user, without administrator rights
# VERSION is the CMake project version.
#
# Usage: scripts/package.sh [--preset windows|windows64] [--out DIR] [--allow-missing-window]
#   --preset windows64      packs the 64-bit test build instead, as korvalin-VERSION-win64.zip
#                           and korvalin-VERSION-win64-setup.exe (for the tests under 64-bit Wine)
#   --out DIR               writes the packages to DIR instead of build/package
#   --allow-missing-window  for tests only: packs without korvalin.exe when it is not built
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh

preset=windows
out=build/package
allow_missing_window=0
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=${2:?--preset needs a value}; shift 2 ;;
    --out) out=${2:?--out needs a value}; shift 2 ;;
    --allow-missing-window) allow_missing_window=1; shift ;;
    *) echo "package.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
case "$preset" in
  windows) arch=win32 triple=i686-w64-mingw32 machine=014c mingw_pkg=g++-mingw-w64-i686-posix
    setup_name=setup.exe ;;
  windows64) arch=win64 triple=x86_64-w64-mingw32 machine=8664 mingw_pkg=g++-mingw-w64-x86-64-posix
    setup_name=win64-setup.exe ;;
  *) echo "package.sh: --preset takes windows or windows64" >&2; exit 2 ;;
esac

ensure_packages cmake ninja-build googletest "$mingw_pkg" nsis zip

version=$(sed -n 's/^project(Korvalin VERSION \([0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*\)[ )].*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "package.sh: no 'project(Korvalin VERSION x.y.z' in CMakeLists.txt" >&2
  exit 1
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

build=build/$preset
cli=$build/src/cli/korvalin-cli.exe
window=$build/src/window/win32/korvalin.exe
if [ ! -f "$window" ]; then
  if [ "$allow_missing_window" -eq 0 ]; then
    echo "package.sh: $window was not built; a release needs korvalin.exe and korvalin-cli.exe." >&2
    echo "package.sh: (the window program's build target is missing or failed)" >&2
    exit 1
  fi
  echo "package.sh: WARNING: packing without korvalin.exe, which is not built yet (--allow-missing-window)." >&2
  window=
fi

# pe_machine FILE: the machine field of a PE file's header, in hex (014c i386, 8664 x86-64).
pe_machine() {
  local pe
  pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -t x2 -j $((pe + 4)) -N 2 "$1" | tr -d ' '
}
for exe in "$cli" $window; do
  if [ "$(pe_machine "$exe")" != "$machine" ]; then
    echo "package.sh: $exe is not a $arch program" >&2
    exit 1
  fi
done

# crlf SRC DEST: a text file with Windows line ends, for Notepad on older Windows.
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"; }

# The package's files, as the ZIP holds them and the installer installs them.
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$out/stage-$arch
rm -rf "$stage"
payload=$stage/Korvalin
mkdir -p "$payload"
"$triple-strip" --strip-all -o "$payload/korvalin-cli.exe" "$cli"
[ -z "$window" ] || "$triple-strip" --strip-all -o "$payload/korvalin.exe" "$window"
sed "s/@VERSION@/$version/g" packaging/README.txt >"$stage/README.txt"
crlf "$stage/README.txt" "$payload/README.txt"
rm "$stage/README.txt"
crlf packaging/LICENSE.txt "$payload/LICENSE.txt"
# One example of an external skin, once the skin file format is documented.
skin=
if [ -f docs/skins.md ]; then
  skin_file=$(find packaging/skins -maxdepth 1 -iname '*.ini' 2>/dev/null | sort | head -1)
  if [ -n "$skin_file" ]; then
    skin=$(basename "$skin_file")
    mkdir -p "$payload/Skins"
    crlf "$skin_file" "$payload/Skins/$skin"
  else
    echo "package.sh: note: docs/skins.md exists but packaging/skins/ has no example .ini; no Skins folder." >&2
  fi
fi

# Same bytes for the same sources: file times from the last commit.
epoch=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$payload" -exec touch -h -d "@$epoch" {} +

zip_file=$out/korvalin-$version-$arch.zip
setup_file=$out/korvalin-$version-$setup_name
rm -f "$zip_file" "$setup_file"
(cd "$stage" && find Korvalin | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip_file" -@)

nsis_defines=(-DVERSION="$version" -DARCH="$arch" -DPAYLOAD_DIR="$payload" -DOUT_FILE="$setup_file")
[ -z "$skin" ] || nsis_defines+=(-DSKIN="$skin")
[ -n "$window" ] || nsis_defines+=(-DWITHOUT_WINDOW)
makensis -V2 -NOCD "${nsis_defines[@]}" packaging/korvalin.nsi

echo "$zip_file"
echo "$setup_file"
