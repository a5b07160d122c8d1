# Sourced by the benchmark scripts after `set -euo pipefail`: makes $work, a temporary folder
# removed at exit, and, without $DISPLAY, starts a private display for the run
# (scripts/lib/private-display.sh). Sets work, DISPLAY, QT_QPA_PLATFORM and, when it is not set,
# XDG_RUNTIME_DIR.
source "$(dirname "${BASH_SOURCE[0]}")/private-display.sh"
work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'

[[ -n ${DISPLAY:-} ]] || start_private_display

export QT_QPA_PLATFORM=xcb
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi
