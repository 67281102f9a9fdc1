#!/usr/bin/env bash
# The Windows program under Wine on an X server of its own, driven as a user drives it: the
# About box it starts with, Escape, the About box again from its button, a country lit under
# the pointer, a click opening the details view, OK, exit with status 0. Each screen is
# compared pixel for pixel with the desktop's golden pictures (tests/golden/). Prints the time
# from the start to the first frame.
# Usage: tests/smoke/wine_program.sh path/to/tarnwick.exe
# WINEPREFIX names a prepared Wine prefix (without one a scratch prefix is made). Exits 77
# (skipped) when Wine, Xvfb or the tools that drive it are missing.
set -euo pipefail

prog=${1:?usage: wine_program.sh path/to/tarnwick.exe}
here=$(cd "$(dirname "$0")" && pwd)
golden=$(cd "$here/../golden" && pwd)
. "$here/desktop.sh"
require_desktop_tools
for tool in wine wineserver; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEPREFIX=${WINEPREFIX:-$work/wine}
# No sound device here: Wine's sound drivers are left out, and the program stays quiet.
WINEDLLOVERRIDES+=";winealsa.drv,winepulse.drv="
unset SDL_AUDIODRIVER SDL_VIDEODRIVER

fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && { echo "--- program errors:"; cat "$work/err"; }
  exit 1
}

# Wine's own processes belong to the X server they started on: this run has its own.
wineserver -k 2>/dev/null || true
start_xvfb 1024x768
wineboot -i >/dev/null 2>&1 || fail "the Wine prefix $WINEPREFIX could not be set up"
wineserver -w

now_ms() { date +%s%3N; }

# The program's screen (its client area, at the desktop's corner) as shot.png.
shoot() {
  import -window root -crop 640x466+0+0 +repage "$work/shot.png"
}

differing() {  # golden name [geometry]: the count of differing pixels
  local want=$golden/$1.png
  if [ -n "${2:-}" ]; then
    convert "$want" -crop "$2" +repage "$work/want.png"
    convert "$work/shot.png" -crop "$2" +repage "$work/got.png"
  else
    cp "$want" "$work/want.png"
    cp "$work/shot.png" "$work/got.png"
  fi
  compare -metric AE "$work/got.png" "$work/want.png" null: 2>&1 || true
}

# Waits up to 20 s for the screen (or a part of it) to be the golden picture; the last screen
# is kept in the working folder when it never is.
expect_screen() {  # golden name, what it shows, [geometry]
  local n=
  for _ in $(seq 100); do
    shoot
    n=$(differing "$1" "${3:-}")
    [ "$n" = 0 ] && { echo "ok: $2: the screen is $1${3:+ within $3}, 0 pixels differ"; return 0; }
    sleep 0.2
  done
  cp "$work/shot.png" "wine_$1_actual.png"
  fail "$2: $n pixels differ from $1 (the screen is in $PWD/wine_$1_actual.png)"
}

# The command bar's buttons, the map's countries and the details view's OK button, in the
# screen's coordinates: Austria and Andorra at the first span of their outlines.
about_button=(578 13)
exit_button=(618 13)
austria=(265 288)
andorra=(145 346)
ok_button=(41 411)
# The About box's own rectangle: at start-up the map behind it is not drawn yet.
about_box=500x425+70+20

started=$(now_ms)
wine "$prog" >"$work/out" 2>"$work/err" &
prog_pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Tarnwick$' | head -1) || fail "no window named 'Tarnwick' appeared"
shown=$(now_ms)
window_geometry "$wid"
[ "$wx,$wy" = "0,0" ] || fail "the window is at ($wx, $wy), not the desktop's corner"
[ "$ww x $wh" = "640 x 466" ] || fail "the window is $ww x $wh, not 640 x 466"
expect_screen screen_about "the About box at start-up" "$about_box"
echo "start-up under Wine: the window after $((shown - started)) ms, the first frame (the About box) after $(($(now_ms) - started)) ms"

xdotool key --window "$wid" Escape
sleep 0.5
xdotool mousemove "${about_button[@]}" click 1
expect_screen screen_about "the About box from its button"
xdotool key --window "$wid" Escape
sleep 0.5

xdotool mousemove "${austria[@]}"
expect_screen screen_map_austria "Austria under the pointer"

xdotool mousemove "${andorra[@]}" click 1
expect_screen screen_details_andorra "a click on Andorra"

xdotool mousemove "${ok_button[@]}" click 1
sleep 0.5
xdotool mousemove "${austria[@]}"
expect_screen screen_map_austria "OK: the map again, Austria under the pointer"

xdotool mousemove "${exit_button[@]}" click 1
wait_exit "a click on exit"
echo "ok: exit ends the program with status 0"
[ ! -s "$work/err" ] || fail "the program wrote to standard error"
wineserver -k 2>/dev/null || true
stop_xvfb
echo "Windows program under Wine: passed"
