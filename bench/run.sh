#!/usr/bin/env bash
# Runs the benchmarks and prints the figures: raster operations and the scaling blit; a full
# present through the desktop backend at scale 1 and 3 under Xvfb; and the program beside a
# bare SDL window (bench/desktop.sh): start, hover, memory and rest.
# Usage: bench/run.sh [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake -S . -B "$dir" -DTARNWICK_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target tw_bench_raster tw_bench_present tw_bench_zoom >/dev/null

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
bench/desktop.sh "$dir"
