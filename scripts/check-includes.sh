#!/bin/bash
# SDL and libxmp belong to the platform layer: fail if anything else includes them.
cd "$(dirname "$0")/.."
offenders=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|xmp\.h)' \
              src tests tools bench 2>/dev/null | grep -vE '^(src/platform/|tests/platform/)' || true)
if [ -n "$offenders" ]; then
  echo "SDL or libxmp included outside src/platform/:" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "include check: SDL and libxmp stay inside the platform layer"
# What differs in the browser lives in the platform layer and the build.
web=$(grep -rlE '__EMSCRIPTEN__|#[[:space:]]*include[[:space:]]*<emscripten' src | grep -v '^src/platform/' || true)
if [ -n "$web" ]; then
  echo "Browser-only code outside src/platform/:" >&2
  echo "$web" >&2
  exit 1
fi
echo "include check: the browser's differences stay in the platform layer"
# The application sits on top: only it and the process entry include it. The
# state every part reads lives below, in src/shared/.
app=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/' src |
        grep -vE '^(src/app/|src/main\.cpp$)' || true)
if [ -n "$app" ]; then
  echo "app/ included below the application:" >&2
  echo "$app" >&2
  exit 1
fi
echo "include check: only the application and the process entry include app/"
# The engine serves the game: it includes neither the application nor the game.
engine=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(app|game)/' src/engine || true)
if [ -n "$engine" ]; then
  echo "The engine includes app/ or game/:" >&2
  echo "$engine" >&2
  exit 1
fi
echo "include check: the engine includes neither app/ nor game/"
# The shared state stands on the platform layer alone.
shared=$(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src/shared |
           grep -vE '"(shared|platform)/' | cut -d: -f1 | sort -u || true)
if [ -n "$shared" ]; then
  echo "src/shared/ includes more than the platform layer:" >&2
  echo "$shared" >&2
  exit 1
fi
echo "include check: src/shared/ includes only itself and the platform layer"
# X11 reaches what SDL does not, in one file; tests and the bench may be X clients.
x11=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]X11/' src tools 2>/dev/null |
        grep -vx 'src/platform/sdl/sdl_x11.cpp' || true)
if [ -n "$x11" ]; then
  echo "X11 included outside src/platform/sdl/sdl_x11.cpp:" >&2
  echo "$x11" >&2
  exit 1
fi
echo "include check: X11 stays in src/platform/sdl/sdl_x11.cpp"
