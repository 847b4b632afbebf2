#!/usr/bin/env bash
# The game's drawn frame as a multiple of the bare reference scene's, both measured in the same run because the
# machines are shared and absolute times drift: PAIRS pairs (5 by default), the two programs alternated, on all
# cores and pinned to two (LP_NUM_THREADS=2, taskset -c 0,1). The busiest level and the world map (zoomed in and
# out) are each compared with the reference scene at 1280x720, no multisampling; the figure is the median ratio.
# Usage: tools/run-render-ratio.sh REFERENCE_SCENE_SOURCE_DIR [BUILD_DIR]
set -euo pipefail
reference_source=${1:?the source folder of the reference scene}
build=${2:-build}
pairs=${PAIRS:-5}
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true
cmake -S "$reference_source" -B "$build/reference" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/reference" >/dev/null
reference="$build/reference/reference_scene"

median() { sort -g | awk '{a[NR]=$1} END {printf "%.3f", (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
reference_ms() { "$@" "$reference" --w 1280 --h 720 --mode batched --frames 600 --finish 1 | grep -o '"median_ms": *[0-9.]*' | grep -o '[0-9.]*$'; }
# The median frame of one game benchmark case (median_ms counter of its JSON report).
game_ms() {
  local program=$1 filter=$2
  shift 2
  "$@" "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null |
    grep -o '"median_ms": *[0-9.e+-]*' | head -1 | grep -o '[0-9.e+-]*$'
}

printf '%-34s %-10s %9s %9s %7s\n' "scene" "cores" "game ms" "ref ms" "ratio"
for cores in all two; do
  pin=(env)
  [ "$cores" = two ] && pin=(env LP_NUM_THREADS=2 taskset -c 0,1)
  for scene in "busiest level:bench_level_render:busiestLevelDrawn/msaa:0" \
               "world map, a region:bench_world_map_render:worldMapDrawn/msaa:0/zoomedOut:0" \
               "world map, all regions:bench_world_map_render:worldMapDrawn/msaa:0/zoomedOut:1"; do
    IFS=: read -r name program filter <<<"$scene"
    games=() refs=() ratios=()
    for ((i = 0; i < pairs; i++)); do
      r=$(reference_ms "${pin[@]}")
      g=$(game_ms "$program" "^$filter/" "${pin[@]}")
      games+=("$g") refs+=("$r")
      ratios+=("$(awk -v g="$g" -v r="$r" 'BEGIN {printf "%.3f", g / r}')")
    done
    printf '%-34s %-10s %9s %9s %7s\n' "$name" "$cores" \
      "$(printf '%s\n' "${games[@]}" | median)" "$(printf '%s\n' "${refs[@]}" | median)" \
      "$(printf '%s\n' "${ratios[@]}" | median)"
  done
done
