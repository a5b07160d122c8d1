# Sourced by tests/disc/linux_start.sh and windows_start.sh: sets same_window.
# same_window SHOT REFERENCE succeeds when the window saved in SHOT is the one in
# REFERENCE: the same size, a real picture, and pixels equal but for a few (text anti-aliasing).
same_window() {
  local size expected colours different
  size=$(identify -format '%wx%h' "$1")
  expected=$(identify -format '%wx%h' "$2")
  if [ "$size" != "$expected" ]; then
    echo "the window in $1 is $size, the one in $2 $expected" >&2
    return 1
  fi
  colours=$(identify -format '%k' "$1")
  different=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1) || true
  echo "window $size, $colours colours, $different pixels differ from $(basename "$2")"
  [ "$colours" -gt 1000 ] && [ "${different%% *}" -lt 100 ]
}
