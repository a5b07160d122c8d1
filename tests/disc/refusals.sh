#!/usr/bin/env bash
# refusals.sh: make-disc.sh (disc-author make-disc) refuses, with status 2 and a message, folders
# it must not write or cannot make a disc of, and leaves them as they were.
set -euo pipefail
make_disc=$(dirname "$0")/../../scripts/make-disc.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
author="$work/Yazar Klasörü"
mkdir -p "$author/Film" "$work/dolu çıktı" "$work/no inf" "$work/with linux/linux"
printf '[Title]\r\nText=Film\r\n' >"$author/Autorun.inf"
printf '[Title]\r\n' >"$work/with linux/AUTORUN.INF"
touch "$work/dolu çıktı/old.txt" "$work/a file"

failures=0
# author out expected-message
while IFS='|' read -r from to message; do
  before=$(find "$work" | LC_ALL=C sort)
  status=0
  output=$(bash "$make_disc" "$work/$from" "$work/$to" 2>&1) || status=$?
  if [ "$status" -ne 2 ] || [[ "$output" != *"$message"* ]]; then
    echo "FAIL: $from -> $to: status $status, said: $output" >&2
    failures=$((failures + 1))
  elif [ "$before" != "$(find "$work" | LC_ALL=C sort)" ]; then
    echo "FAIL: $from -> $to: refused but changed the folders" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
Yazar Klasörü|Yazar Klasörü|cannot be the author's folder
Yazar Klasörü|Yazar Klasörü/|cannot be the author's folder
Yazar Klasörü|Yazar Klasörü/Film/disk|lie inside it
Yazar Klasörü|Yazar Klasörü/../Yazar Klasörü/yeni|lie inside it
Yazar Klasörü|dolu çıktı|exists and is not an empty folder
Yazar Klasörü|a file|exists and is not an empty folder
no inf|disk|has no Autorun.inf
with linux|disk|holds linux
missing|disk|not a folder
CASES
[ "$failures" -eq 0 ]
