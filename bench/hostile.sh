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

source "$root/scripts/lib/bench-setup.sh"

mkdir "$work/run"
"$bench" --probe "$probe" --launcher "$launcher" --cover-maker "$cover_maker" \
  --sample "$root/examples" --work "$work/run" "$@"
