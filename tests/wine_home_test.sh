#!/usr/bin/env bash
# Wine stays inside the build folder: every folder of the Windows user's profile and every
# shell folder a Windows program asks for (My Documents, Desktop, ...) is, links followed,
# inside it, and so is the home Wine is given; a prefix made before, whose folders still
# lead into the real home, is mended without touching what they led to.
# Usage: wine_home_test.sh, with WINEPREFIX set to a prefix made by scripts/lib/wine.sh.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/lib/check.sh"
. "$here/scripts/lib/wine.sh"
wine_isolate || exit 1

loader=$(wine_loader)
wrun() { WINELOADER=$loader $loader "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# inside NAME PATH: checks that PATH, links followed, is inside the build folder.
inside() {
  check "$1 is inside the build folder ($2 -> $(realpath -m -- "$2"))" "yes" \
    "$(wine_inside "$2" "$wine_build_folder" && echo yes)"
}

for var in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; do
  inside "\$$var" "${!var-}"
done

# The profile as Wine sees it, and each of its entries.
profile=$(wrun winepath -u "$(wrun cmd /c echo %USERPROFILE%)")
check "Wine names the user's profile folder" "yes" "$([ -n "$profile" ] && [ -d "$profile" ] && echo yes)"
inside "the profile" "$profile"
while IFS= read -r -d '' entry; do
  inside "profile entry ${entry#"$profile"/}" "$entry"
done < <(find "$profile" -mindepth 1 -maxdepth 1 -print0)

# The shell folders, as the registry gives them to programs, with %VARIABLES% expanded
# from Wine's own environment.
declare -A winenv
while IFS='=' read -r name value; do
  winenv[${name^^}]=$value
done < <(wrun cmd /c set)
names=() paths=()
while IFS=$'\t' read -r name value; do
  while [[ $value =~ %([^%]+)% ]]; do
    value=${value//"${BASH_REMATCH[0]}"/${winenv[${BASH_REMATCH[1]^^}]-}}
  done
  names+=("$name") paths+=("$value")
done < <(wrun reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' |
  sed -n 's/^    \(.*\)    REG_[A-Z_]*    \(.*\)$/\1\t\2/p')
check "the registry names My Documents" "yes" "$(printf '%s\n' "${names[@]}" | grep -qx Personal && echo yes)"
mapfile -t unix < <(wrun winepath -u "${paths[@]}")
check "each shell folder has a Unix path" "${#names[@]}" "${#unix[@]}"
for i in "${!unix[@]}"; do
  inside "shell folder ${names[$i]} (${paths[$i]})" "${unix[$i]}"
done

# A prefix that an older checkout made: its user folders lead into the real home, at any
# depth; Music stays inside the prefix.
old="$wine_build_folder/wine_home_test-old-prefix"
outside=$(mktemp -d)
trap 'rm -rf "$old" "$outside"' EXIT
rm -rf "$old"
user="$old/drive_c/users/pilot"
linked=(Documents Desktop AppData/Roaming/Microsoft/Windows/Templates)
mkdir -p "$user/AppData/Roaming/Microsoft/Windows" "$old/drive_c/users/Public/Documents" "$outside/Desktop"
echo plan >"$outside/MYFLIGHT.PLN"
for folder in "${linked[@]}"; do ln -s "$outside" "$user/$folder"; done
ln -s "$old/drive_c/users/Public/Documents" "$user/Music"
(WINEPREFIX=$old wine_isolate 2>/dev/null)
for folder in "${linked[@]}"; do
  check "older prefix: $folder becomes a folder of its own" "folder" \
    "$([ -d "$user/$folder" ] && [ ! -L "$user/$folder" ] && echo folder)"
done
check "older prefix: a link inside the prefix stays" "$old/drive_c/users/Public/Documents" "$(readlink "$user/Music")"
check "older prefix: what the links led to stays" "plan yes" \
  "$(cat "$outside/MYFLIGHT.PLN") $([ -d "$outside/Desktop" ] && echo yes)"

check "a prefix outside the build folder is refused" "1" "$(WINEPREFIX=$outside wine_isolate 2>/dev/null; echo $?)"

echo "wine_home_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
