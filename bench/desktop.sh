#!/usr/bin/env bash
# The program on the desktop (Xvfb), side by side with the bare SDL window it ships
# (bench/bare_window.cpp: the same window size and present path, nothing else), in
# alternating runs, as the X server sees them (bench/xprobe.c: XDamage and XTest):
#   start   exec -> window mapped -> first pixels, and the program's About box on screen;
#           with sound through SDL's dummy driver and with ALSA where it has no card
#   hover   a pointer move onto a new country -> the screen changed (first and last change),
#           at scale 1 and 3
#   memory  anonymous memory while the About box shows, PSS once it has closed (the program
#           alone on the server)
#   rest    threads, wake-ups and CPU once the last sound has played (SDL's dummy driver)
# Every figure is min / median / max over the runs; ratios are the program's over the bare
# window's, run by run. With --kgeography the same is measured for KGeography, installed
# through apt-get when it is missing.
# Usage: bench/desktop.sh [--runs N] [--hovers N] [--kgeography] [--only start|hover|memory]
#                         [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=30
hovers=200
kgeo=
only=
dir=build-bench
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --hovers) hovers=$2; shift 2 ;;
    --kgeography) kgeo=1; shift ;;
    --only) only=$2; shift 2 ;;
    *) dir=$1; shift ;;
  esac
done

scripts/deps.sh bench
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake -S . -B "$dir" -DTARNWICK_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target tarnwick tw_bare_window tw_xprobe >/dev/null
prog=$dir/app/tarnwick
bare=$dir/bench/tw_bare_window
probe=$dir/bench/tw_xprobe
if [ -n "$kgeo" ] && ! command -v kgeography >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends kgeography >/dev/null
fi

. tests/smoke/desktop.sh
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$HOME"

# min / median / max of the numbers on standard input, "-" for none.
stats() {
  sort -g | awk -v fmt="${1:-%.2f}" '{a[NR] = $1}
    END {if (!NR) {print "-"; exit} printf fmt " / " fmt " / " fmt "\n", a[1], a[int((NR + 1) / 2)], a[NR]}'
}
median() { sort -g | awk '{a[NR] = $1} END {if (NR) print a[int((NR + 1) / 2)]}'; }
# Field $2 of the lines of file $1 whose first word is $3.
column() { awk -v k="$3" -v f="$2" '$1 == k {print $f}' "$1"; }
# The word after $2 in a probe's line $1.
word_after() { awk -v k="$2" '{for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1)}' <<<"$1"; }
ratios() {  # file, program a, program b, field: a/b run by run
  paste <(column "$1" "$4" "$2") <(column "$1" "$4" "$3") | awk '$1 > 0 && $2 > 0 {print $1 / $2}'
}

kill_kept() { kill "$1" 2>/dev/null || true; for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done; kill -9 "$1" 2>/dev/null || true; }

section() { [ -z "$only" ] || [ "$only" = "$1" ]; }

if section start; then
echo "== start (Xvfb 1024x768, $runs alternating runs each; ms from exec)"
start_xvfb 1024x768
for audio in dummy alsa; do
  log=$work/start-$audio
  : >"$log"
  for ((r = 0; r < runs; ++r)); do
    order=(bare tarnwick)
    [ $((r % 2)) -eq 1 ] && order=(tarnwick bare)
    [ -n "$kgeo" ] && order+=(kgeography)
    for who in "${order[@]}"; do
      # The server is still busy with the last client for a while after it went.
      sleep 1
      case "$who" in
        bare) out=$(SDL_AUDIODRIVER=$audio "$probe" start -- "$bare" 2>/dev/null) ;;
        tarnwick) out=$(SDL_AUDIODRIVER=$audio "$probe" start --splash 500 425 -- "$prog" 2>/dev/null) ;;
        kgeography) out=$("$probe" start -- kgeography 2>/dev/null) ;;
      esac
      echo "$who $(word_after "$out" mapped) $(word_after "$out" first) $(word_after "$out" splash)" >>"$log"
    done
  done
  echo "-- sound: SDL_AUDIODRIVER=$audio"
  for who in bare tarnwick ${kgeo:+kgeography}; do
    [ "$audio" = alsa ] && [ "$who" = kgeography ] && continue
    printf '%-11s mapped %s  first pixels %s' "$who" "$(column "$log" 2 "$who" | stats %.1f)" \
      "$(column "$log" 3 "$who" | stats %.1f)"
    [ "$who" = tarnwick ] && printf '  About box %s' "$(column "$log" 4 "$who" | stats %.1f)"
    first_median=$(column "$log" 3 "$who" | median)
    first_max=$(column "$log" 3 "$who" | sort -g | tail -1)
    awk -v a="$first_max" -v m="$first_median" 'BEGIN {printf "  slowest/median %.2f\n", a / m}'
  done
  echo "first pixels, tarnwick/bare run by run: $(ratios "$log" tarnwick bare 3 | stats)"
  [ -n "$kgeo" ] && [ "$audio" = dummy ] &&
    echo "first pixels, tarnwick/kgeography run by run: $(ratios "$log" tarnwick kgeography 3 | stats)"
done
stop_xvfb
fi

# A kept program's window, once its start-up is over: sets pid and wid.
launch() {  # what, then the command
  local out
  shift
  out=$("$probe" start --keep -- "$@" 2>/dev/null)
  pid=$(word_after "$out" pid)
  wid=$(word_after "$out" window)
  "$probe" quiet 400 15000 || true
}

if section hover; then
echo
echo "== hover: a pointer move onto a new country (France <-> Germany; the bare window: block <-> block)"
for size in 1024x768:1 2048x1536:3; do
  start_xvfb "${size%:*}"
  scale=${size#*:}
  log=$work/hover-$scale
  : >"$log"
  SDL_AUDIODRIVER=dummy launch tarnwick "$prog"
  "$probe" key "$wid" Escape
  "$probe" quiet 300 5000 || true
  "$probe" hover "$wid" "$hovers" $((150 * scale)) $((290 * scale)) $((240 * scale)) $((240 * scale)) |
    sed 's/^move/tarnwick/' >>"$log"
  kill_kept "$pid"
  sleep 1
  launch bare "$bare" "$scale"
  "$probe" hover "$wid" "$hovers" $((100 * scale)) $((300 * scale)) $((200 * scale)) $((240 * scale)) |
    sed 's/^move/bare/' >>"$log"
  kill_kept "$pid"
  echo "-- scale $scale (Xvfb ${size%:*}), $hovers moves each; ms from the input"
  for who in bare tarnwick; do
    printf '%-9s first change %s  last change %s  pixels changed (median) %s\n' "$who" \
      "$(column "$log" 2 "$who" | stats %.3f)" "$(column "$log" 3 "$who" | stats %.3f)" \
      "$(column "$log" 4 "$who" | median)"
  done
  p95=$(column "$log" 3 tarnwick | sort -g | awk '{a[NR] = $1} END {print a[int(NR * 0.95)]}')
  echo "tarnwick last change p95 $p95; tarnwick/bare, medians: first $(awk -v a="$(column "$log" 2 tarnwick | median)" \
    -v b="$(column "$log" 2 bare | median)" 'BEGIN {printf "%.2f", a / b}') last $(awk \
    -v a="$(column "$log" 3 tarnwick | median)" -v b="$(column "$log" 3 bare | median)" 'BEGIN {printf "%.2f", a / b}')"
  stop_xvfb
done
fi

kib() { awk -v k="$2" '$1 == k ":" {print $2}' "/proc/$1/smaps_rollup"; }
threads() { ls "/proc/$1/task" | wc -l; }
switches() {  # voluntary and involuntary context switches of all the threads of $1
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

if section memory; then
echo
echo "== memory and rest (Xvfb 1024x768, each program alone; KiB unless said; SDL_AUDIODRIVER=dummy)"
start_xvfb 1024x768
log=$work/memory
: >"$log"
tick=$(getconf CLK_TCK)
for ((r = 0; r < 3; ++r)); do
  sleep 1
  SDL_AUDIODRIVER=dummy launch tarnwick "$prog"
  echo "tarnwick-about $(kib "$pid" Anonymous) $(kib "$pid" Pss)" >>"$log"
  "$probe" key "$wid" Escape
  "$probe" quiet 300 5000 || true
  # A few countries with their click, then rest: the last sound plays out, the device closes.
  "$probe" hover "$wid" 6 150 290 240 240 >/dev/null
  sleep 3
  s0=$(switches "$pid") c0=$(cpu_ticks "$pid")
  sleep 5
  s1=$(switches "$pid") c1=$(cpu_ticks "$pid")
  echo "tarnwick-closed $(kib "$pid" Anonymous) $(kib "$pid" Pss) $(threads "$pid") $(((s1 - s0))) $((c1 - c0))" >>"$log"
  kill_kept "$pid"
  sleep 1
  launch bare "$bare"
  s0=$(switches "$pid") c0=$(cpu_ticks "$pid")
  sleep 5
  s1=$(switches "$pid") c1=$(cpu_ticks "$pid")
  echo "bare $(kib "$pid" Anonymous) $(kib "$pid" Pss) $(threads "$pid") $(((s1 - s0))) $((c1 - c0))" >>"$log"
  kill_kept "$pid"
  if [ -n "$kgeo" ]; then
    sleep 1
    launch kgeography kgeography
    sleep 2
    s0=$(switches "$pid") c0=$(cpu_ticks "$pid")
    sleep 5
    s1=$(switches "$pid") c1=$(cpu_ticks "$pid")
    echo "kgeography $(kib "$pid" Anonymous) $(kib "$pid" Pss) $(threads "$pid") $(((s1 - s0))) $((c1 - c0))" >>"$log"
    kill_kept "$pid"
  fi
done
echo "tarnwick, About box showing: anonymous $(column "$log" 2 tarnwick-about | stats %.0f)  PSS $(column "$log" 3 tarnwick-about | stats %.0f)"
for who in tarnwick-closed bare ${kgeo:+kgeography}; do
  printf '%-16s anonymous %s  PSS %s  threads %s  wake-ups/s %s  CPU %% of a core %s\n' "$who" \
    "$(column "$log" 2 "$who" | stats %.0f)" "$(column "$log" 3 "$who" | stats %.0f)" \
    "$(column "$log" 4 "$who" | stats %.0f)" \
    "$(column "$log" 5 "$who" | awk '{print $1 / 5}' | stats %.1f)" \
    "$(column "$log" 6 "$who" | awk -v hz="$tick" '{print $1 / hz / 5 * 100}' | stats %.2f)"
done
stop_xvfb
fi
