#!/usr/bin/env bash
# Installs the Debian packages a step needs, when they are missing.
# Usage: scripts/deps.sh build|test|data|format
set -euo pipefail

build=(build-essential cmake pkg-config libfreetype-dev fonts-liberation2 libsdl2-dev
       libgtest-dev libbenchmark-dev)
test=("${build[@]}" clang libclang-rt-14-dev xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib
      python3-numpy python3-pil python3-freetype python3-shapely python3-pyproj make)
format=(clang-format)
data=(python3 python3-shapely python3-pyproj python3-numpy python3-pil python3-freetype nodejs npm
      fonts-liberation2)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  data) wanted=("${data[@]}") ;;
  format) wanted=("${format[@]}") ;;
  *) echo "usage: $0 build|test|data|format" >&2; exit 2 ;;
esac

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
