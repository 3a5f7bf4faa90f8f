#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, quietly: 64-bit
# programs with the 64-bit loader, 32-bit ones with the 32-bit loader. CTest runs the
# Windows tests through it, so it keeps Wine inside the build folder by itself.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/lib/wine.sh"
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix-win64}"
debug="${WINEDEBUG:--all}"
wine_isolate
export WINEDEBUG="$debug"
exe="$1"
pe=$(od -An -t u4 -j 60 -N 4 "$exe" | tr -d ' ')
machine=$(od -An -t x2 -j $((pe + 4)) -N 2 "$exe" | tr -d ' ')
if [ "$machine" = "8664" ]; then
  export WINELOADER=/usr/lib/wine/wine64
  exec /usr/lib/wine/wine64 "$@"
fi
exec wine "$@"
