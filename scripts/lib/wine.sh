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

# wine_prefix DIR ARCH: a private Wine prefix (win32 or win64), made once.
wine_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
  wineserver -p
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
