# Shared by the scripts that run a program on an X server of their own (sourced, not run).
# Gives a scratch folder `work`, `start_xvfb SIZE` (sets DISPLAY), `stop_xvfb`,
# `window_geometry WID` (sets wx, wy, ww, wh), `wait_exit WHAT` (the program in prog_pid ends
# with status 0 within 10 s, or the caller's `fail` says so) and a cleanup on exit that ends the X server
# and the program whose pid is in `prog_pid`.

# The tools the smoke tests drive the desktop with; without them the test is skipped (77).
require_desktop_tools() {
  local tool
  for tool in Xvfb xdotool xwininfo import convert /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  /usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "skipped: python3-xlib is not installed"; exit 77; }
}

# In a sanitizer build, what the desktop's libraries keep at exit is not reported.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d)
xvfb_pid=
prog_pid=
desktop_cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap desktop_cleanup EXIT

start_xvfb() {  # SIZE, e.g. 1024x768
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
}

stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

window_geometry() {  # WID
  local geometry
  geometry=$(xwininfo -id "$1")
  wx=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$geometry")
  wy=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$geometry")
  ww=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$geometry")
  wh=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$geometry")
}

wait_exit() {  # what made it end
  local status=
  for _ in $(seq 100); do
    kill -0 "$prog_pid" 2>/dev/null || { wait "$prog_pid" && status=0 || status=$?; break; }
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end after $1"
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
  prog_pid=
}
