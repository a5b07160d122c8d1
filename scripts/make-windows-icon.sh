#!/usr/bin/env bash
# Makes the Windows program icon app/win32/resources/autorun.ico from resources/icon.png (32x32):
# the small and large icon sizes at 100%, 125% and 150% display scaling, each a 32-bit image with
# alpha. The 32 pixel image is the picture itself; the others are resampled from it. Run it again
# after changing the picture and commit the result.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

images=()
for size in 16 20 24 32 40 48; do
  if [ "$size" -eq 32 ]; then
    images+=("(" -clone 0 ")")
  else
    images+=("(" -clone 0 -filter Lanczos -resize "${size}x${size}" ")")
  fi
done
convert "$root/resources/icon.png" "${images[@]}" -delete 0 \
  "ICO:$root/app/win32/resources/autorun.ico"
