# Helpers for running the Windows build under Wine.

# True when this machine can execute 32-bit x86 programs (some virtual machines cannot,
# and then only 64-bit Wine works). The probe is a minimal i386 ELF program that exits 0.
can_run_i386() {
  local probe
  probe=$(mktemp)
  echo 'f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhgAAAAYAAAAAUAAAAAEAAAuAEAAAC7AAAAAM2A' |
    base64 -d > "$probe"
  chmod +x "$probe"
  local ok=1
  "$probe" 2>/dev/null && ok=0
  rm -f "$probe"
  return $ok
}

# Wine's prefixes live in the build folder, and nothing Wine does may reach further.
wine_build_folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build"

# wine_inside PATH DIR: true when PATH, its links followed, lies inside DIR.
wine_inside() {
  local path dir
  path=$(realpath -m -- "$1") dir=$(realpath -m -- "$2")
  case "$path/" in "$dir"/*) return 0 ;; esac
  return 1
}

# wine_isolate: Wine, for the prefix in WINEPREFIX, kept inside the build folder. Wine
# links a prefix's Documents, Desktop, Downloads, Music ... to the user's home (and to the
# XDG folders named in the home's user-dirs.dirs), and keeps its caches and desktop-menu
# entries there: so it gets a home of its own inside the prefix, and its menu builder is
# off, so that shortcuts made in the prefix's Start menu reach no desktop menus. A link
# that a prefix made before points out of it becomes an empty folder of the prefix; what
# it pointed to is left alone.
wine_isolate() {
  : "${WINEPREFIX:?wine: WINEPREFIX is not set}"
  WINEPREFIX=$(realpath -m -- "$WINEPREFIX")
  export WINEPREFIX
  if ! wine_inside "$WINEPREFIX" "$wine_build_folder"; then
    echo "wine: the Wine prefix $WINEPREFIX is not inside $wine_build_folder; not using it" >&2
    return 1
  fi
  export HOME="$WINEPREFIX/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$HOME"
  local link
  while IFS= read -r -d '' link; do
    wine_inside "$link" "$WINEPREFIX" && continue
    echo "wine: $link led out of the prefix, to $(readlink -- "$link"); it is now an empty folder" >&2
    # Without -r: only the link goes, never what it led to. Another Wine run may have
    # replaced it already, and then the folder is there.
    rm -f -- "$link" 2>/dev/null || true
    mkdir -p -- "$link"
  done < <(find "$WINEPREFIX/drive_c/users" -mindepth 1 -type l -print0 2>/dev/null)
}

# wine_prefix DIR ARCH: a private Wine prefix (win32 or win64) with a home of its own
# (wine_isolate), made once.
wine_prefix() {
  export WINEPREFIX="$1"
  wine_isolate
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    if [ "$2" = win64 ]; then
      WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    else
      WINEARCH=win32 wine wineboot -i >/dev/null 2>&1
    fi
    # wineboot returns before the registry is on disk.
    wineserver -w
  fi
}

# wine_loader: the Wine loader for the prefix in WINEPREFIX (64-bit prefixes need wine64).
wine_loader() {
  if grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then echo /usr/lib/wine/wine64; else echo wine; fi
}

# wine_services: keeps one wineserver and Wine's background services running for the
# tests. Started here with their output going nowhere: started by the first test, they
# would hold its output pipe open and ctest would wait for them forever.
wine_services() {
  local loader
  loader=$(wine_loader)
  # A server left by an interrupted run serves as well.
  wineserver -p 2>/dev/null || true
  WINELOADER=$loader $loader cmd /c exit </dev/null >/dev/null 2>&1
}

# ensure_i386_wine: the 32-bit Wine loader, which needs Debian's i386 architecture.
ensure_i386_wine() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
  fi
  ensure_packages wine32:i386
}
