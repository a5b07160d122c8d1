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

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

disc=$work/disc
cp -R "$root/examples" "$disc"
cp "$launcher" "$disc/Autorun"

if [[ -z ${DISPLAY:-} ]]; then
  # Xvfb picks a free display number itself and writes it out once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      cat "$work/xvfb.log" >&2
      exit 2
    fi
    sleep 0.05
  done
  if [[ ! -s $work/display ]]; then
    echo "run.sh: Xvfb did not start" >&2
    exit 2
  fi
  display=$(<"$work/display")
  export DISPLAY=:$display
fi

export QT_QPA_PLATFORM=xcb
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi

"$bench" "$@" -- "$disc/Autorun" -- "$bare"
