#!/usr/bin/env bash
# Installs what the builds need when it is missing, builds the Linux and the Windows
# programs with every compiler warning an error, and runs every test: natively (with a
# short fuzzing of each parser), then the Windows build under Wine; last, the format and
# static checks of scripts/lint.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
. scripts/lib/wine.sh
. scripts/lib/xvfb.sh

ensure_packages cmake ninja-build g++ googletest libexpat1-dev \
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 xvfb clang-format clang-tidy python3
# 32-bit Wine runs the 32-bit programs themselves; where this machine cannot execute
# 32-bit code, the same sources are tested as a 64-bit Windows build under 64-bit Wine.
if can_run_i386; then
  ensure_i386_wine
  wintest=windows
  winarch=win32
else
  wintest=windows64
  winarch=win64
  echo "test.sh: this machine cannot run 32-bit programs; the Windows tests run on the 64-bit build."
fi

jobs=$(nproc)
cmake --preset native -DKORVALIN_WERROR=ON
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

# The saved reproducers replayed, then each fuzz target for a fixed number of executions from
# a fixed seed: a parser that crashes, hangs or runs out of memory fails the run, and the
# same code always gets the same verdict (exploring runs are scripts/fuzz.sh SECONDS).
KORVALIN_WERROR=ON bash scripts/fuzz.sh --check

cmake --preset windows -DKORVALIN_WERROR=ON
cmake --build --preset windows -j "$jobs"
if [ "$wintest" != windows ]; then
  cmake --preset "$wintest" -DKORVALIN_WERROR=ON
  cmake --build --preset "$wintest" -j "$jobs"
fi

start_xvfb
wine_prefix "$PWD/build/wineprefix-$winarch" "$winarch"
wine_services
trap 'wineserver -k 2>/dev/null; kill "$XVFB_PID" 2>/dev/null' EXIT
bash tests/wine_home_test.sh
ctest --preset "$wintest"
bash tests/wine_cli_test.sh build/native "build/$wintest"
bash tests/wine_package_test.sh "$wintest" build/native

bash scripts/lint.sh
