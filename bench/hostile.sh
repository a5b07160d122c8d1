#!/usr/bin/env bash
# Measures what hostile and large discs cost the launcher: Autorun.inf sizes, many buttons and
# large cover pictures, each against its target.
#
#   bench/hostile.sh [BUILD_DIR] [hostile_bench options, e.g. --quick, --only buttons, --help]
#
# BUILD_DIR (default: build/ in the repository) must hold the targets launcher, setup_probe,
# cover_maker and hostile_bench; nothing is built here. The discs are generated in a temporary
# folder, removed at exit; large cases take gigabytes of disk there (about 700 MiB in all) and
# may take as much memory as the cap allows (hostile_bench --mem-cap, default 4096 MiB of
# address space per child). Without $DISPLAY the programs run on a private Xvfb.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [[ $# -gt 0 && $1 != -* ]]; then
  build=$1
  shift
fi
build=$(cd "$build" && pwd)

launcher=$build/app/qt/Autorun
probe=$build/bench/setup_probe
cover_maker=$build/bench/cover_maker
bench=$build/bench/hostile_bench
for program in "$launcher" "$probe" "$cover_maker" "$bench"; do
  if [[ ! -x $program ]]; then
    echo "hostile.sh: $program is missing; build the targets launcher, setup_probe, cover_maker" \
      "and hostile_bench" >&2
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
    echo "hostile.sh: Xvfb did not start" >&2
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

mkdir "$work/run"
"$bench" --probe "$probe" --launcher "$launcher" --cover-maker "$cover_maker" \
  --sample "$root/examples" --work "$work/run" "$@"
