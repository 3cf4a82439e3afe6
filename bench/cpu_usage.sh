#!/bin/bash
# The game's CPU cost as a player meets it: the real program under its own
# Xvfb (1024x768x24, so the 640x480 picture is letterboxed at scale 1),
# 10 s on the idle title screen, then 10 s of play at level 1 standing on
# the frame while the monsters move. Prints each as a share of one core.
#
# Usage: bench/cpu_usage.sh [BUILD_DIR]   (default: build)
# QUILLORY_CPU_SECONDS changes the 10 s. Needs Xvfb and xdotool
# (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${QUILLORY_CPU_SECONDS:-10}
cpu_session_setup "${1:-build}"

# The game's and the X server's shares of one core over the measured
# seconds, as "x.xx y.yy"; the game's threads' shares go to the named file.
measure() {
  local game_before x_before game_after x_after
  thread_ticks "$game_pid" >"$work/threads.before"
  game_before=$(ticks "$game_pid")
  x_before=$(ticks "$xvfb_pid")
  sleep "$seconds"
  game_after=$(ticks "$game_pid")
  x_after=$(ticks "$xvfb_pid")
  thread_ticks "$game_pid" >"$work/threads.after"
  join <(sort "$work/threads.before") <(sort "$work/threads.after") |
    awk -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
        '$5 > $3 { printf "%s %.2f %%, ", $2, 100 * ($5 - $3) / hz / s }' >"$1"
  awk -v g=$(( game_after - game_before )) -v x=$(( x_after - x_before )) \
      -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
      'BEGIN { printf "%.2f %.2f\n", 100 * g / hz / s, 100 * x / hz / s }'
}

verdict() {
  awk -v v="$1" -v limit="$2" 'BEGIN { print (v < limit) ? "met" : "MISSED" }'
}

start_game
sleep 2  # start-up settles
read -r title title_x < <(measure "$work/title.threads")
enter_play
sleep 1  # the level's start sound and first frames
read -r play play_x < <(measure "$work/play.threads")
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the measurement" >&2; exit 1; }

echo "Quillory CPU use, share of one core over ${seconds} s ($(nproc) cores, $(uname -m)):"
printf '  title screen (idle):  %6s %%  (target under 1 %%: %s)\n' "$title" "$(verdict "$title" 1)"
printf '  play at level 1:      %6s %%  (target under 2 %%: %s)\n' "$play" "$(verdict "$play" 2)"
printf '  X server meanwhile:   %6s %% on the title, %s %% in play\n' "$title_x" "$play_x"
echo "  game threads on the title: $(sed 's/, $//' "$work/title.threads")"
echo "  game threads in play:      $(sed 's/, $//' "$work/play.threads")"
