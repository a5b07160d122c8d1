# Sourced by the benchmark scripts after `set -euo pipefail`: makes $work, a temporary folder
# removed at exit, and, without $DISPLAY, starts a private Xvfb for the run, stopped at exit.
# Error messages name the caller's script.
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
  # Xvfb picks a free display number itself and writes it out once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      cat "$work/xvfb.log" >&2
      exit 2
    fi
    sleep 0.05
  done
  if [[ ! -s $work/display ]]; then
    echo "$(basename "$0"): Xvfb did not start" >&2
    exit 2
  fi
  display=$(<"$work/display")
  export DISPLAY=:$display
fi

export QT_QPA_PLATFORM=xcb
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi
