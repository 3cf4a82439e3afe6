#!/bin/bash
# What presenting costs the game on SDL's software renderer at each screen
# size: bench_present (bench/present/present.cpp: a whole-screen change, a
# frame of play, and a memcpy of the window picture's bytes as the
# yardstick) under an Xvfb of that size. With several build directories the
# builds take turns round by round, for a fair side by side comparison on a
# busy machine; each figure is the median of the rounds' repetitions.
#
# Usage: bench/present.sh [WIDTHxHEIGHT]... [BUILD_DIR]...
#   (default: 1024x768 and 1920x1080; build). QUILLORY_PRESENT_ROUNDS
#   changes the 3 rounds. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

sizes_and_builds "$@"
rounds=${QUILLORY_PRESENT_ROUNDS:-3}
for build in "${builds[@]}"; do
  [ -x "$build/bench/present/bench_present" ] || { echo "no $build/bench/present/bench_present" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-present-XXXXXX")
xvfb_pid=""
game_pid=""
trap cpu_session_cleanup EXIT

for size in "${sizes[@]}"; do
  start_xvfb "$size"
  for round in $(seq "$rounds"); do
    for b in "${!builds[@]}"; do
      SDL_AUDIODRIVER=dummy "${builds[$b]}/bench/present/bench_present" --benchmark_repetitions=3 \
        --benchmark_format=csv 2>/dev/null | grep -E '^"BM_[A-Za-z]+(/process_time)?",' >>"$work/$size-$b.csv"
    done
  done
  stop_xvfb
  echo "present at $size (CPU ms per present, median; picture in the window):"
  for b in "${!builds[@]}"; do
    echo "  ${builds[$b]}:"
    # csv: name,iterations,real_time,cpu_time,time_unit,bytes,items,label,...
    for name in $(cut -d, -f1 "$work/$size-$b.csv" | tr -d '"' | sort -u); do
      value=$(grep "^\"$name\"," "$work/$size-$b.csv" | cut -d, -f4 | sort -g |
                awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
      label=$(grep "^\"$name\"," "$work/$size-$b.csv" | head -1 | cut -d, -f8 | tr -d '"')
      printf '    %-40s %8.3f ms  %s\n' "$name" "$value" "$label"
    done
  done
done
echo "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
