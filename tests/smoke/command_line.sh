#!/usr/bin/env bash
# The built program's command line, without a display: --help and --version answer on
# standard output with status 0, a wrong option is named on standard error with status 2.
# Usage: tests/smoke/command_line.sh path/to/tarnwick VERSION
# TARNWICK_EMULATOR, when set, is the command that runs the program (Wine for a Windows build).
set -euo pipefail

prog=${1:?usage: command_line.sh path/to/tarnwick VERSION}
version=${2:?usage: command_line.sh path/to/tarnwick VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  echo "--- standard output:"; cat "$work/out"
  echo "--- standard error:"; cat "$work/err"
  exit 1
}

run() {  # expected status, then the arguments
  local want=$1 rc=0
  shift
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${TARNWICK_EMULATOR:-} "$prog" "$@" >"$work/out" 2>"$work/err" || rc=$?
  # A Windows program's text output ends its lines with CR LF.
  sed -i 's/\r$//' "$work/out" "$work/err"
  [ "$rc" -eq "$want" ] || fail "tarnwick $* exited with $rc, not $want"
}

run 0 --version
[ "$(cat "$work/out")" = "tarnwick $version" ] || fail "--version does not say 'tarnwick $version'"
[ ! -s "$work/err" ] || fail "--version wrote to standard error"

run 0 --help
head -1 "$work/out" | grep -qx 'Usage: tarnwick \[OPTION\]' || fail "--help does not start with the usage"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"

run 2 --bogus
[ ! -s "$work/out" ] || fail "a wrong option wrote to standard output"
grep -q "unknown option '--bogus'" "$work/err" || fail "the message does not name the option"
echo "command line: --version, --help and a wrong option answer without a display"
