#!/usr/bin/env bash
# Checks that every include runs down the floors or stays on its own, and that the floors below
# the backends include no toolkit or system header; prints each include that does not, and exits 1.
# With --dot, prints the folders' include graph for Graphviz instead ("dot -Tpng").
#
# Floors, from the ground up: resources, platform, launcher, app (lifecycle, skins, backends), the
# tools (disc, author, bench), the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The floor of a file or folder, by its path.
floor() {
  case $1 in
    resources/*) echo 0 ;;
    platform/*) echo 1 ;;
    launcher/*) echo 2 ;;
    app/*) echo 3 ;;
    disc/* | author/* | bench/*) echo 4 ;;
    tests/*) echo 5 ;;
    *) echo 9 ;;
  esac
}

# The folder a file counts in on the graph: a backend or app/skins, else its top folder.
node() {
  case $1 in
    app/*/*) echo "${1%/*}" ;;
    *) echo "${1%%/*}" ;;
  esac
}

sources=$(find resources platform launcher app disc author bench tests -name '*.h' -o -name '*.cpp' |
  sort)

# "file included" pairs, for every quoted include of our own files.
pairs=$(for file in $sources; do
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    while read -r included; do echo "$file $included"; done
done)

if [ "${1:-}" = --dot ]; then
  echo 'digraph floors {'
  echo '  rankdir=BT; node [shape=box, fontname="DejaVu Sans"];'
  for rank in 0 1 2 3 4; do
    printf '  { rank=same;'
    for file in $sources; do
      if [ "$(floor "$file")" = "$rank" ]; then printf ' "%s";' "$(node "$file")"; fi
    done | tr ';' '\n' | sort -u | tr '\n' ';'
    echo ' }'
  done
  echo "$pairs" | while read -r file included; do
    [ -e "$included" ] || continue
    from=$(node "$file") to=$(node "$included")
    if [ "$from" != "$to" ] && [ "$(floor "$file")" != 5 ]; then echo "  \"$from\" -> \"$to\";"; fi
  done | sort -u
  echo '}'
  exit 0
fi

faults=0
while read -r file included; do
  [ -n "$file" ] || continue
  # The one generated header, the Windows program's version, is the build's.
  [ "$included" = autorun_version.h ] && continue
  if [ ! -e "$included" ]; then
    echo "$file: \"$included\" names no file from the project root"
    faults=$((faults + 1))
  elif [ "$(floor "$included")" -gt "$(floor "$file")" ]; then
    echo "$file: includes \"$included\", a floor above its own"
    faults=$((faults + 1))
  fi
done <<<"$pairs"

standard_headers=$(tr ' ' '\n' <<<"algorithm any array atomic barrier bit bitset cassert cctype
  cerrno cfloat charconv chrono cinttypes climits clocale cmath compare complex concepts
  condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
  cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream functional
  future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
  stop_token streambuf string string_view syncstream system_error thread tuple type_traits
  typeindex typeinfo unordered_map unordered_set utility valarray variant vector version" | grep .)

# The core and what it stands on are written once for every system: the C++ library only.
for file in $sources; do
  case $file in
    resources/* | platform/* | launcher/* | app/lifecycle.* | app/skins/*) ;;
    *) continue ;;
  esac
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file" |
    while read -r header; do
      # LeakSanitizer's interface is included only in sanitizer builds.
      grep -qxF "$header" <<<"$standard_headers" || [ "$header" = sanitizer/lsan_interface.h ] ||
        echo "$file: includes <$header>, which is not the C++ library's"
    done
done | { grep . && exit 1 || true; } || faults=$((faults + 1))

[ "$faults" -eq 0 ]
