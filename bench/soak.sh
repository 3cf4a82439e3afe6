#!/bin/bash
# The long soak: builds quillory_soak with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer and lets its bot play levels 1 to LEVELS of
# the real game on the headless backend. Fails on any sanitizer report, on a
# level not won, or when the heap in use at the last level is more than 5 %
# above level 1's.
#   bench/soak.sh [LEVELS [BUILD_DIR]]   (defaults: 100, build-soak)
# An existing sanitizer build directory (such as build-asan) is reused.
#
# The heap figure is the sanitizer allocator's bytes in use, which leave out
# the blocks held in its quarantine of freed memory; that quarantine is kept
# small (16 MB) so that the resident size, printed beside it, stops growing
# with it after the first levels.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
levels=${1:-100}
build=${2:-build-soak}

if [ -f "$build/CMakeCache.txt" ]; then
  if ! grep -q '^QUILLORY_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "soak: $build is not a sanitizer build" >&2
    exit 2
  fi
  cmake -S . -B "$build" -DQUILLORY_SOAK=ON >/dev/null
else
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_SANITIZE=ON \
    -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF -DQUILLORY_SOAK=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target quillory_soak -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
start=$SECONDS
status=0
"$build/bench/soak/quillory_soak" "$levels" 5 || status=$?
echo "== soak of $levels levels: $((SECONDS - start)) s, exit status $status"
exit "$status"
