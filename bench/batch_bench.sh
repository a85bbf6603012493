#!/bin/sh
# Times whole batch runs of the viewer: start, read, prepare, draw, save one
# PNG, quit. Wall time and peak memory come from /usr/bin/time -v; every
# case runs a few times and the fastest run counts. One Xvfb server serves
# all runs, so its start-up is not part of any figure.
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

# The 100 x 100 x 100 block, one cube "(x,y,z)" per line.
awk 'BEGIN { for (x = 0; x < 100; x++) for (y = 0; y < 100; y++) for (z = 0; z < 100; z++)
             printf "(%d,%d,%d)\n", x, y, z }' > "$work/block.txt"
printf 'save batch.png\nquit\n' > "$work/batch.script"

# best_run <label> <data files...>: prints "label  wall seconds  peak MB".
best_run() {
  label=$1; shift
  best=""; peak=""
  i=0
  while [ $i -lt "$runs" ]; do
    i=$((i + 1))
    rm -f "$work/batch.png"
    (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$binary" --script "$work/batch.script" "$@" \
      >/dev/null 2>&1)
    if [ ! -s "$work/batch.png" ]; then
      echo "batch_bench: $label saved no picture" >&2
      exit 1
    fi
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
             n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s }' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
    if [ -z "$best" ] || awk "BEGIN { exit !($wall < $best) }"; then best=$wall; peak=$rss; fi
  done
  printf '%-28s %8.2f s %10s MB\n' "$label" "$best" "$peak"
  last_wall=$best
}

# median_ms <benchmark binary> <filter>: the median real time in ms.
median_ms() {
  "$1" --benchmark_filter="$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '$1 ~ /_median"?$/ { print $3 }'
}

printf '%-28s %10s %13s\n' "batch run (save one PNG)" "wall" "peak memory"
best_run "demo scene"
best_run "100^3 block (1,000,000 cubes)" "$work/block.txt"
block_wall=$last_wall

# The target for the block: the whole run within 1.5 times reading and
# preparing the same file plus drawing one frame, measured now.
if [ -x "$build/scene_bench" ] && [ -x "$build/draw_bench" ]; then
  read_ms=$(median_ms "$build/scene_bench" 'BM_ReadAndPrepareBlock$')
  draw_ms=$(median_ms "$build/draw_bench" 'AppDrawIntoLlvmpipe/1/')
  awk -v w="$block_wall" -v r="$read_ms" -v d="$draw_ms" 'BEGIN {
    base = (r + d) / 1000
    printf "block: read + prepare %.0f ms, one frame %.0f ms; run / (read + prepare + frame) = %.2f (target 1.5)\n",
           r, d, w / base }'
else
  echo "(build scene_bench and draw_bench for the comparison with reading and one frame)"
fi
