# Sourced: start_private_display [SCREEN] starts an X server of the script's own (Xvfb, one screen
# of SCREEN, 1024x768x24 unless given) on a display number no other server holds, exports DISPLAY
# for it and stops it when the script exits (add_exit_trap, scripts/lib/exit-trap.sh). Exits with
# status 2 when the server does not start.
source "$(dirname "${BASH_SOURCE[0]}")/exit-trap.sh"

start_private_display() {
  local screen=${1:-1024x768x24} folder
  folder=$(mktemp -d)
  # Xvfb picks a free display number itself and writes it out once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
  private_display_server=$!
  private_display_folder=$folder
  add_exit_trap stop_private_display
  for _ in $(seq 200); do
    [[ -s $folder/display ]] && break
    kill -0 "$private_display_server" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s $folder/display ]]; then
    echo "$(basename "$0"): Xvfb did not start" >&2
    cat "$folder/log" >&2
    exit 2
  fi
  export DISPLAY=:$(<"$folder/display")
}

stop_private_display() {
  kill "$private_display_server" 2>/dev/null || true
  wait "$private_display_server" 2>/dev/null || true
  rm -rf "$private_display_folder"
}
