#!/bin/bash
# The game's peak memory as a player meets it: the real program under its
# own Xvfb, on the title picture and after a stretch of level 1 (the player
# draws lines from the frame while the monsters move). Prints VmHWM (peak
# resident size) and how the resident memory splits into anonymous memory
# (heap, textures, window pixels) and mapped files (libraries), and the
# largest libraries.
#
# Usage: bench/memory_peak.sh [BUILD_DIR]   (default: build)
# QUILLORY_PLAY_SECONDS changes the 20 s of play. Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${QUILLORY_PLAY_SECONDS:-20}
cpu_session_setup "${1:-build}"

report() {
  local status=/proc/$game_pid/status rollup=/proc/$game_pid/smaps_rollup
  printf '%-8s VmHWM %6d kB  resident %6d kB = anonymous %6d kB + files %6d kB\n' "$1" \
    "$(awk '/^VmHWM/ { print $2 }' "$status")" "$(awk '/^Rss/ { print $2 }' "$rollup")" \
    "$(awk '/^Anonymous/ { print $2 }' "$rollup")" \
    "$(awk '/^Rss/ { r = $2 } /^Anonymous/ { a = $2 } END { print r - a }' "$rollup")"
}

largest_libraries() {
  awk '/^[0-9a-f]+-/ { file = $6 } /^Rss:/ && file ~ /\.so/ { rss[file] += $2 }
       END { for (f in rss) printf "%8d kB  %s\n", rss[f], f }' "/proc/$game_pid/smaps" |
    sort -rn | head -"${1:-6}"
}

start_game
sleep 3
report title
enter_play 1
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do  # lines into the field and back to the frame
  press Down 0.3 0.4
  press Right 0.3 0.3
  press Up 0.3 0.4
done
report play
echo "largest libraries (resident):"
largest_libraries 6
