#!/usr/bin/env bash
# Configures and builds the sanitizer build in build-sanitize/ (or $SANITIZE_BUILD_DIR): clang,
# AddressSanitizer and UndefinedBehaviorSanitizer on everything, and the libFuzzer harnesses.
# Builds everything, or only the TARGETs given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DLAUNCHER_SANITIZE=ON -DLAUNCHER_FUZZ=ON >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
