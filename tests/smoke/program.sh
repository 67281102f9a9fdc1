#!/usr/bin/env bash
# The real program on the desktop: under Xvfb its window appears at the desktop's corner with
# the command bar's five buttons over the map, a click on "exit" ends it with status 0, and so
# does the desktop's close request.
# Usage: tests/smoke/program.sh path/to/tarnwick
# Exits 77 (skipped) when Xvfb or the tools that drive it are missing.
set -euo pipefail

prog=${1:?usage: program.sh path/to/tarnwick}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/desktop.sh"
require_desktop_tools
# Sound: with no sound server and no sound card the program stays quiet, with nothing on
# standard error and no PulseAudio folder made; on a machine with a card, SDL's dummy driver
# keeps the test silent instead.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PIPEWIRE_REMOTE SDL_AUDIODRIVER
quiet=1
if compgen -G '/dev/snd/pcmC*p' >/dev/null; then export SDL_AUDIODRIVER=dummy; quiet=; fi

fail() {
  echo "FAIL: $*"
  [ -f "$work/err" ] && { echo "--- program errors:"; cat "$work/err"; }
  exit 1
}

start_xvfb 1024x768
# The settings file goes to a folder of the test's own.
export XDG_CONFIG_HOME="$work/config"

pixel() {  # x y in screen coordinates -> RRGGBB
  convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# Starts the program and waits until its start-up is over (the About box, when it shows,
# is closed with Escape); sets wid and bar (the command bar's height).
start() {
  "$prog" >"$work/out" 2>"$work/err" &
  prog_pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Tarnwick$' | head -1) || fail "no window named 'Tarnwick' appeared"
  window_geometry "$wid"
  [ "$wx,$wy" = "0,0" ] || fail "the window is at ($wx, $wy), not the desktop's corner"
  [ "$ww" -eq 640 ] || fail "the window is $ww pixels wide, not 640"
  bar=$((wh - 440))
  [ "$bar" -gt 10 ] && [ "$bar" -lt 40 ] || fail "the window is $wh high: no room for a bar over a 640 x 440 map"
  sleep 1
  xdotool key --window "$wid" Escape
  sleep 0.5
}

start
import -window root "$work/shot.png"
# The buttons' black frames, left to right: start test 80, score 50, help 41, about 50, exit 37.
y=$((bar / 2))
x=$((640 - 258))
for width in 80 50 41 50 37; do
  [ "$(pixel "$x" "$y")" = "000000" ] || fail "no button edge at x $x (bar $bar high)"
  [ "$(pixel $((x + width - 1)) "$y")" = "000000" ] || fail "no button edge at x $((x + width - 1))"
  x=$((x + width))
done
# The map's black frame under the bar, and green land inside it.
[ "$(pixel 0 "$bar")" = "000000" ] || fail "no map frame under the bar"
[ "$(pixel 500 $((bar + 100)))" = "008000" ] || fail "no land where Russia lies"
echo "ok: the window with its five buttons over the map"

xdotool mousemove --window "$wid" 618 "$y" click 1
wait_exit "a click on exit"
echo "ok: exit ends the program with status 0"
if [ -n "$quiet" ]; then
  [ ! -s "$work/err" ] || fail "without sound the program wrote to standard error"
  for dir in "$HOME/.config/pulse" "$XDG_CONFIG_HOME/pulse"; do
    [ ! -e "$dir" ] || fail "without a sound server the program made $dir"
  done
  echo "ok: without sound nothing on standard error and no PulseAudio folder"
fi

start
/usr/bin/python3 "$here/close_window.py" "$wid"
wait_exit "the desktop's close request"
echo "ok: the desktop's close request ends the program with status 0"
stop_xvfb
echo "program smoke test passed"
