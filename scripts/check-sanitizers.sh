#!/bin/bash
# Runs the tests under the sanitizers, each build in a directory of its own:
#   build-asan/  every test, with AddressSanitizer and UndefinedBehaviorSanitizer,
#                then a short soak (levels 1 to 5, bench/soak.sh)
#   build-tsan/  the test that drives the real SDL audio thread, with ThreadSanitizer
# Any report ends the test that made it. Prints each stage's time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
configure() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=ON -DQUILLORY_BENCH=OFF \
    "${launcher[@]}" "${@:2}" >/dev/null
}

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

start=$SECONDS
configure build-asan -DQUILLORY_SANITIZE=ON -DQUILLORY_SOAK=ON
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j"$(nproc)")
bench/soak.sh 5 build-asan
echo "== AddressSanitizer + UndefinedBehaviorSanitizer: $((SECONDS - start)) s"

start=$SECONDS
configure build-tsan -DQUILLORY_SANITIZE_THREAD=ON
cmake --build build-tsan --target test_platform_sdl -j"$(nproc)"
build-tsan/tests/platform/sdl/test_platform_sdl --gtest_filter='AudioThread.*'
echo "== ThreadSanitizer (SDL audio thread): $((SECONDS - start)) s"
