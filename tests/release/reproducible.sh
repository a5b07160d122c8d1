#!/usr/bin/env bash
# reproducible.sh [KEEP]: makes the kits twice (scripts/make-release.sh) from two clean clones of
# this repository's HEAD in two temporary folders of different names and depths, the second with
# another umask and its clock three days ahead (faketime), and checks that the archives are the
# same byte for byte; where they are not, diffoscope shows how. With KEEP, the first build's
# archives are copied to that folder (tests/release/kit.sh tries them).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
keep=${1:+$(realpath -m -- "$1")}
bash "$root/scripts/install-deps.sh" faketime diffoscope-minimal
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# release FOLDER [COMMAND...]: a clone of the commit in FOLDER/source, its kits in FOLDER/dist.
release() {
  local folder=$1
  shift
  git clone --quiet --no-checkout "$root" "$folder/source"
  git -C "$folder/source" -c advice.detachedHead=false checkout --quiet "$commit"
  "$@" bash "$folder/source/scripts/make-release.sh" "$folder/dist" >"$folder/log" 2>&1 || {
    cat "$folder/log" >&2
    return 1
  }
}
echo "== first build of $commit"
release "$work/a"
echo "== second build, in another folder, three days later"
(umask 077 && release "$work/second build/deeper" faketime -f +3d)

different=0
for first in "$work"/a/dist/*; do
  name=$(basename "$first")
  second="$work/second build/deeper/dist/$name"
  if cmp -s "$first" "$second"; then
    echo "same: $name ($(du -h "$first" | cut -f1))"
  else
    echo "DIFFERENT: $name"
    diffoscope --text - "$first" "$second" | head -n 200 || true
    different=1
  fi
done
[ "$(ls "$work/a/dist" | wc -l)" -eq 3 ] || { echo "expected two archives and SHA256SUMS" >&2; exit 1; }
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work"/a/dist/* "$keep/"
fi
[ "$different" -eq 0 ]
