#!/usr/bin/env bash
# Makes the kits for disc authors twice from clean clones of HEAD and checks that the archives are
# the same bytes (tests/release/reproducible.sh), then tries them as an author would
# (tests/release/kit.sh), with the launchers as built in build/ and build-windows/ to compare.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# Builds both launchers, which the kits' launchers are compared with.
bash "$root/scripts/make-launchers.sh" "$build/author/launchers"
dist=$(mktemp -d)
trap 'rm -rf "$dist"' EXIT
bash "$root/tests/release/reproducible.sh" "$dist"
bash "$root/tests/release/kit.sh" "$dist" "$build/app/qt/Autorun"
