#!/usr/bin/env bash
# The smoke test of the desktop build: the program under Xvfb, driven with xdotool, seen
# through a screenshot, closed through the desktop's close request.
# Usage: tests/smoke/run.sh path/to/tw_smoke
# Exits 77 (skipped) when Xvfb or the tools that drive it are missing.
set -euo pipefail

prog=${1:?usage: run.sh path/to/tw_smoke}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/desktop.sh"
require_desktop_tools

fail() {
  echo "FAIL: $*"
  if [ -f "$work/out" ]; then echo "--- program output:"; cat "$work/out"; fi
  if [ -f "$work/err" ]; then echo "--- program errors:"; cat "$work/err"; fi
  exit 1
}

# Waits up to 10 s for a whole line in the program's output.
expect_line() {
  for _ in $(seq 100); do
    grep -qxF "$1" "$work/out" && return 0
    sleep 0.1
  done
  fail "expected the line '$1'"
}

# The colour of a pixel of the screenshot as RRGGBB.
pixel() {
  convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

expect_pixel() {  # x y RRGGBB what, x and y in the program's screen coordinates
  local x=$((wx + $1 * scale + scale / 2)) y=$((wy + $2 * scale + scale / 2)) got
  got=$(pixel "$x" "$y")
  [ "$got" = "$3" ] || fail "$4 at ($1, $2): expected $3, the screenshot has $got"
}

# Without a display: one clear line on standard error, nothing else, status 1.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prog" >"$work/out" 2>"$work/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "without a display the program exited with $rc, not 1"
[ ! -s "$work/out" ] || fail "without a display the program wrote to standard output"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display the program wrote other than one line"
grep -qi display "$work/err" || fail "the message does not say that the display is missing"
echo "ok: without a display: $(cat "$work/err")"

# One run on a desktop of the given size, where the screen shows at the expected factor.
run_on() {
  local size=$1 expected=$2
  start_xvfb "$size"

  : >"$work/out"
  "$prog" >"$work/out" 2>"$work/err" &
  prog_pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --name '^Tarnwick smoke$' | head -1) ||
    fail "no window named 'Tarnwick smoke' appeared"
  for _ in $(seq 100); do grep -q '^shown ' "$work/out" && break; sleep 0.1; done
  scale=$(sed -n 's/^shown .* scale \([0-9]*\)$/\1/p' "$work/out")
  [ "$scale" = "$expected" ] || fail "on $size the scale is '$scale', not $expected"

  window_geometry "$wid"
  [ "$ww x $wh" = "$((640 * scale)) x $((440 * scale))" ] ||
    fail "the window is $ww x $wh at scale $scale"
  [ "$wx,$wy" = "0,0" ] || fail "the window is at ($wx, $wy), not the desktop's corner"

  # Mouse: positions come back in window coordinates, down to the last pixel of the window.
  xdotool mousemove --window "$wid" $((150 * scale + scale - 1)) $((120 * scale))
  expect_line "move 150 120"
  xdotool click 1
  expect_line "ldown 150 120"
  expect_line "lup 150 120"
  xdotool mousemove --window "$wid" $((640 * scale - 1)) $((440 * scale - 1))
  expect_line "move 639 439"
  xdotool click 3
  expect_line "rdown 639 439"
  expect_line "rup 639 439"

  # Keys: letters upper case, the others by their codes.
  xdotool windowfocus --sync "$wid"
  xdotool key a Return Escape F1 Left 7
  for code in 65 13 27 264 256 55; do expect_line "keydown $code"; expect_line "keyup $code"; done
  xdotool key shift+Tab
  expect_line "keydown 9 shift"

  # The wheel: notches away from the user count up, towards the user down, where the pointer is.
  xdotool mousemove --window "$wid" $((200 * scale)) $((300 * scale))
  expect_line "move 200 300"
  xdotool click 4
  expect_line "wheel 1 200 300"
  xdotool click 5
  expect_line "wheel -1 200 300"

  # Cursors: the arrow over the window (not the desktop's own), the wait cursor on request.
  xdotool mousemove $((640 * scale + 50)) $((440 * scale + 50))
  sleep 0.2
  local desktop arrow wait
  desktop=$(/usr/bin/python3 "$here/cursor_image.py")
  xdotool mousemove --window "$wid" $((320 * scale)) $((220 * scale))
  expect_line "move 320 220"
  arrow=$(/usr/bin/python3 "$here/cursor_image.py")
  xdotool key w
  expect_line "keydown 87"
  sleep 0.2
  wait=$(/usr/bin/python3 "$here/cursor_image.py")
  xdotool key n
  expect_line "keydown 78"
  sleep 0.2
  [ "$arrow" != "$desktop" ] || fail "the window shows the desktop's cursor, not the arrow"
  [ "$wait" != "$arrow" ] || fail "the wait cursor looks like the arrow"
  [ "$(/usr/bin/python3 "$here/cursor_image.py")" = "$arrow" ] || fail "the arrow did not come back"

  # What was drawn reaches the desktop, scaled.
  import -window root "$work/shot.png"
  expect_pixel 150 120 FF0000 "the red block"
  expect_pixel 350 250 0000FF "the blue block"
  expect_pixel 639 439 008000 "the green corner"
  expect_pixel 10 10 C0C0C0 "the grey background"
  expect_pixel 99 120 C0C0C0 "the grey left of the red block"

  # Hidden and shown again, the window shows its screen again.
  xdotool windowunmap --sync "$wid"
  xdotool windowmap --sync "$wid"
  sleep 0.5
  import -window root "$work/shot.png"
  expect_pixel 150 120 FF0000 "the red block after the window was shown again"

  # The desktop's close request; the program ends with status 0.
  /usr/bin/python3 "$here/close_window.py" "$wid"
  expect_line "close"
  wait_exit "the close request"
  stop_xvfb
  echo "ok: on a $size desktop at scale $scale: mouse, wheel, keys, cursors, picture, exposure, close"
}

run_on 1024x768 1
run_on 1600x1200 2
echo "smoke test passed"
