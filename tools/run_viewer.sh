#!/bin/sh
# Starts the viewer; without a display it renders the bundled tour headless
# under xvfb-run and says where the pictures are.
binary=$1; shift
if [ ! -x "$binary" ]; then
  echo "The viewer has not been built yet ($binary is missing)." >&2
  exit 1
fi
if [ -z "$DISPLAY" ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
  out=${TOUR_OUTPUT:-$(dirname "$binary")/tour}
  mkdir -p "$out" || exit 1
  # The viewer runs in the output folder, so data files named relative to
  # here are handed over with their full paths.
  for arg in "$@"; do
    if [ -e "$arg" ]; then arg=$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg"); fi
    set -- "$@" "$arg"
    shift
  done
  echo "No display: rendering examples/tour.script under xvfb-run."
  rm -f "$out"/tour-*.png
  (cd "$out" && xvfb-run -a "$binary" --script "$root/examples/tour.script" "$@")
  status=$?
  echo "Pictures in $out:"
  ls "$out"/tour-*.png 2>/dev/null || echo "  (none were saved; see $out/viewtask.log)"
  exit $status
fi
exec "$binary" "$@"
