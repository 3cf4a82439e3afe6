#!/bin/bash
# How fast the game starts as a player sees it: from exec to the first
# title picture on the screen of an Xvfb of its own (1024x768x24), five
# runs, median; next to a peer game started the same way when one is
# installed (xonix or icebreaker from Debian: apt-get install -y xonix).
# The time is the first moment the screen holds 90 % of what it shows once
# settled (bench/first_picture), so both are measured alike.
#
# Usage: bench/start_time.sh [BUILD_DIR]   (default: build)
# QUILLORY_START_RUNS changes the 5 runs; QUILLORY_FIRST_PICTURE names the
# timer (to time another build of the game). Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

runs=${QUILLORY_START_RUNS:-5}
cpu_session_setup "${1:-build}"
timer=${QUILLORY_FIRST_PICTURE:-$build_dir/bench/quillory_first_picture}
[ -x "$timer" ] || { echo "no $timer: build with -DQUILLORY_BENCH=ON" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Median of the runs of a command, started in the scratch directory.
time_runs() {
  local i
  for i in $(seq "$runs"); do
    (cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" LANG=C \
       SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$timer" 3 "$@" 2>/dev/null)
    sleep 0.5
  done | median
}

echo "quillory: $(time_runs "$program") ms (median of $runs)"
for peer in /usr/games/xonix /usr/games/icebreaker; do
  [ -x "$peer" ] && echo "$(basename "$peer"): $(time_runs "$peer") ms (median of $runs)"
done
echo "(exec to first picture on screen; load: $(cut -d' ' -f1-3 /proc/loadavg))"
