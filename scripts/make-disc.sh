#!/usr/bin/env bash
# make-disc.sh [--force] [--iso FILE.iso] AUTHOR_FOLDER OUT_FOLDER: makes the folder to burn (and
# with --iso its disc image) from a disc author's folder with `disc-author make-disc`, after
# building the tool and both launchers (scripts/make-launchers.sh). Status 2 for a folder the
# tool refuses, 1 when check finds an error in the author's folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/make-launchers.sh" "$build/author/launchers"
exec "$build/author/disc-author" make-disc --launchers "$build/author/launchers" "$@"
