#!/usr/bin/env bash
# Installs the Debian packages a step needs, when they are missing.
# Usage: scripts/deps.sh GROUP...
#   build    building the program (scripts/run)
#   test     building and running the tests and benchmarks (scripts/test)
#   fuzz     the libFuzzer targets with clang (scripts/fuzz)
#   data     the generators' checks against the committed data (.ci/run)
#   package  the Debian package and the desktop files' checks (.ci/run)
#   format   the check that the C++ files are formatted (scripts/check-format)
#   po       the catalogues' checks: template, msgfmt, statistics (scripts/check-po)
#   web      the browser build (scripts/build-web)
#   browser  its test in a real browser (tests/web/browser_test.py)
#   windows  the Windows build cross-compiled with mingw-w64 and its tests under Wine
#            (scripts/build-windows)
#   bench    the desktop benchmarks' X probe and server (bench/desktop.sh)
set -euo pipefail

build=(build-essential cmake pkg-config libfreetype-dev libsdl2-dev gettext)
test=(libgtest-dev libbenchmark-dev python3 xvfb xdotool x11-utils imagemagick python3-xlib)
fuzz=(clang libclang-rt-14-dev)
data=(make python3 python3-numpy python3-pil python3-freetype python3-shapely python3-pyproj
      fonts-liberation2 gettext iso-codes)
format=(clang-format)
po=(gettext python3 git)
web=(build-essential cmake dpkg-dev python3 emscripten binaryen googletest gettext)
browser=(python3 chromium python3-websocket python3-pil)
windows=(g++-mingw-w64-x86-64-posix dpkg-dev zip wine wine64 xvfb xdotool x11-utils imagemagick)
bench=(libx11-dev libxtst-dev libxdamage-dev xvfb xdotool)
package=(debhelper libgtest-dev python3 lintian desktop-file-utils appstream man-db)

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
    windows) wanted+=(cmake pkg-config python3 googletest gettext "${windows[@]}") ;;
    bench) wanted+=("${build[@]}" "${test[@]}" "${bench[@]}") ;;
    *) echo "usage: $0 build|test|fuzz|data|package|format|po|web|browser|windows|bench..." >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
