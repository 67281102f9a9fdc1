#!/usr/bin/env bash
# The Windows program under Wine on an X server of its own, driven as a user drives it: the
# About box it starts with, Escape, the About box again from its button, a country lit under
# the pointer, a click opening the details view, OK, exit with status 0. Each screen is
# compared pixel for pixel with the desktop's golden pictures (tests/golden/). Prints the time
# from the start to the first frame.
# Usage: tests/smoke/wine_program.sh path/to/tarnwick.exe
# Then a test is started: the question dialog's OK writes the settings file, all seven keys
# with their line ends as on Linux, in %APPDATA%\Tarnwick\ of a user whose name has letters
# beyond ASCII and beyond Windows' narrow code page; the test is ended, the score closed.
# The program runs in a Wine prefix of its own, WINEPREFIX with "-desktop" added (kept for the
# next run), or a scratch one without WINEPREFIX: its Wine server belongs to this X server,
# not to the one the other suites share. Exits 77 (skipped) when Wine, Xvfb or the tools that
# drive it are missing.
set -euo pipefail

prog=${1:?usage: wine_program.sh path/to/tarnwick.exe}
here=$(cd "$(dirname "$0")" && pwd)
golden=$(cd "$here/../golden" && pwd)
. "$here/desktop.sh"
require_desktop_tools
for tool in wine wineserver; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
. "$here/wine.sh"
export WINEPREFIX=${WINEPREFIX:+$WINEPREFIX-desktop}
export WINEPREFIX=${WINEPREFIX:-$work/wine}
# No sound device here: Wine's sound drivers are left out, and the program stays quiet.
WINEDLLOVERRIDES+=";winealsa.drv,winepulse.drv="
unset SDL_AUDIODRIVER SDL_VIDEODRIVER
# Wine names the Windows user as the system's.
export USER="Zoë Łukasz" LOGNAME="Zoë Łukasz"
settings="$WINEPREFIX/drive_c/users/$USER/AppData/Roaming/Tarnwick/Tarnwick.ini"

fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && { echo "--- program errors:"; cat "$work/err"; }
  exit 1
}

# Wine's own processes belong to the X server they started on: a server left from an earlier
# run goes, and this one starts before the program does, so that the time to the first frame
# is the program's own.
wineserver -k 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true; desktop_cleanup' EXIT
start_xvfb 1024x768
wineboot -i >/dev/null 2>&1 || fail "the Wine prefix $WINEPREFIX could not be set up"
wineserver -w
wine_start_server

now_ms() { date +%s%3N; }

# The count of pixels of the screen (the program's client area, at the desktop's corner) that
# differ from the golden picture, within a part of it when given; what was seen is kept as
# shot.png.
differing() {  # golden name [geometry WxH+X+Y]
  local part=${2:-640x466+0+0}
  local want=$work/want-$1-$part.png
  [ -f "$want" ] || convert "$golden/$1.png" -crop "$part" +repage "$want"
  import -window root -crop "$part" +repage "$work/shot.png"
  compare -metric AE "$work/shot.png" "$want" null: 2>&1 || true
}

# Waits up to 20 s for the screen (or a part of it) to be the golden picture; the last screen
# is kept in the working folder when it never is.
expect_screen() {  # golden name, what it shows, [geometry]
  local n=
  for _ in $(seq 100); do
    n=$(differing "$1" "${3:-}")
    [ "$n" = 0 ] && { echo "ok: $2: the screen is $1${3:+ within $3}, 0 pixels differ"; return 0; }
    sleep 0.1
  done
  cp "$work/shot.png" "wine_$1_actual.png"
  fail "$2: $n pixels differ from $1 (the screen is in $PWD/wine_$1_actual.png)"
}

# The command bar's buttons, the map's countries and the details view's OK button, in the
# screen's coordinates: the browser test's points, which tests/app/web_places_test.cpp checks
# against the program.
place() {  # name
  local xy
  xy=$(sed -n "s/^$1: //p" "$here/../web/places.txt")
  [ -n "$xy" ] || fail "tests/web/places.txt has no $1"
  echo "$xy"
}
read -ra start_button <<<"$(place 'button start test')"
read -ra about_button <<<"$(place 'button about')"
read -ra exit_button <<<"$(place 'button exit')"
read -ra austria <<<"$(place 'country Austria')"
read -ra andorra <<<"$(place 'country Andorra')"
read -ra ok_button <<<"$(place 'details OK')"
# The About box's own rectangle: at start-up the map behind it is not drawn yet.
read -r left top right bottom <<<"$(place 'box About')"
about_box=$((right - left))x$((bottom - top))+$left+$top

started=$(now_ms)
wine "$prog" >"$work/out" 2>"$work/err" &
prog_pid=$!
wid=
for _ in $(seq 1200); do
  wid=$(xdotool search --name '^Tarnwick$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || fail "no window named 'Tarnwick' appeared"
shown=$(now_ms)
# The first frame: the command bar's grey where the window was black.
for _ in $(seq 400); do
  [ "$(import -window root -crop 1x1+5+5 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#C0C0C0" ] && break
  sleep 0.05
done
drawn=$(now_ms)
window_geometry "$wid"
[ "$wx,$wy" = "0,0" ] || fail "the window is at ($wx, $wy), not the desktop's corner"
[ "$ww x $wh" = "640 x 466" ] || fail "the window is $ww x $wh, not 640 x 466"
expect_screen screen_about "the About box at start-up" "$about_box"
echo "start-up under Wine: the window after $((shown - started)) ms, the first frame after" \
  "$((drawn - started)) ms, the About box whole after $(($(now_ms) - started)) ms"

xdotool key Escape
sleep 0.5
xdotool mousemove "${about_button[@]}" click 1
expect_screen screen_about "the About box from its button"
xdotool key Escape
sleep 0.5

xdotool mousemove "${austria[@]}"
expect_screen screen_map_austria "Austria under the pointer"

xdotool mousemove "${andorra[@]}" click 1
expect_screen screen_details_andorra "a click on Andorra"

xdotool mousemove "${ok_button[@]}" click 1
sleep 0.5
xdotool mousemove "${austria[@]}"
expect_screen screen_map_austria "OK: the map again, Austria under the pointer"

rm -f "$settings"
xdotool mousemove "${start_button[@]}" click 1
sleep 1
xdotool key Return
want=$'[SessionInfo]\nIncludeCountries=1\nIncludeWaterAreas=1\nIncludeCapitals=1\nIncludeLargestCity=1\nIncludeMonitaryUnit=1\nIncludeLanguage=1\nTotalQuestionsRequested=25\n'
# OK writes the seven keys in one replacement; the file is awaited until it appears whole.
for _ in $(seq 100); do
  [ "$(cat "$settings" 2>/dev/null; echo .)" = "$want." ] && break
  sleep 0.1
done
[ -f "$settings" ] || fail "OK in the question dialog wrote no $settings"
[ "$(cat "$settings"; echo .)" = "$want." ] || fail "the settings file holds: $(od -c "$settings")"
echo "ok: the question dialog's OK wrote its seven keys, LF-ended, to %APPDATA%\\Tarnwick\\Tarnwick.ini of $USER"
xdotool mousemove "${start_button[@]}" click 1  # "end test"
sleep 1
xdotool key Return  # the score's OK
sleep 1

xdotool mousemove "${exit_button[@]}" click 1
wait_exit "a click on exit"
echo "ok: exit ends the program with status 0"
[ ! -s "$work/err" ] || fail "the program wrote to standard error"
stop_xvfb
echo "Windows program under Wine: passed"
