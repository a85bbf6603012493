#!/bin/sh
# Runs a command on a private Xvfb server that lives as long as the command.
# Xvfb picks a free display number itself (-displayfd), so any number of
# these run side by side.
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
i=0
until [ -s "$dir/display" ]; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 $server 2>/dev/null; then
    echo "with_xvfb: Xvfb did not start" >&2; cat "$dir/log" >&2; rm -rf "$dir"; exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
export NO_AT_BRIDGE=1
"$@"
status=$?
kill $server 2>/dev/null
# A server that has not gone after two seconds is killed outright.
( sleep 2; kill -9 $server ) >/dev/null 2>&1 &
killer=$!
wait $server 2>/dev/null
kill $killer 2>/dev/null
rm -rf "$dir"
exit $status
