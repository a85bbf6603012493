#!/bin/sh
# Times whole batch runs of the viewer: start, read, prepare, draw, save one
# PNG, quit. Wall time and peak memory come from /usr/bin/time -v; every
# case runs a few times and the fastest run counts. One Xvfb server serves
# all runs, so its start-up is not part of any figure. Each large scene's
# run is then set beside reading and preparing its file (scene_bench) plus
# one frame (draw_bench), measured in the same run.
#
#   bench/batch_bench.sh [build folder]     (default: build)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
binary=$build/cubescope
runs=${RUNS:-3}

if [ ! -x "$binary" ]; then
  echo "batch_bench: $binary is missing; build first." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "batch_bench: /usr/bin/time is missing (Debian package: time)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec "$root/tests/with_xvfb.sh" "$0" "$build"
fi

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# The scenes of the other benchmarks, written by draw_bench from the same
# cube lists, one "(x,y,z)" per line.
if [ ! -x "$build/draw_bench" ]; then
  echo "batch_bench: $build/draw_bench is missing; build the benchmarks first." >&2
  exit 1
fi
"$build/draw_bench" --write-scenes "$work" || exit 1
printf 'save batch.png\nquit\n' > "$work/batch.script"
printf 'quit\n' > "$work/quit.script"

# best_run <label> <data files...>: prints "label  wall seconds  peak MB".
# The run uses $script, and fails unless it saved a picture when $picture
# is 1.
script=batch.script
picture=1
best_run() {
  label=$1; shift
  best=""; peak=""
  i=0
  while [ $i -lt "$runs" ]; do
    i=$((i + 1))
    rm -f "$work/batch.png"
    (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$binary" --script "$work/$script" "$@" \
      >/dev/null 2>&1)
    if [ "$picture" = 1 ] && [ ! -s "$work/batch.png" ]; then
      echo "batch_bench: $label saved no picture" >&2
      exit 1
    fi
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
             n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s }' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
    if [ -z "$best" ] || awk "BEGIN { exit !($wall < $best) }"; then best=$wall; peak=$rss; fi
  done
  printf '%-34s %8.2f s %10s MB\n' "$label" "$best" "$peak"
  last_wall=$best
}

# median_ms <benchmark binary> <filter>: the median real time in ms, empty
# when the binary has no such benchmark.
median_ms() {
  "$1" --benchmark_filter="$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '$1 ~ /_median"?$/ { print $3 }'
}

# compare <label> <wall s> <read benchmark> <draw_bench scene number>: the
# run beside reading and preparing the same file plus one frame of the
# unrotated view that a script run starts from, both measured now.
compare() {
  read_ms=$(median_ms "$build/scene_bench" "$3\$")
  draw_ms=$(median_ms "$build/draw_bench" "AppDrawIntoLlvmpipe/scene:$4/view:0/")
  if [ -z "$read_ms" ] || [ -z "$draw_ms" ]; then
    printf '%-34s (no %s or frame figure in this build)\n' "$1" "$3"
    return
  fi
  awk -v l="$1" -v w="$2" -v r="$read_ms" -v d="$draw_ms" 'BEGIN {
    printf "%-34s read + prepare %6.0f ms, one frame %6.0f ms, ", l, r, d
    printf "run / (read + prepare + frame) = %.2f\n", w / ((r + d) / 1000) }'
}

printf '%-34s %10s %13s\n' "batch run (save one PNG, quit)" "wall" "peak memory"
# What every run costs before and after its scene: the toolkit, the
# OpenGL driver, the window and the end of the process.
script=quit.script picture=0 best_run "start-up and exit alone (quit)"
best_run "demo scene"
best_run "100^3 block (1,000,000 cubes)" "$work/block.txt"
block_wall=$last_wall
best_run "1,000,000 random cubes" "$work/random.txt"
random_wall=$last_wall
best_run "sphere shell (996,618 cubes)" "$work/sphere.txt"
sphere_wall=$last_wall

echo
if [ -x "$build/scene_bench" ]; then
  compare "100^3 block" "$block_wall" BM_ReadAndPrepareBlock 1
  compare "1,000,000 random cubes" "$random_wall" BM_ReadAndPrepareRandom 0
  compare "sphere shell" "$sphere_wall" BM_ReadAndPrepareSphere 2
else
  echo "(build scene_bench for the comparison with reading and one frame)"
fi
