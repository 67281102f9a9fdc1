#!/usr/bin/env bash
# The real program on the desktop (Xvfb): time from exec until its window is on screen, and,
# once its start-up is over (all resources loaded, the About box closed), its memory and its
# CPU at rest.
# Usage: bench/program.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
prog="$dir/app/tarnwick"
[ -x "$prog" ] || { echo "build the program first: cmake --build $dir --target tarnwick"; exit 1; }
. tests/smoke/desktop.sh
start_xvfb 1024x768
export XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy

times=()
for run in 1 2 3 4 5; do
  sleep 1
  start=$EPOCHREALTIME
  "$prog" >/dev/null 2>&1 &
  prog_pid=$!
  wid=
  for _ in $(seq 2000); do
    wid=$(xdotool search --onlyvisible --name '^Tarnwick$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
  done
  shown=$EPOCHREALTIME
  times+=("$(awk -v a="$start" -v b="$shown" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
  if [ "$run" -eq 5 ]; then
    sleep 2
    xdotool key --window "$wid" Escape
    sleep 1
    before=$(awk '{print $14 + $15}' "/proc/$prog_pid/stat")
    sleep 5
    after=$(awk '{print $14 + $15}' "/proc/$prog_pid/stat")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$prog_pid/smaps_rollup")
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$prog_pid/smaps_rollup")
  fi
  /usr/bin/python3 tests/smoke/close_window.py "$wid" || true
  for _ in $(seq 50); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
done
echo "exec to the window on screen, 5 runs (ms): $(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')"
tick=$(getconf CLK_TCK)
awk -v t="$((after - before))" -v hz="$tick" \
  'BEGIN {printf "CPU at rest after start-up, 5 s: %.2f %% of one core\n", t / hz / 5 * 100}'
awk -v p="$pss" -v r="$rss" 'BEGIN {printf "memory after start-up: PSS %.1f MiB, RSS %.1f MiB\n", p / 1024, r / 1024}'
