#!/usr/bin/env bash
# Cross-builds the core and its tests for 64-bit Windows (build-windows/) and runs them under Wine,
# in a Wine prefix inside the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
bash "$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix wine wine64

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_WITH_QT=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"

# The same prefix and settings the toolchain hands every test; made once, before the build
# discovers the tests in it.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i  # its note on syswow64 only says there is no 32-bit Wine, which is not needed
  wineserver -w  # the registry is on disk once the server has gone
fi
# One wine server and one set of Wine's own services for the whole run, instead of one per test
# process. The services start here with no pipe of ours: started by a test, they would hold its
# output pipe open and its caller would wait for them.
wineserver -p
trap 'wineserver -k || true' EXIT
wine wineboot </dev/null >/dev/null 2>&1

cmake --build "$build" -j "$(nproc)"
# Now and then Wine fails to start a test process at all (it ends at once with no output); such a
# test gets another start. A test that really fails fails every time.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 120 --repeat until-pass:3
