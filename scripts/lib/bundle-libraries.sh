# Sourced by the scripts that put a Linux program on a disc or in a kit with the libraries it needs.
#
# bundle_libraries LIB HAVE SOURCE... -- OBJECT...: copies into the folder LIB every library the
# OBJECTs need, directly or through the libraries copied, that scripts/disc-system-libraries.txt
# leaves to the system and that neither LIB nor the folder HAVE (empty for none) holds already;
# each as this system has it where the SOURCEs (the OBJECTs as built) find it, readable by all.
# Sets library_location: the path of every library the SOURCEs load on this system, by name.
bundle_libraries() {
  local lib=$1 have=$2
  shift 2
  local sources=()
  while [ "$1" != -- ]; do
    sources+=("$1")
    shift
  done
  shift
  local queue=("$@") object name arrow path
  local -A system_library=()
  while read -r name; do system_library[$name]=1; done < <(
    grep -v -e '^#' -e '^$' "$(dirname "${BASH_SOURCE[0]}")/../disc-system-libraries.txt")
  declare -gA library_location=()
  while read -r name arrow path _; do
    [ "$arrow" = "=>" ] && library_location[$name]=$path
  done < <(LD_LIBRARY_PATH= ldd "${sources[@]}")
  while [ ${#queue[@]} -gt 0 ]; do
    object=${queue[0]}
    queue=("${queue[@]:1}")
    for name in $(patchelf --print-needed "$object"); do
      [ -z "${system_library[$name]:-}" ] || continue
      [ ! -e "$lib/$name" ] && { [ -z "$have" ] || [ ! -e "$have/$name" ]; } || continue
      if [ ! -f "${library_location[$name]:-}" ]; then
        echo "$(basename "$0"): $name: not found" >&2
        exit 1
      fi
      cp -L "${library_location[$name]}" "$lib/$name"
      chmod 644 "$lib/$name"
      queue+=("$lib/$name")
    done
  done
}
