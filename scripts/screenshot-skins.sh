#!/usr/bin/env bash
# Builds the Linux launcher and photographs the sample disc in examples/ in the built-in skin and
# in each sample skin of examples/Skins/, on a virtual display of its own: docs/skin-<name>.png
# (the built-in skin as docs/skin-builtin.png). Prints the paths.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
source "$root/scripts/skin-names.sh"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
launcher=
trap 'kill $launcher "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

disc="$build/skin-disc"
# shoot SKIN FILE: the sample disc with [Window] Skin set to SKIN (empty: the built-in skin).
shoot() {
  rm -rf "$disc"
  cp -r "$root/examples" "$disc"
  cp "$build/app/qt/Autorun" "$disc/Autorun"
  with_skin "$root/examples/Autorun.inf" "$1" >"$disc/Autorun.inf"
  (cd "$disc" && exec ./Autorun) &
  launcher=$!
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$launcher" | head -n 1)
  sleep 1
  import -window "$window" "$2"
  kill "$launcher"
  wait "$launcher" 2>/dev/null || true
  launcher=
  echo "The sample disc in ${1:-the built-in skin}: $2"
}

shoot "" "$root/docs/skin-builtin.png"
for folder in "$root"/examples/Skins/*/; do
  name=$(basename "$folder")
  shoot "$name" "$root/docs/skin-$(skin_slug "$name").png"
done
