#!/bin/bash
# How fast the game starts as a player sees it: from exec to the settled
# first title picture on the screen of an Xvfb of its own, at each screen
# size, next to IceBreaker and xonix (Debian's, installed here when missing)
# started the same way. The programs take turns run by run, so a busy
# machine slows them alike; each line is the median of the runs and its
# ratio to IceBreaker's. The time is the first moment the screen holds 90 %
# of what it shows once settled (bench/first_picture), so all are measured
# alike.
#
# Usage: bench/start_time.sh [WIDTHxHEIGHT]... [BUILD_DIR]...
#   (default: 1024x768 and 1920x1080; build). Several build directories
#   (or copies holding quillory and data/) are timed side by side.
# QUILLORY_START_RUNS changes the 7 runs; QUILLORY_FIRST_PICTURE names the
# timer. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

sizes_and_builds "$@"
runs=${QUILLORY_START_RUNS:-7}
timer=${QUILLORY_FIRST_PICTURE:-${builds[0]}/bench/quillory_first_picture}
[ -x "$timer" ] || { echo "no $timer: build with -DQUILLORY_BENCH=ON" >&2; exit 1; }
ensure_peers icebreaker xonix

# The scratch directory: one directory per build with its data set.
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-start-XXXXXX")
xvfb_pid=""
game_pid=""
trap cpu_session_cleanup EXIT
names=()
commands=()
for i in "${!builds[@]}"; do
  [ -x "${builds[$i]}/quillory" ] || { echo "no ${builds[$i]}/quillory" >&2; exit 1; }
  mkdir -p "$work/$i/config"
  for archive in "${builds[$i]}"/data/*.ONE; do ln -s "$archive" "$work/$i/"; done
  names+=("quillory ${builds[$i]}")
  commands+=("$i ${builds[$i]}/quillory")
done
for peer in icebreaker xonix; do
  [ -x "/usr/games/$peer" ] || continue
  mkdir -p "$work/$peer/config"
  names+=("$peer")
  commands+=("$peer /usr/games/$peer")
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for size in "${sizes[@]}"; do
  start_xvfb "$size"
  for run in $(seq "$runs"); do
    for c in "${!commands[@]}"; do
      read -r dir command <<<"${commands[$c]}"
      ms=$(cd "$work/$dir" && HOME="$work/$dir" XDG_CONFIG_HOME="$work/$dir/config" LANG=C \
             SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$timer" 3 $command 2>/dev/null || echo -)
      echo "$ms" >>"$work/times-$size-$c"
      sleep 0.5
    done
  done
  stop_xvfb
  reference=""
  for c in "${!commands[@]}"; do
    if [ "${names[$c]}" = icebreaker ]; then
      reference=$({ grep -vx -- - "$work/times-$size-$c" || true; } | median)
    fi
  done
  echo "exec to the settled first picture at $size (median of $runs, in turns):"
  for c in "${!commands[@]}"; do
    value=$({ grep -vx -- - "$work/times-$size-$c" || true; } | median)
    ratio=""
    if [ -n "$reference" ] && [ -n "$value" ]; then
      ratio=$(awk -v a="$value" -v b="$reference" 'BEGIN { printf "  %.2f x IceBreaker", a / b }')
    fi
    printf '  %-50s %6s ms%s\n' "${names[$c]}" "${value:--}" "$ratio"
  done
done
echo "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
