#!/bin/bash
cd "$(dirname "$0")/.."
# refuse WHY FOUND OK: fails with WHY and the offenders when FOUND is not
# empty, else says OK.
refuse() {
  if [ -n "$2" ]; then
    echo "$1" >&2
    echo "$2" >&2
    exit 1
  fi
  echo "include check: $3"
}
# SDL and libxmp belong to the platform layer: fail if anything else includes them.
refuse "SDL or libxmp included outside src/platform/:" \
  "$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|xmp\.h)' \
       src tests tools bench 2>/dev/null | grep -vE '^(src/platform/|tests/platform/)')" \
  "SDL and libxmp stay inside the platform layer"
# What differs in the browser lives in the platform layer and the build.
refuse "Browser-only code outside src/platform/:" \
  "$(grep -rlE '__EMSCRIPTEN__|#[[:space:]]*include[[:space:]]*<emscripten' src | grep -v '^src/platform/')" \
  "the browser's differences stay in the platform layer"
# The game reads the player only through the value each frame takes
# (game/game_keeping.h, answered by records/): it includes nothing of the
# records and polls no key itself, so a replayed game cannot differ.
refuse "The game includes the records (it declares what it needs in game/game_keeping.h):" \
  "$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"records/' src/game)" \
  "the game reaches the records only through game/game_keeping.h"
refuse "The game polls keys or asks for a replay itself (it reads the frame's FrameKeys):" \
  "$(grep -rnE '\b(IsKeyDown|GetAsyncKeyState|WaitForKeysReleased|ReplayRunning)[[:space:]]*\(' src/game)" \
  "the game reads no live key"
# The application sits on top: only it and the process entry include it. The
# state every part reads lives below, in src/shared/.
refuse "app/ included below the application:" \
  "$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/' src | grep -vE '^(src/app/|src/main\.cpp$)')" \
  "only the application and the process entry include app/"
# The engine serves the game: it includes neither the application nor the game.
refuse "The engine includes app/ or game/:" \
  "$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(app|game)/' src/engine)" \
  "the engine includes neither app/ nor game/"
# The shared state stands on the platform layer alone.
refuse "src/shared/ includes more than the platform layer:" \
  "$(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src/shared | grep -vE '"(shared|platform)/' | cut -d: -f1 | sort -u)" \
  "src/shared/ includes only itself and the platform layer"
# X11 reaches what SDL does not, in one file; tests and the bench may be X clients.
refuse "X11 included outside src/platform/sdl/sdl_x11.cpp:" \
  "$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]X11/' src tools 2>/dev/null | grep -vx 'src/platform/sdl/sdl_x11.cpp')" \
  "X11 stays in src/platform/sdl/sdl_x11.cpp"
