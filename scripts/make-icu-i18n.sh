#!/usr/bin/env bash
# make-icu-i18n.sh SYSTEM_LIBRARY OUT OBJECT...: makes OUT, a stand-in for ICU's libicui18n.so.NN
# SYSTEM_LIBRARY (3.3 MB) with its soname: scripts/icu-i18n-stand-in.cpp, the collation and
# time-zone functions Qt's Core links, each failing as ICU does. Stops with status 1 when one of the
# OBJECTs needs a function of SYSTEM_LIBRARY that the stand-in lacks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
system_library=$1 out=$2
shift 2
bash "$root/scripts/install-deps.sh" libicu-dev patchelf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -Wall -Wextra -Werror -O2 -fPIC -shared -s -fvisibility=hidden \
  -DU_SHOW_CPLUSPLUS_API=0 -Wl,--as-needed -Wl,-soname,"$(patchelf --print-soname "$system_library")" \
  -o "$work/library" "$root/scripts/icu-i18n-stand-in.cpp"

defined() { nm -D --defined-only "$1" | awk '{ print $3 }' | sort -u; }
for object in "$@"; do nm -D --undefined-only "$object" | awk '{ print $2 }'; done | sort -u >"$work/needed"
missing=$(comm -12 <(defined "$system_library") "$work/needed" | comm -23 - <(defined "$work/library"))
if [ -n "$missing" ]; then
  printf '%s\n' "make-icu-i18n.sh: the stand-in for $system_library lacks:" "$missing" >&2
  exit 1
fi
install -m 644 "$work/library" "$out"
