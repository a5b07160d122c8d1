#!/usr/bin/env bash
# make-icu-data.sh SYSTEM_LIBRARY OUT: makes OUT, a stand-in for ICU's data library SYSTEM_LIBRARY
# (libicudata.so.NN, 31 MB) with the same soname and entry point and no data item in it. Neither
# the launcher nor Qt on its way asks ICU for one (traced with strace, in C and Turkish locales),
# and what of ICU stays working for Qt, case mapping by locale, has its tables built into libicuuc.
# A lookup of an item that is not there fails as ICU's calls fail, through their status.
set -euo pipefail
system_library=$1 out=$2
bash "$(dirname "$0")/install-deps.sh" icu-devtools patchelf

soname=$(patchelf --print-soname "$system_library")
# The entry point is icudtNN_dat: ICU's libicuuc finds the data through it.
entry=$(nm -D --defined-only "$system_library" | awk '$3 ~ /^icudt[0-9]+_dat$/ { print $3 }')
[ -n "$entry" ] || { echo "make-icu-data.sh: $system_library: no icudtNN_dat" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
icupkg -tl new "$work/empty.dat"
genccode -q -e "${entry%_dat}" -a gcc -f data -d "$work" "$work/empty.dat"
gcc -shared -nostdlib -s -Wl,-soname,"$soname" -Wl,-z,noexecstack -o "$work/library" "$work/data.S"
install -m 644 "$work/library" "$out"
