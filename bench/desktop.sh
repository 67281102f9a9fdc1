#!/usr/bin/env bash
# The program on the desktop (Xvfb), side by side with the bare SDL window it ships
# (bench/bare_window.cpp: the same window size and present path, nothing else), in
# alternating runs, as the X server sees them (bench/xprobe.c: XDamage and XTest):
#   start   exec -> window mapped -> first pixels, and the program's About box on screen;
#           with sound through SDL's dummy driver and with ALSA where it has no card
#   hover   a pointer move onto a new country -> the screen changed (first and last change),
#           at scale 1 and 3
#   memory  anonymous memory while the About box shows, PSS once it has closed (each program
#           alone on the server), and "alone": PSS as if no other program shared a library
#           but the C and C++ runtimes
#   rest    threads, wake-ups and CPU once the last sound has played (SDL's dummy driver)
# Every figure is min / median / max over the runs; ratios are the program's over the bare
# window's, run by run. With --baseline, another build of the program (an older one, say) is
# measured beside it as "baseline"; with --language, the program again speaking that language
# (German's texts are long; the catalogue of a language is decoded at start-up), as "language";
# with --kgeography, KGeography, installed through apt-get
# when it is missing.
# Usage: bench/desktop.sh [--runs N] [--hovers N] [--baseline PROGRAM] [--language CODE]
#                         [--kgeography]
#                         [--only start|hover|memory] [build folder, default build-bench]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=30
hovers=200
baseline=
language=
kgeo=
only=
dir=build-bench
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --hovers) hovers=$2; shift 2 ;;
    --baseline) baseline=$(realpath "$2"); shift 2 ;;
    --language) language=$2; shift 2 ;;
    --kgeography) kgeo=1; shift ;;
    --only) only=$2; shift 2 ;;
    *) dir=$1; shift ;;
  esac
done

scripts/deps.sh bench
cmake --preset bench -B "$dir" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target tarnwick tw_bare_window tw_xprobe >/dev/null
prog=$dir/app/tarnwick
bare=$dir/bench/tw_bare_window
probe=$dir/bench/tw_xprobe
if [ -n "$kgeo" ] && ! command -v kgeography >/dev/null; then
  . scripts/as-root.sh
  apt_get update -q >/dev/null
  apt_get install -y -q --no-install-recommends kgeography >/dev/null
fi
# The copies of the program measured: ours, the baseline and ours in another language when
# asked for.
programs=(tarnwick ${baseline:+baseline} ${language:+language})
is_program() { [ "$1" = tarnwick ] || [ "$1" = baseline ] || [ "$1" = language ]; }
command_of() {  # who, scale
  case "$1" in
    bare) echo "$bare ${2:-1}" ;;
    tarnwick) echo "$prog" ;;
    baseline) echo "$baseline" ;;
    language) echo "$prog --language=$language" ;;
    kgeography) echo kgeography ;;
  esac
}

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
ratio_of_medians() {  # file, program a, program b, field
  awk -v a="$(column "$1" "$4" "$2" | median)" -v b="$(column "$1" "$4" "$3" | median)" \
    'BEGIN {printf "%.2f", a / b}'
}

kill_kept() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}
# Starts a program and keeps it; once its start-up is over, sets pid and wid.
launch() {  # who, scale
  local out
  # shellcheck disable=SC2046
  out=$("$probe" start --keep -- $(command_of "$1" "${2:-1}") 2>/dev/null)
  pid=$(word_after "$out" pid)
  wid=$(word_after "$out" window)
  "$probe" quiet 400 15000 || true
}
# The program's start-up ends with its About box: closed with Escape.
close_about() {
  "$probe" key "$wid" Escape
  "$probe" quiet 300 5000 || true
}

section() { [ -z "$only" ] || [ "$only" = "$1" ]; }

if section start; then
  echo "== start (Xvfb 1024x768, $runs alternating runs each; ms from exec)"
  start_xvfb 1024x768
  for audio in dummy alsa; do
    log=$work/start-$audio
    : >"$log"
    for ((r = 0; r < runs; ++r)); do
      # Every other run in the other order.
      order=(bare "${programs[@]}")
      [ $((r % 2)) -eq 1 ] && order=("${programs[@]}" bare)
      [ -n "$kgeo" ] && [ "$audio" = dummy ] && order+=(kgeography)
      for who in "${order[@]}"; do
        # The server is still busy with the last client for a while after it went.
        sleep 1
        splash=()
        is_program "$who" && splash=(--splash 500 425)
        # shellcheck disable=SC2046
        out=$(SDL_AUDIODRIVER=$audio "$probe" start "${splash[@]}" -- $(command_of "$who") 2>/dev/null)
        echo "$who $(word_after "$out" mapped) $(word_after "$out" first) $(word_after "$out" splash)" >>"$log"
      done
    done
    echo "-- sound: SDL_AUDIODRIVER=$audio"
    for who in bare "${programs[@]}" ${kgeo:+kgeography}; do
      [ -n "$(column "$log" 3 "$who")" ] || continue
      printf '%-11s mapped %s  first pixels %s' "$who" "$(column "$log" 2 "$who" | stats %.1f)" \
        "$(column "$log" 3 "$who" | stats %.1f)"
      is_program "$who" &&
        printf '  About box %s' "$(column "$log" 4 "$who" | stats %.1f)"
      awk -v a="$(column "$log" 3 "$who" | sort -g | tail -1)" -v m="$(column "$log" 3 "$who" | median)" \
        'BEGIN {printf "  slowest/median %.2f\n", a / m}'
    done
    for who in "${programs[@]}"; do
      echo "first pixels, $who/bare run by run: $(ratios "$log" "$who" bare 3 | stats)"
    done
    [ -n "$kgeo" ] && [ "$audio" = dummy ] &&
      echo "first pixels, tarnwick/kgeography run by run: $(ratios "$log" tarnwick kgeography 3 | stats)"
  done
  stop_xvfb
fi

if section hover; then
  echo
  echo "== hover: a pointer move onto a new country (France <-> Germany; the bare window: block <-> block)"
  for size in 1024x768:1 2048x1536:3; do
    start_xvfb "${size%:*}"
    scale=${size#*:}
    log=$work/hover-$scale
    : >"$log"
    for who in "${programs[@]}" bare; do
      sleep 1
      SDL_AUDIODRIVER=dummy launch "$who" "$scale"
      if [ "$who" = bare ]; then
        points=(100 300 200 240)
      else
        close_about
        points=(150 290 240 240)
      fi
      "$probe" hover "$wid" "$hovers" $((points[0] * scale)) $((points[1] * scale)) \
        $((points[2] * scale)) $((points[3] * scale)) | sed "s/^move/$who/" >>"$log"
      kill_kept "$pid"
    done
    echo "-- scale $scale (Xvfb ${size%:*}), $hovers moves each; ms from the input"
    for who in bare "${programs[@]}"; do
      printf '%-9s first change %s  last change %s  p95 %s  pixels changed (median) %s\n' "$who" \
        "$(column "$log" 2 "$who" | stats %.3f)" "$(column "$log" 3 "$who" | stats %.3f)" \
        "$(column "$log" 3 "$who" | sort -g | awk '{a[NR] = $1} END {printf "%.3f", a[int(NR * 0.95)]}')" \
        "$(column "$log" 4 "$who" | median)"
    done
    for who in "${programs[@]}"; do
      echo "$who/bare, medians: first $(ratio_of_medians "$log" "$who" bare 2) last $(ratio_of_medians "$log" "$who" bare 3)"
    done
    stop_xvfb
  done
fi

kib() { awk -v k="$2" '$1 == k ":" {print $2}' "/proc/$1/smaps_rollup"; }
alone() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6; whole = name ~ /^\// && name !~ /^\/SYSV/ &&
         name !~ /\/(libc|libm|libstdc\+\+|libgcc_s|ld-linux-x86-64)\.so/}
       /^Rss:/ {rss = $2} /^Pss:/ {total += whole ? rss : $2} END {print total}' "/proc/$1/smaps"
}
threads() { ls "/proc/$1/task" | wc -l; }
switches() {  # voluntary and involuntary context switches of all the threads of $1
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# One line of memory and rest for the kept program: anonymous, PSS, alone, threads, wake-ups
# over 5 s, CPU ticks over 5 s.
rest_line() {
  local s0 c0
  s0=$(switches "$pid") c0=$(cpu_ticks "$pid")
  sleep 5
  echo "$1 $(kib "$pid" Anonymous) $(kib "$pid" Pss) $(alone "$pid") $(threads "$pid") $(($(switches "$pid") - s0)) $(($(cpu_ticks "$pid") - c0))"
}

if section memory; then
  echo
  echo "== memory and rest (Xvfb 1024x768, each program alone; KiB unless said; SDL_AUDIODRIVER=dummy)"
  start_xvfb 1024x768
  log=$work/memory
  : >"$log"
  tick=$(getconf CLK_TCK)
  for ((r = 0; r < 3; ++r)); do
    for who in "${programs[@]}" bare ${kgeo:+kgeography}; do
      sleep 1
      SDL_AUDIODRIVER=dummy launch "$who"
      if is_program "$who"; then
        echo "$who-about $(kib "$pid" Anonymous) $(kib "$pid" Pss) $(alone "$pid")" >>"$log"
        close_about
        # A few countries with their click, then rest: the last sound plays out and the
        # device closes.
        "$probe" hover "$wid" 6 150 290 240 240 >/dev/null
        sleep 3
      fi
      rest_line "$who" >>"$log"
      kill_kept "$pid"
    done
  done
  for who in "${programs[@]}"; do
    echo "$who, About box showing: anonymous $(column "$log" 2 "$who-about" | stats %.0f)  PSS $(column "$log" 3 "$who-about" | stats %.0f)  alone $(column "$log" 4 "$who-about" | stats %.0f)"
  done
  echo "after the About box (the program at rest); the others at rest:"
  for who in "${programs[@]}" bare ${kgeo:+kgeography}; do
    printf '%-11s anonymous %s  PSS %s  alone %s  threads %s  wake-ups/s %s  CPU %% of a core %s\n' "$who" \
      "$(column "$log" 2 "$who" | stats %.0f)" "$(column "$log" 3 "$who" | stats %.0f)" \
      "$(column "$log" 4 "$who" | stats %.0f)" "$(column "$log" 5 "$who" | stats %.0f)" \
      "$(column "$log" 6 "$who" | awk '{print $1 / 5}' | stats %.1f)" \
      "$(column "$log" 7 "$who" | awk -v hz="$tick" '{print $1 / hz / 5 * 100}' | stats %.2f)"
  done
  stop_xvfb
fi
