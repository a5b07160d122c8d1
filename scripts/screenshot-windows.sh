#!/usr/bin/env bash
# Runs Autorun.exe on a copy of the sample disc in examples/ under Wine, on a virtual display of
# its own, and saves its window with the frame Wine draws: docs/screenshot-windows.png at 96 dpi
# and docs/screenshot-windows-150.png at 144 dpi (150 %), and at 96 dpi in each sample skin of
# examples/Skins/ as docs/screenshot-windows-skin-<name>.png. Prints their paths.
set -euo pipefail
source "$(dirname "$0")/lib/windows-setup.sh"
source "$root/scripts/lib/skin-names.sh"
cmake --build "$build" -j "$(nproc)" --target autorun

# The launcher reads Autorun.inf beside its own program file, as on a real disc.
disc="$build/screenshot-disc"
rm -rf "$disc"
cp -r "$root/examples" "$disc"
cp "$build/app/win32/Autorun.exe" "$disc/"
cd "$disc"

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1
}
add_exit_trap 'kill "$launcher" 2>/dev/null || true; set_dpi 96'

# screenshot DPI FILE: the main window at that density.
screenshot() {
  set_dpi "$1"
  shoot_autorun "$2" || exit 1
  echo "Screenshot of Autorun.exe on the sample disc at $1 dpi: $2"
}
screenshot 96 "$root/docs/screenshot-windows.png"
screenshot 144 "$root/docs/screenshot-windows-150.png"

# The same disc in each sample skin.
for folder in "$root"/examples/Skins/*/; do
  name=$(basename "$folder")
  with_skin "$root/examples/Autorun.inf" "$name" >"$disc/Autorun.inf"
  screenshot 96 "$root/docs/screenshot-windows-skin-$(skin_slug "$name").png"
done
