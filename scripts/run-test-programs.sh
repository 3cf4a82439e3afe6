#!/bin/bash
# Runs each test program of a build once as a whole: all its tests in one
# process, with the working directory and environment CTest gives them. CTest
# runs every test in a process of its own, which would hide a test that
# depends on what an earlier one left behind.
#   scripts/run-test-programs.sh [build directory]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && ctest --show-only=json-v1 >"$scratch/tests.json")
cmake -DTESTS_JSON="$scratch/tests.json" -DOUTPUT="$scratch/programs.txt" -P "$here/test-programs.cmake"

run_whole() {  # directory, program, environment (";"-separated), log
  local environment=()
  [ -n "$3" ] && IFS=';' read -r -a environment <<<"$3"
  (cd "$1" && env "${environment[@]}" timeout 1800 "$2" --gtest_brief=1) >"$4" 2>&1
}

jobs=$(nproc)
pids=() names=() logs=()
while IFS=$'\t' read -r directory program environment; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  log="$scratch/$(basename "$program").log"
  run_whole "$directory" "$program" "$environment" "$log" &
  pids+=($!) names+=("$(basename "$program")") logs+=("$log")
done <"$scratch/programs.txt"

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "whole: ${names[$i]} passed"
  else
    echo "whole: ${names[$i]} FAILED when its tests ran in one process:"
    tail -n 40 "${logs[$i]}"
    failed=1
  fi
done
exit "$failed"
