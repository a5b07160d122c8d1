#!/usr/bin/env bash
# Measures the launcher's start-up time and memory against a bare Qt window of the same size.
#
#   bench/run.sh [BUILD_DIR] [startup_bench options, e.g. --runs 40]
#
# BUILD_DIR (default: build/ in the repository) must hold the targets launcher, bare_window and
# startup_bench. The sample disc in examples/ is copied with the launcher into a temporary
# folder, since the launcher reads Autorun.inf beside its own file. Without $DISPLAY the
# programs run on a private Xvfb.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift $(($# > 0 ? 1 : 0))

launcher=$build/app/qt/Autorun
bare=$build/bench/bare_window
bench=$build/bench/startup_bench
for program in "$launcher" "$bare" "$bench"; do
  if [[ ! -x $program ]]; then
    echo "run.sh: $program is missing; build the targets launcher, bare_window and startup_bench" >&2
    exit 2
  fi
done

source "$root/scripts/lib/bench-setup.sh"

disc=$work/disc
cp -R "$root/examples" "$disc"
cp "$launcher" "$disc/Autorun"

"$bench" "$@" -- "$disc/Autorun" -- "$bare"
