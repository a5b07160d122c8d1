#!/usr/bin/env bash
# locale_case.sh DISC PROBE: runs PROBE (locale_case_probe) in a Turkish locale on the Qt and ICU
# libraries of the disc folder DISC's Linux launcher, which keeps of ICU only its case mapping.
set -euo pipefail
lib=$(realpath "$1")/linux/lib probe=$2
if [ ! -x "$probe" ]; then
  echo "SKIP: no $probe (a build without the tests)"
  exit 77
fi

# LD_LIBRARY_PATH comes before the system's folders: every Qt and ICU library from the disc.
loaded=$(LD_LIBRARY_PATH=$lib ldd "$probe" | sed -n 's/^\t\(lib\(Qt6\|icu\)[^ ]*\) => \(.*\) (0x[0-9a-f]*)$/\1\t\3/p')
grep -q '^libicuuc' <<<"$loaded" || { echo "the probe loads no libicuuc" >&2; exit 1; }
status=0
while IFS=$'\t' read -r name path; do
  [ "$path" = "$lib/$name" ] || { echo "$name loads from $path, not from the disc" >&2; status=1; }
done <<<"$loaded"
env -i PATH="$PATH" LANG=tr_TR.UTF-8 LD_LIBRARY_PATH="$lib" "$probe" || status=1
exit "$status"
