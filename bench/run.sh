#!/usr/bin/env bash
# Runs the benchmarks and prints the figures: raster operations and the scaling blit; a full
# present through the desktop backend at scale 1 and 3 under Xvfb; and the desktop build's
# program at rest: time from exec to its first frame on screen, CPU over 5 s, proportional
# memory.
# Usage: bench/run.sh [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake -S . -B "$dir" -DTARNWICK_BENCH=ON -DTARNWICK_TESTS=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target tw_bench_raster tw_bench_present tw_bench_zoom tw_smoke >/dev/null

echo "== raster operations and the scaling blit"
"$dir/bench/tw_bench_raster" 2>/dev/null
"$dir/bench/tw_bench_zoom" 2>/dev/null

for tool in Xvfb /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "no $tool: the desktop figures are left out"; exit 0; }
done

. tests/smoke/desktop.sh

echo
echo "== a full present of the 640 x 440 screen (Xvfb; 1024x768 gives scale 1, 2048x1536 scale 3)"
for size in 1024x768 2048x1536; do
  start_xvfb "$size"
  "$dir/bench/tw_bench_present" --benchmark_min_time=0.5 2>/dev/null | grep BM_Present
  stop_xvfb
done

echo
echo "== the program at rest (Xvfb 1024x768; goals: 40 ms to the first frame, under 1 % of one core, 10 MiB)"
start_xvfb 1024x768
tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
times=()
for run in 1 2 3 4 5; do
  # Xvfb is still tearing down the last client for a while after it exits; start on a quiet
  # server, as a user's program does.
  sleep 1
  : >"$work/out"
  bash -c 'echo "$EPOCHREALTIME" >&3; exec "$0"' "$dir/tests/smoke/tw_smoke" 3>"$work/start" \
    >"$work/out" 2>/dev/null &
  prog_pid=$!
  for _ in $(seq 200); do grep -q '^shown ' "$work/out" && break; sleep 0.02; done
  shown=$(sed -n 's/^shown \([0-9.]*\) .*/\1/p' "$work/out")
  [ -n "$shown" ] || { echo "the program showed no window"; exit 1; }
  times+=("$(awk -v a="$(cat "$work/start")" -v b="$shown" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
  if [ "$run" -eq 5 ]; then
    sleep 1
    before=$(cpu_ticks "$prog_pid")
    sleep 5
    after=$(cpu_ticks "$prog_pid")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$prog_pid/smaps_rollup")
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$prog_pid/smaps_rollup")
  fi
  wid=$(xdotool search --name '^Tarnwick smoke$' 2>/dev/null | head -1 || true)
  if [ -n "$wid" ]; then /usr/bin/python3 tests/smoke/close_window.py "$wid"; fi
  for _ in $(seq 50); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
echo "exec to first frame on screen, 5 runs (ms): $sorted"
awk -v t="$((after - before))" -v hz="$tick" \
  'BEGIN {printf "CPU at rest over 5 s: %d ticks of 1/%d s = %.2f %% of one core\n", t, hz, t / hz / 5 * 100}'
awk -v p="$pss" -v r="$rss" 'BEGIN {printf "memory: PSS %.1f MiB (RSS %.1f MiB)\n", p / 1024, r / 1024}'
stop_xvfb
