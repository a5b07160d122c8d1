# Sourced by scripts/lib/windows-setup.sh and scripts/make-launchers.sh: sets configure_windows;
# configure_windows FOLDER configures the cross build for 64-bit Windows in FOLDER.
configure_windows() {
  local source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  cmake -S "$source" -B "$1" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake"
}
