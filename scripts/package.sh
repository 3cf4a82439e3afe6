#!/bin/bash
# Builds the Debian package quillory_<version>_<arch>.deb with CPack, in a
# build directory of its own (build-package/, or the one given) configured
# for /usr with Debian's compiler and hardening flags. Prints the package's path.
#   scripts/package.sh [BUILD_DIR]
# QUILLORY_CMAKE_ARGS adds configure arguments (a compiler cache, say).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { echo "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get "$1")"; }
# The package's own settings come last, so that they win over the caller's.
# Debian keeps games' programs in /usr/games; the game still finds its data
# beside its directory, in /usr/share/quillory.
cmake -S . -B "$BUILD_DIR" ${QUILLORY_CMAKE_ARGS:-} -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF -DQUILLORY_SANITIZE=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" >&2
rm -f "$BUILD_DIR"/quillory_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >&2)
ls "$BUILD_DIR"/quillory_*.deb
