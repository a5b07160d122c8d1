# Sourced: add_exit_trap COMMAND runs COMMAND when the script exits, before the exit trap set so
# far (the last added runs first). Sets only the EXIT trap; a later plain `trap ... EXIT` would
# replace everything added here.
add_exit_trap() {
  local command=$1
  # trap -p prints `trap -- 'COMMANDS' EXIT`, quoted for the shell.
  eval "set -- $(trap -p EXIT)"
  trap -- "$command${3:+; $3}" EXIT
}
