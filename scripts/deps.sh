#!/usr/bin/env bash
# Installs the Debian packages a step needs, when they are missing, and notes them and those
# installed for them in /var/lib/tarnwick-scripts/installed; with --list, only prints the
# packages of the groups, one a line; with --remove, removes every package noted there (asking
# first, unless -y), leaving those the machine had before.
# Usage: scripts/deps.sh [--list] GROUP...
#        scripts/deps.sh --remove [-y]
#   build    building the program (scripts/run)
#   test     building and running the tests and benchmarks (scripts/test)
#   fuzz     the libFuzzer targets with clang (scripts/fuzz)
#   data     the generators' checks against the committed data (.ci/run)
#   package  the Debian package and the desktop files' checks (.ci/run)
#   format   the check that the C++ files are formatted (scripts/check-format)
#   po       the catalogues' checks: template, msgfmt, statistics (scripts/check-po)
#   web      the browser build (scripts/build-web)
#   browser  its test in a real browser (tests/web/browser_test.py)
#   windows  the Windows build cross-compiled with mingw-w64 (scripts/build-windows); the
#            resource embedder is built for this machine, with its own compiler
#   windows-test  its tests under Wine (scripts/build-windows --test)
#   bench    the desktop benchmarks' X probe and server (bench/desktop.sh)
#   fresh    making fresh Debian roots to try the README's commands in (scripts/fresh-check)
set -euo pipefail
. "$(dirname "$0")/as-root.sh"
noted=/var/lib/tarnwick-scripts/installed
if [ "${1:-}" = "--remove" ]; then
  yes=()
  [ "${2:-}" = "-y" ] && yes=(-y)
  installed=()
  if [ -f "$noted" ]; then
    while read -r p; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && installed+=("$p")
    done <"$noted"
  fi
  if [ ${#installed[@]} -gt 0 ]; then
    apt_get purge "${yes[@]}" "${installed[@]}"
  fi
  as_root rm -rf "$(dirname "$noted")"
  echo "The ${#installed[@]} packages the scripts installed are gone."
  exit 0
fi
list=
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi

build=(build-essential cmake pkg-config libfreetype-dev libsdl2-dev gettext)
test=(libgtest-dev libbenchmark-dev python3 xvfb xdotool x11-utils imagemagick python3-xlib)
fuzz=(clang libclang-rt-14-dev)
data=(make python3 python3-numpy python3-pil python3-freetype python3-shapely python3-pyproj
      fonts-liberation2 gettext iso-codes)
format=(clang-format)
po=(gettext python3 git)
web=(build-essential cmake dpkg-dev python3 emscripten binaryen googletest gettext)
browser=(python3 chromium python3-websocket python3-pil)
windows=(build-essential cmake pkg-config python3 dpkg-dev gettext g++-mingw-w64-x86-64-posix zip)
windows_test=(googletest wine wine64 xvfb xdotool x11-utils imagemagick)
bench=(libx11-dev libxtst-dev libxdamage-dev xvfb xdotool)
package=(debhelper libgtest-dev python3 lintian desktop-file-utils appstream man-db)
fresh=(debootstrap debian-archive-keyring python3)

wanted=()
for group in "${@:-build}"; do
  case "$group" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${build[@]}" "${test[@]}") ;;
    fuzz) wanted+=("${build[@]}" "${fuzz[@]}") ;;
    # npm from any source will do (some machines have Node.js with its npm already).
    data) wanted+=("${data[@]}"); command -v npm >/dev/null || wanted+=(nodejs npm) ;;
    package) wanted+=("${build[@]}" "${package[@]}") ;;
    format) wanted+=("${format[@]}") ;;
    po) wanted+=("${po[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    browser) wanted+=("${browser[@]}") ;;
    windows) wanted+=("${windows[@]}") ;;
    windows-test) wanted+=("${windows[@]}" "${windows_test[@]}") ;;
    bench) wanted+=("${build[@]}" "${test[@]}" "${bench[@]}") ;;
    fresh) wanted+=("${fresh[@]}") ;;
    *) echo "usage: $0 [--list] build|test|fuzz|data|package|format|po|web|browser|windows|windows-test|bench|fresh...," \
         "or $0 --remove [-y]" >&2
       exit 2 ;;
  esac
done
if [ -n "$list" ]; then
  printf '%s\n' "${wanted[@]}" | sort -u
  exit 0
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

installed_now() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
if ! root_within_reach; then
  echo "$(basename "$0"): installing ${missing[*]} needs root: run this as root, or install sudo and allow yourself to use it" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
before=$(installed_now)
status=0
apt_get update -q && apt_get install -y -q --no-install-recommends "${missing[@]}" || status=$?
# What came in, noted also when the install stopped halfway.
as_root mkdir -p "$(dirname "$noted")"
comm -13 <(echo "$before") <(installed_now) | as_root tee -a "$noted" >/dev/null
exit "$status"
