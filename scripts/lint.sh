#!/usr/bin/env bash
# Checks the C++ sources of src/, tools/, fuzz/ and bench/ against .clang-format and
# .clang-tidy, and src/'s include graph against its layers (scripts/check_layers.py), and
# fails on any finding.
#
#   bash scripts/lint.sh                  every source
#   bash scripts/lint.sh FILE...          only these files (.cpp or .h): their format, and
#                                         the findings inside them
#   bash scripts/lint.sh --fix [FILE...]  formats the files in place, then runs clang-tidy
#   --format-only, --tidy-only            one of the two checks
#
# clang-tidy reads the compile commands of a configure-only build in build/lint (the
# native preset, with the benchmark and fuzz targets). The Win32-only sources are not in
# it; they are read through build/lint-windows (the windows preset's commands), with
# clang aimed at the MinGW target and given the MinGW C++ headers. A header is analysed
# through the sources that include it: for a header named alone, its own .cpp and every
# source that includes it.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
format=true
tidy=true
files=()
for arg in "$@"; do
  case "$arg" in
    --fix) fix=true ;;
    --format-only) tidy=false ;;
    --tidy-only) format=false ;;
    -*) echo "lint.sh: unknown option $arg" >&2; exit 2 ;;
    *) files+=("${arg#./}") ;;
  esac
done

# What this repository counts as its C++ sources.
mapfile -t all < <(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'bench/*.h')
whole=false
if [ "${#files[@]}" -eq 0 ]; then
  files=("${all[@]}")
  whole=true
fi
# Other files in the list (a script, a document: what `git diff --name-only` gives) are
# passed over.
declare -A known
for f in "${all[@]}"; do known[$f]=1; done
ours=()
for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "lint.sh: no such file: $f" >&2; exit 2; }
  if [ -n "${known[$f]:-}" ]; then ours+=("$f"); else echo "lint.sh: not a C++ source of ours, passed over: $f" >&2; fi
done
[ "${#ours[@]}" -gt 0 ] || exit 0
files=("${ours[@]}")

failed=0
jobs=$(nproc)

# The whole include graph every time, whatever files are named: an include is only wrong
# by where it points, and the check reads the sources in a fraction of a second.
python3 scripts/check_layers.py src || failed=1

if $format; then
  if $fix; then
    clang-format -i "${files[@]}"
  elif ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "lint.sh: the files above are not formatted; bash scripts/lint.sh --fix FILE... formats them" >&2
    failed=1
  fi
fi

if $tidy; then
  mkdir -p build
  cmake --preset native -B build/lint -DKORVALIN_BENCH=ON -DKORVALIN_FUZZ=ON >build/lint-configure.log 2>&1 ||
    { cat build/lint-configure.log >&2; exit 1; }
  cmake --preset windows -B build/lint-windows >build/lint-windows-configure.log 2>&1 ||
    { cat build/lint-windows-configure.log >&2; exit 1; }
  # The MinGW compiler's own C++ headers: clang aimed at its target finds its Windows
  # headers but not the libstdc++ of the posix-thread variant.
  mingw_headers=()
  while read -r dir; do mingw_headers+=("--extra-arg=-isystem$dir"); done < <(
    i686-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
      sed -n '/#include <...> search starts here/,/End of search list/p' | grep '^ /.*c++' | sed 's/^ //')

  # The sources to analyse: for the whole tree every .cpp; for a list, its .cpp files and,
  # for each header, the sources that include it (its own .cpp among them).
  sources=()
  if $whole; then
    for f in "${all[@]}"; do [[ "$f" == *.cpp ]] && sources+=("$f"); done
  else
    for f in "${files[@]}"; do
      if [[ "$f" == *.cpp ]]; then
        sources+=("$f")
      else
        # Included by its path below src/ or tools/, or below the repository (fuzz/).
        users=$(git grep -l -F -e "#include \"${f#*/}\"" -e "#include \"$f\"" -- \
          'src/*.cpp' 'tools/*.cpp' 'fuzz/*.cpp' 'bench/*.cpp' || true)
        [ -f "${f%.h}.cpp" ] && users+=$'\n'"${f%.h}.cpp"
        [ -n "$users" ] || echo "lint.sh: no source includes $f itself; analyse the source that does" >&2
        while read -r user; do [ -n "$user" ] && sources+=("$user"); done <<<"$users"
      fi
    done
  fi
  mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)

  # Each source goes to the compile database that builds it.
  native=()
  windows=()
  for f in "${sources[@]}"; do
    if grep -qF "\"file\": \"$PWD/$f\"" build/lint/compile_commands.json; then
      native+=("$f")
    elif grep -qF "\"file\": \"$PWD/$f\"" build/lint-windows/compile_commands.json; then
      windows+=("$f")
    else
      echo "lint.sh: $f is built by no target; nothing analyses it" >&2
      failed=1
    fi
  done

  # Only findings inside the files named count; for the whole tree, every file of ours.
  filter=()
  if ! $whole; then
    entries=()
    for f in "${files[@]}"; do entries+=("{\"name\":\"$f\"}"); done
    filter=("--line-filter=[$(IFS=,; echo "${entries[*]}")]")
  fi

  # One output file per source, so that parallel runs do not interleave their lines.
  out=build/lint-tidy
  rm -rf "$out"
  mkdir -p "$out"
  run_tidy() {  # DATABASE EXTRA-ARGS... -- SOURCES...
    local db=$1
    shift
    local extra=()
    while [ "$1" != -- ]; do extra+=("$1"); shift; done
    shift
    [ "$#" -gt 0 ] || return 0
    # A source clang-tidy fails on (a finding, or code it cannot read) leaves a mark.
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c '
      out=$1 file=$2
      shift 2
      log="$out/$(echo "$file" | tr / _).log"
      clang-tidy "$@" "$file" >"$log" 2>&1 || echo "lint.sh: clang-tidy failed on $file" >>"$log"
    ' lint "$out" {} -p "$db" --quiet "${extra[@]}" "${filter[@]}"
  }
  # A test's table of cases, like the demo data, seeds and benchmark runs of tools/, fuzz/
  # and bench/, is one long function by design: the size check is the programs' only.
  split_tests() {  # ARRAY-NAME: sets code and tests from its sources
    local -n list=$1
    code=()
    tests=()
    for f in "${list[@]}"; do
      case "$f" in
        *_test.cpp | tools/* | fuzz/* | bench/*) tests+=("$f") ;;
        *) code+=("$f") ;;
      esac
    done
  }
  no_size=--checks=-readability-function-size
  split_tests native
  run_tidy build/lint -- "${code[@]}"
  run_tidy build/lint "$no_size" -- "${tests[@]}"
  split_tests windows
  run_tidy build/lint-windows --extra-arg=--target=i686-w64-mingw32 "${mingw_headers[@]}" -- "${code[@]}"
  run_tidy build/lint-windows --extra-arg=--target=i686-w64-mingw32 "${mingw_headers[@]}" "$no_size" -- "${tests[@]}"

  # A header's finding comes once for every source that includes it. Only findings in our
  # files count: a system header's (a MinGW COM interface named like a class of ours) is
  # none of ours to fix.
  log=build/lint-tidy.log
  cat "$out"/*.log >"$log" 2>/dev/null || : >"$log"
  grep -E "^($PWD/)?(src|tools|fuzz|bench)/[^ ]+:[0-9]+:[0-9]+: (warning|error):" "$log" | sort -u \
    >build/lint-findings.txt || true
  if [ -s build/lint-findings.txt ]; then
    cat build/lint-findings.txt >&2
    echo "lint.sh: $(wc -l <build/lint-findings.txt) clang-tidy findings (the details are in $log)" >&2
    failed=1
  fi
  # A run that failed without saying where (a crash, a missing header) fails the lint too.
  for f in "$out"/*.log; do
    [ -e "$f" ] || continue
    if grep -q '^lint.sh: clang-tidy failed' "$f" && ! grep -qE ':[0-9]+:[0-9]+: (warning|error):' "$f"; then
      cat "$f" >&2
      failed=1
    fi
  done
fi

exit "$failed"
