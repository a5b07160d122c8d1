#!/usr/bin/env bash
# Installs what is missing, builds, and opens the launcher on the sample disc in examples/.
# Without a display it runs on a virtual one, saves a screenshot and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

# The launcher reads Autorun.inf beside its own program file, as on a real disc.
disc="$build/demo-disc"
rm -rf "$disc"
cp -r "$root/examples" "$disc"
cp "$build/app/qt/Autorun" "$disc/Autorun"
cd "$disc"

if [ -n "${DISPLAY:-}" ]; then
  exec ./Autorun
fi

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$launcher" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

./Autorun &
launcher=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$launcher" | head -n 1)
sleep 1
screenshot="$build/demo-screenshot.png"
import -window "$window" "$screenshot"
echo "Screenshot of the launcher on the sample disc: $screenshot"
