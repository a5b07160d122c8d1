#!/usr/bin/env bash
# Measures the launcher's start-up (to the first map and to the first complete frame) and memory
# against a bare window of the same size that draws a line of text.
#
#   bench/run.sh [--wine] [--cores LIST] [BUILD_DIR] [startup_bench options, e.g. --runs 40]
#
# BUILD_DIR (default: build/ in the repository) must hold the targets launcher, bare_window and
# startup_bench. The sample disc in examples/ is copied with the launcher into a temporary
# folder, since the launcher reads Autorun.inf beside its own file. Without $DISPLAY the
# programs run on a private Xvfb. The benchmark and the programs it starts run on the cores
# LIST (taskset; default 2,3), and so does a private X server.
#
# --wine measures Autorun.exe under Wine against bench/bare_window_win32.exe instead, both built
# in build-windows/ (WINDOWS_BUILD_DIR) first, in its Wine prefix on a display of its own, with
# the wine server and Wine's desktop process kept running between the starts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
wine=false
cores=2,3
while [[ $# -gt 0 ]]; do
  case $1 in
    --wine) wine=true; shift ;;
    --cores) cores=$2; shift 2 ;;
    *) break ;;
  esac
done
build=$root/build
if [[ $# -gt 0 && $1 != -* ]]; then
  build=$(cd "$1" && pwd)
  shift
fi

bench=$build/bench/startup_bench
if [[ ! -x $bench ]]; then
  echo "run.sh: $bench is missing; build the target startup_bench" >&2
  exit 2
fi

if $wine; then
  linux_build=$build
  source "$root/scripts/lib/windows-setup.sh"  # sets build to the Windows build
  cmake --build "$build" -j 5 --target autorun bare_window_win32 >/dev/null
  work=$(mktemp -d)
  add_exit_trap 'rm -rf "$work"'
  [[ -z ${private_display_server:-} ]] || taskset -apc "$cores" "$private_display_server" >/dev/null
  disc=$work/disc bare=$work/bare
  cp -R "$root/examples" "$disc"
  cp "$build/app/win32/Autorun.exe" "$disc/"
  mkdir "$bare"
  cp "$build/bench/bare_window_win32.exe" "$bare/"
  # startup_bench starts a program in its own folder; these start Wine's in theirs.
  printf '#!/bin/sh\nexec wine Autorun.exe\n' >"$disc/autorun-under-wine"
  printf '#!/bin/sh\nexec wine bare_window_win32.exe\n' >"$bare/bare-under-wine"
  chmod +x "$disc/autorun-under-wine" "$bare/bare-under-wine"
  taskset -c "$cores" "$linux_build/bench/startup_bench" --wine "$@" \
    -- "$disc/autorun-under-wine" -- "$bare/bare-under-wine"
  exit
fi

launcher=$build/app/qt/Autorun
bare=$build/bench/bare_window
for program in "$launcher" "$bare"; do
  if [[ ! -x $program ]]; then
    echo "run.sh: $program is missing; build the targets launcher and bare_window" >&2
    exit 2
  fi
done

source "$root/scripts/lib/bench-setup.sh"
[[ -z ${private_display_server:-} ]] || taskset -apc "$cores" "$private_display_server" >/dev/null

disc=$work/disc
cp -R "$root/examples" "$disc"
cp "$launcher" "$disc/Autorun"

taskset -c "$cores" "$bench" "$@" -- "$disc/Autorun" -- "$bare"
