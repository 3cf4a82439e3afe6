#!/bin/bash
# Installs what Quillory needs on Debian 12 (when run as root; otherwise
# prints the command), then configures and builds it in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core
          fontconfig libxmp-dev libjpeg62-turbo-dev libfreetype-dev libpng-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils openbox imagemagick sox xmp
          clang libclang-rt-14-dev llvm
          dpkg-dev file lintian appstream desktop-file-utils man-db)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Quillory needs these Debian packages. Please run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

BUILD_DIR=${QUILLORY_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUILLORY_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
