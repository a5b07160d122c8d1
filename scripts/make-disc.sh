#!/usr/bin/env bash
# make-disc.sh AUTHOR_FOLDER OUT_FOLDER: makes the folder to burn from a disc author's folder.
# OUT_FOLDER holds every file of the author's folder; Autorun.exe, the Windows launcher; the
# author's Autorun.inf with an [AutoRun] section added when it has none; linux/, the Linux
# launcher with the Qt libraries, the Qt xcb plugin and every other library it needs that is not
# in scripts/disc-system-libraries.txt, found through $ORIGIN run paths; and autorun.sh, which
# starts it on the disc root. Builds both launchers in build/ and build-windows/ (BUILD_DIR,
# WINDOWS_BUILD_DIR) when they are not built yet. Status 2 for a folder it refuses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
windows_build=${WINDOWS_BUILD_DIR:-$root/build-windows}

refuse() {
  echo "make-disc.sh: $*" >&2
  exit 2
}
[ $# -eq 2 ] || refuse "usage: make-disc.sh AUTHOR_FOLDER OUT_FOLDER"
[ -d "$1" ] || refuse "$1: not a folder"
author=$(realpath -e -- "$1")
out=$(realpath -m -- "$2")
case "$out/" in
  "$author"/*) refuse "$2: the folder to burn cannot be the author's folder or lie inside it" ;;
esac
if [ -e "$out" ] || [ -L "$out" ]; then
  [ -d "$out" ] && [ -z "$(ls -A -- "$out")" ] || refuse "$2: exists and is not an empty folder"
fi
inf=$(find "$author" -mindepth 1 -maxdepth 1 -type f -iname autorun.inf -printf '%f\n' | sort | head -n 1)
[ -n "$inf" ] || refuse "$1: has no Autorun.inf"
for name in linux autorun.sh; do
  clash=$(find "$author" -mindepth 1 -maxdepth 1 -iname "$name" -printf '%f\n' | head -n 1)
  [ -z "$clash" ] || refuse "$1: holds $clash, which the disc's Linux launcher needs for itself"
done

# Both launchers, and the tool that adds the [AutoRun] section; a build that is up to date costs
# a few seconds.
bash "$root/scripts/install-deps.sh" patchelf g++-mingw-w64-x86-64-posix wine wine64
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target autorun disc_autorun_section >/dev/null
# Configured as scripts/lib/windows-setup.sh does; building the program alone needs no Wine prefix.
source "$root/scripts/lib/windows-configure.sh"
[ -f "$windows_build/CMakeCache.txt" ] || configure_windows "$windows_build" >/dev/null
cmake --build "$windows_build" -j "$(nproc)" --target autorun >/dev/null
program=$build/app/qt/Autorun
plugin=$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqxcb.so

# Made beside OUT_FOLDER and moved there when complete.
parent=$(dirname "$out")
mkdir -p "$parent"
disc=$(mktemp -d "$parent/.make-disc.XXXXXX")
trap 'rm -rf "$disc"' EXIT

cp -R -L --preserve=mode,timestamps "$author/." "$disc/"
"$build/disc/disc-autorun-section" "$author/$inf" "$disc/$inf"
# One Autorun.exe in any letter case: a disc is read without regard to it on Windows.
while IFS= read -r old; do
  echo "make-disc.sh: warning: the author's $old is replaced by the launcher's Autorun.exe" >&2
  rm -f "$disc/$old"
done < <(find "$disc" -mindepth 1 -maxdepth 1 -iname autorun.exe -printf '%f\n')
cp "$windows_build/app/win32/Autorun.exe" "$disc/Autorun.exe"  # linked stripped

# The Linux launcher: linux/Autorun, linux/lib, linux/plugins/platforms/libqxcb.so, the licence of
# its font.
linux=$disc/linux
mkdir -p "$linux/lib" "$linux/plugins/platforms"
strip -o "$linux/Autorun" "$program"
cp "$plugin" "$linux/plugins/platforms/"
printf '[Paths]\nPrefix = .\nPlugins = plugins\n' >"$linux/qt.conf"
# The program carries its font; the font's licence goes with it.
cp "$root/resources/fonts/LICENSE-DejaVu.txt" "$linux/"

mapfile -t system_libraries < <(grep -v -e '^#' -e '^$' "$root/scripts/disc-system-libraries.txt")
declare -A system_library location
for name in "${system_libraries[@]}"; do system_library[$name]=1; done
# Where this system has each library the two load, directly or not.
while read -r name arrow path _; do
  [ "$arrow" = "=>" ] && location[$name]=$path
done < <(LD_LIBRARY_PATH= ldd "$program" "$plugin")

queue=("$linux/Autorun" "$linux/plugins/platforms/libqxcb.so")
while [ ${#queue[@]} -gt 0 ]; do
  object=${queue[0]}
  queue=("${queue[@]:1}")
  for name in $(patchelf --print-needed "$object"); do
    [ -z "${system_library[$name]:-}" ] || continue
    [ ! -e "$linux/lib/$name" ] || continue
    [ -f "${location[$name]:-}" ] || { echo "make-disc.sh: $name: not found" >&2; exit 1; }
    cp -L "${location[$name]}" "$linux/lib/$name"
    chmod 644 "$linux/lib/$name"
    queue+=("$linux/lib/$name")
  done
done
patchelf --set-rpath '$ORIGIN/lib' "$linux/Autorun"
patchelf --set-rpath '$ORIGIN/../../lib' "$linux/plugins/platforms/libqxcb.so"
for library in "$linux"/lib/*; do
  [ -z "$(patchelf --print-needed "$library")" ] || patchelf --set-rpath '$ORIGIN' "$library"
done

cat >"$disc/autorun.sh" <<'EOF'
#!/bin/sh
# Starts the disc's Linux launcher on the disc root: its working folder, and where it reads
# Autorun.inf and Skins (AUTORUN_DISC_ROOT). It brings its own Qt and only the xcb platform.
root=$(cd "$(dirname "$0")" && pwd -P) || exit 1
cd "$root" || exit 1
AUTORUN_DISC_ROOT=$root
QT_QPA_PLATFORM=xcb
export AUTORUN_DISC_ROOT QT_QPA_PLATFORM
unset QT_PLUGIN_PATH
exec "$root/linux/Autorun" "$@"
EOF
chmod 755 "$disc/autorun.sh"
chmod 755 "$disc"

[ ! -d "$out" ] || rmdir "$out"
mv "$disc" "$out"
trap - EXIT
echo "The folder to burn: $out ($(du -sh "$out" | cut -f1))"
