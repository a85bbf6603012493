#!/bin/sh
# Starts the viewer; without a display it says how to run it headless.
binary=$1; shift
if [ ! -x "$binary" ]; then
  echo "The viewer has not been built yet ($binary is missing)." >&2
  exit 1
fi
if [ -z "$DISPLAY" ]; then
  echo "No display (\$DISPLAY is empty). To run the viewer headless:" >&2
  echo "  xvfb-run -a $binary --script examples/tour.script $*" >&2
  exit 1
fi
exec "$binary" "$@"
