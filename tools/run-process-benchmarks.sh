#!/usr/bin/env bash
# Whole-process figures no in-process benchmark can give: cold starts to the first frame (headless and windowed,
# the process from exec to exit after one frame), how long each of a windowed start's first three frames took
# (a frame that waits for shaders to compile shows here), whole levels played headless from their shipped
# replays as a multiple of real time, and the peak memory of a windowed level. Each figure is the median of RUNS runs, the
# kinds interleaved so that a machine busy with other work slows them all alike.
# Usage: tools/run-process-benchmarks.sh [BUILD_DIR]   (RUNS=7 by default)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-7}
game="$build/skylanes"
root=$(cd "$(dirname "$0")/.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true

# Windowed runs draw through SDL's offscreen driver unless there is a display: no display server's start-up is
# counted in the game's.
windowed=(env)
[ -n "${DISPLAY:-}" ] || windowed=(env SDL_VIDEODRIVER=offscreen)

now() { date +%s%N; }
# Runs the command: ms is the milliseconds it took, peak its peak resident memory in KB, its output in $data/out.
timed() {
  local start end
  start=$(now)
  /usr/bin/time -f "%M" -o "$data/peak" "$@" >"$data/out" 2>"$data/err"
  end=$(now)
  peak=$(tail -1 "$data/peak")
  ms=$(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -A times peaks
# Runs a command (after the figure's name) and files its time and peak memory under that name.
add() {
  local key=$1
  shift
  timed "$@"
  times[$key]+="$ms "
  peaks[$key]+="$peak "
}

replays=(1-1-win 2-1-win 4-2-win)
for ((i = 0; i < runs; i++)); do
  add "cold start headless, level select" "$game" --headless --frames 1 --scene "Level select" --data-dir "$data"
  add "cold start headless, level 1-3" "$game" --headless --frames 1 --level 1-3 --data-dir "$data"
  add "cold start windowed 1280x720, level select" \
    "${windowed[@]}" "$game" --frames 1 --resolution 1280x720 --scene "Level select" --data-dir "$data"
  add "cold start windowed 1280x720, level 1-3" \
    "${windowed[@]}" "$game" --frames 1 --resolution 1280x720 --level 1-3 --data-dir "$data"
  for name in "level 1-3" "level select"; do
    where=(--level 1-3)
    [ "$name" = "level select" ] && where=(--scene "Level select")
    timed "${windowed[@]}" "$game" --frames 3 --frame-times 3 --resolution 1280x720 "${where[@]}" --data-dir "$data"
    for frame in 1 2 3; do
      key="windowed 1280x720 start, $name, frame $frame"
      times[$key]+="$(sed -n "s/^frame $frame took \([0-9.]*\) ms$/\1/p" "$data/err") "
      peaks[$key]+="$peak "
    done
  done
  add "windowed level 1-3, 300 frames (peak memory)" \
    "${windowed[@]}" "$game" --frames 300 --resolution 1280x720 --level 1-3 --data-dir "$data"
  for r in "${replays[@]}"; do
    timed "$game" --headless --replay "$root/content/replays/$r.replay" --data-dir "$data"
    frames=$(grep -o '^\[[0-9]*\]' "$data/out" | tail -1 | tr -d '[]')
    times["whole level headless, replay $r (× real time)"]+="$(awk -v f="$frames" -v ms="$ms" 'BEGIN {printf "%d", (f / 60) / (ms / 1000)}') "
    peaks["whole level headless, replay $r (× real time)"]+="$peak "
  done
done

printf '%-52s %10s %12s\n' "figure ($runs runs)" "median" "peak memory"
for key in "${!times[@]}"; do
  t=$(echo ${times[$key]} | tr ' ' '\n' | median)
  p=$(echo ${peaks[$key]} | tr ' ' '\n' | median)
  unit=ms
  [[ $key == *"real time"* ]] && unit=×
  printf '%-52s %8s %s %9s MB\n' "$key" "$t" "$unit" "$((${p%.*} / 1024))"
done | sort
