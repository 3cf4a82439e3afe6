#!/bin/bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and
#   scripts/fuzz.sh [SECONDS] [TARGET...]   fuzzes each target in turn for SECONDS
#                                            (600 by default); findings go to
#                                            build-fuzz/findings/TARGET/
#   scripts/fuzz.sh --replay                 runs every target once over its seeds
#                                            and tests/fuzz/regressions/TARGET/
# Seeds: the built data set's members (build/data, else built here) and small
# files made by fuzz_seeds. Extra libFuzzer options may be given in FUZZ_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QUILLORY_FUZZ_BUILD_DIR:-build-fuzz}
[[ $build = /* ]] || build=$root/$build  # absolute: the targets change directory
all_targets=(archive pix bmp pcx tga pi1 pic jpeg wav mod options onearc journal)

replay=0
seconds=600
if [ "${1:-}" = "--replay" ]; then replay=1; shift; fi
if [ $replay = 0 ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON \
  -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"

data=build/data
if [ ! -f "$data/DATA.ONE" ]; then
  cmake --build "$build" --target data_set -j"$(nproc)"
  data=$build/data
fi
# Seeds and the targets' working directories on a tmpfs when there is one.
scratch_root=/dev/shm
[ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_root/quillory-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$build/fuzz/fuzz_seeds" "$data" "$scratch/seeds"
export TMPDIR=$scratch
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}
# No file under 1 MB may make the game allocate more than 64 MB at once.
limits=(-malloc_limit_mb=64 -rss_limit_mb=2048)

status=0
for target in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$target
  inputs=("$scratch/seeds/$target")
  if [ -d "tests/fuzz/regressions/$target" ]; then
    cp -r "tests/fuzz/regressions/$target" "$scratch/regressions-$target"
    inputs+=("$scratch/regressions-$target")
  fi
  if [ $replay = 1 ]; then
    echo "== fuzz replay: $target"
    "$program" -runs=0 -artifact_prefix="$scratch/" "${limits[@]}" ${FUZZ_OPTIONS:-} "${inputs[@]}" >"$scratch/$target.log" 2>&1 ||
      { cat "$scratch/$target.log"; status=1; }
    continue
  fi
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== fuzzing $target for $seconds s"
  # A finding ends a run; the next one goes on from the corpus until the time is up.
  end=$((SECONDS + seconds))
  for run in $(seq 1 50); do
    left=$((end - SECONDS))
    [ $left -gt 0 ] || break
    "$program" -max_total_time=$left -timeout=10 "${limits[@]}" -artifact_prefix="$findings/" \
      -print_final_stats=1 ${FUZZ_OPTIONS:-} "$corpus" "${inputs[@]}" >>"$findings.log" 2>&1 && break
    status=1
    grep -E "^SUMMARY|^fuzz check failed" "$findings.log" | tail -n 1
    # A seed or regression input that fails is set aside (its finding is kept), so the next run gets past it.
    found=$(ls -t "$findings" | head -n 1)
    for input in $(find "$corpus" "${inputs[@]}" -type f); do
      [ "${found#*-}" = "$(sha1sum <"$input" | cut -d' ' -f1)" ] && rm -f "$input"
    done
  done
  grep -E "^stat::number_of_executed_units|^#[0-9]+ *DONE" "$findings.log" | tail -n 2
done
exit $status
