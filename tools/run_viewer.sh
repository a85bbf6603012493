#!/bin/sh
# Starts the viewer. Without a display it runs under xvfb-run: with a script
# of the user's own, that script, in the current folder; without one, the
# bundled tour, whose pictures go to build/tour/ (or to $TOUR_OUTPUT).
binary=$1; shift
if [ ! -x "$binary" ]; then
  echo "The viewer has not been built yet ($binary is missing)." >&2
  exit 1
fi
if [ -n "$DISPLAY" ]; then
  exec "$binary" "$@"
fi

# The script the viewer will run, found as the viewer finds it: the rest of
# an argument that begins with --script, or the argument after a bare
# --script; the last such option counts.
script=
takes_name=no
for arg in "$@"; do
  if [ $takes_name = yes ]; then
    script=$arg
    takes_name=no
    continue
  fi
  case $arg in
    --script) script=; takes_name=yes ;;
    --script*) script=${arg#--script} ;;
  esac
done

if [ -n "$script" ]; then
  here=$(pwd)
  echo "No display: running $script under xvfb-run; its pictures and viewtask.log go to $here."
  echo "Without a quit line the run never ends (Ctrl-C stops it)."
  xvfb-run -a "$binary" "$@"
  status=$?
  [ -f viewtask.log ] && echo "Log: $here/viewtask.log"
  exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
out=${TOUR_OUTPUT:-$(dirname "$binary")/tour}
mkdir -p "$out" || exit 1
# The viewer runs in the output folder, so data files named relative to here
# are handed over with their full paths. Script options that name no script
# are dropped: a bare --script at the end would take the tour's place.
takes_name=no
for arg in "$@"; do
  if [ $takes_name = yes ]; then
    takes_name=no
  else
    case $arg in
      --script) takes_name=yes ;;
      --script*) ;;
      *)
        if [ -e "$arg" ]; then arg=$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg"); fi
        set -- "$@" "$arg"
        ;;
    esac
  fi
  shift
done
echo "No display: rendering examples/tour.script under xvfb-run."
rm -f "$out"/tour-*.png
(cd "$out" && xvfb-run -a "$binary" --script "$root/examples/tour.script" "$@")
status=$?
echo "Pictures in $out:"
ls "$out"/tour-*.png 2>/dev/null || echo "  (none were saved; see $out/viewtask.log)"
exit $status
