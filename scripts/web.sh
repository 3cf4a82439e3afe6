#!/bin/bash
# Quillory in a browser: builds build-web/site/ (index.html, quillory.js,
# quillory.wasm, page.js, data/ with the data set) with Debian's Emscripten, from this tree.
#
#   scripts/web.sh                 build the site
#   scripts/web.sh --serve [PORT]  build it, then serve it on 127.0.0.1
#   scripts/web.sh --verify FILE   what `quillory --replay FILE --verify`
#                                  prints, from the browser build under node
#
# The libraries (SDL2, libxmp, libjpeg-turbo, freetype, SDL2_ttf) are built
# once from their Debian source packages into build-web/deps/; the data set
# is the desktop build's (build/data). Nothing is downloaded but Debian's
# packages.
set -euo pipefail
CALLER=$PWD
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB=$ROOT/build-web
DEPS=$WEB/deps
SITE=$WEB/site

# Emscripten's optimiser needs Debian's acorn; its output runs under node
# without node's own fetch (it would try to fetch the wasm file as a URL).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
NODE_RUN=(node --no-experimental-fetch)

say() { echo "web: $*" >&2; }

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    say "needs these Debian packages; please run:"
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# apt-get source needs a deb-src line for the archive the packages come from.
ensure_deb_src() {
  if apt-get source --print-uris -qq libxmp >/dev/null 2>&1; then return 0; fi
  if [ "$(id -u)" != 0 ]; then
    say "apt-get source needs a deb-src entry for Debian's archive (add it as root)"
    return 1
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' "$list" > /etc/apt/sources.list.d/quillory-deb-src.sources
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/quillory-deb-src.list
  fi
  say "added a deb-src entry; updating the package lists"
  apt-get update -qq
}

cross_cmake() {
  # emcmake's own emulator flag is one node 20 refuses, which CMake's
  # try-runs would take for an answer.
  emcmake cmake "$@" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" -DCMAKE_INSTALL_PREFIX="$DEPS"
}

# One library from its Debian source package, unless this version is built.
build_library() {
  local package=$1 kind=$2; shift 2
  local version stamp source
  version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)
  stamp=$DEPS/built/$package
  # Built again when the version, the settings or the preparation change.
  local prepare=prepare_${package//-/_}
  local built="$version $* $(declare -f "$prepare" 2>/dev/null | md5sum | cut -c1-8)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$built" ]; then return 0; fi
  say "building $package $version"
  mkdir -p "$WEB/src" "$DEPS/built"
  rm -rf "$WEB/src/$package" && mkdir -p "$WEB/src/$package"
  (cd "$WEB/src/$package" && apt-get source -qq "$package=$version" >/dev/null 2>&1 ||
     apt-get source -qq "$package=$version")
  source=$(find "$WEB/src/$package" -mindepth 1 -maxdepth 1 -type d | head -1)
  if declare -F "$prepare" >/dev/null; then "$prepare" "$source"; fi
  local log=$WEB/src/$package.log
  if [ "$kind" = cmake ]; then
    { cross_cmake -S "$source" -B "$source/build-web" "$@" &&
      cmake --build "$source/build-web" -j"$(nproc)" &&
      cmake --install "$source/build-web"; } >"$log" 2>&1 || { tail -30 "$log" >&2; return 1; }
  else
    { cd "$source" &&
      emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$DEPS" "$@" &&
      emmake make -j"$(nproc)" && emmake make install; } >"$log" 2>&1 || { tail -30 "$log" >&2; return 1; }
    cd "$ROOT"
  fi
  echo "$built" > "$stamp"
}

# Only what the game uses: FreeType's TrueType driver, and libxmp's loaders
# of the formats players use (the game's own modules are ProTracker's).
prepare_freetype() {
  cp "$ROOT/web/freetype-modules.h" "$1/include/freetype/config/ftmodule.h"
}
prepare_libxmp() {
  python3 - "$1/src/format.c" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
kept = "\n".join("\t&libxmp_loader_%s," % name for name in ("mod", "xm", "s3m", "it"))
text, count = re.subn(r"(format_loaders\[NUM_FORMATS \+ 2\] = \{\n).*?(\tNULL)", r"\g<1>" + kept + r"\n\g<2>", text, flags=re.S)
if count != 1:
    sys.exit("format.c: the list of loaders was not found")
open(path, "w").write(text)
PY
}

build_libraries() {
  ensure_deb_src
  local modules; modules=$(md5sum "$ROOT/web/freetype-modules.h" | cut -c1-8)
  build_library libjpeg-turbo cmake -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  build_library freetype cmake -DQUILLORY_MODULES="$modules" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # The game's and players' modules are plain files: no depackers.
  build_library libxmp configure --disable-shared --enable-static --disable-prowizard --disable-depackers
  # The game draws in software: no OpenGL renderer.
  build_library libsdl2 cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
  build_library libsdl2-ttf cmake -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$DEPS/lib/cmake/SDL2"
}

# The data set comes from the desktop build's tool.
desktop_data() {
  if [ ! -f build/CMakeCache.txt ]; then scripts/setup.sh; fi
  cmake --build build --target data_set onearc -j"$(nproc)" >/dev/null
}

build_site() {
  need_packages emscripten node-acorn dpkg-dev cmake brotli fonttools
  build_libraries
  desktop_data
  cross_cmake -S . -B "$WEB/game" -DQUILLORY_WEB_DEPS="$DEPS" -DQUILLORY_WEB_DATA="$ROOT/build/data" -DQUILLORY_WEB_ICONS="$ROOT/build/icons" \
    -DQUILLORY_WEB_ONEARC="$ROOT/build/onearc" \
    -DQUILLORY_SITE_DIR="$SITE" -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF -DSDL2_DIR="$DEPS/lib/cmake/SDL2" \
    >"$WEB/game-configure.log" 2>&1 || { tail -30 "$WEB/game-configure.log" >&2; exit 1; }
  cmake --build "$WEB/game" -j"$(nproc)"
  # Beside each file, its compressed forms, for servers that send them as
  # they are; and one zip of the site as game portals take it (index.html at
  # its root), without those.
  local files=()
  while IFS= read -r file; do files+=("${file#$SITE/}"); done < <(
    find "$SITE" -type f ! -name '*.gz' ! -name '*.br' | sort)
  for file in "${files[@]}"; do
    [[ $file == *.png ]] && continue
    [ "$SITE/$file.gz" -nt "$SITE/$file" ] || gzip -9 -n -k -f "$SITE/$file"
    [ "$SITE/$file.br" -nt "$SITE/$file" ] || brotli -q 11 -k -f "$SITE/$file"
  done
  rm -f "$WEB/quillory-web.zip"
  (cd "$SITE" && cmake -E tar cf "$WEB/quillory-web.zip" --format=zip -- "${files[@]}")
  say "site in $SITE, and as one zip in $WEB/quillory-web.zip"
}

case "${1:-}" in
  "")
    build_site ;;
  --serve)
    build_site
    port=${2:-8640}
    exec node "$ROOT/web/serve.js" "$SITE" "$port" ;;
  --verify)
    [ $# -eq 2 ] || { echo "usage: scripts/web.sh --verify FILE" >&2; exit 2; }
    [ -f "$SITE/quillory.js" ] || build_site >&2
    cd "$CALLER"   # the journal's path is the caller's, as for quillory itself
    exec "${NODE_RUN[@]}" "$ROOT/web/node-run.js" "$SITE/quillory.js" --replay "$2" --verify ;;
  *)
    echo "usage: scripts/web.sh [--serve [PORT] | --verify FILE]" >&2
    exit 2 ;;
esac
