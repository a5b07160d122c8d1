#!/usr/bin/env bash
# Cross-builds the launcher, Autorun.exe and the tests for 64-bit Windows (build-windows/) and runs
# them under Wine, in a Wine prefix inside the build folder, on a virtual display of their own.
set -euo pipefail
source "$(dirname "$0")/lib/windows-setup.sh"

cmake --build "$build" -j "$(nproc)"
# Now and then Wine fails to start a test process at all (it ends at once with no output); such a
# test gets another start. A test that really fails fails every time.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 120 --repeat until-pass:3
