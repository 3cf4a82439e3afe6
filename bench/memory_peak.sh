#!/bin/bash
# The game's peak memory as a player meets it: the real program under an
# Xvfb of its own at each screen size, on the title picture and after a
# stretch of level 1 (the player draws lines from the frame while the
# monsters move). Prints VmHWM (peak resident size) and how the resident
# memory splits into anonymous memory (heap, textures), files (libraries)
# and shared memory (the window's pixels), the largest libraries, and
# IceBreaker's and xonix's peaks beside (Debian's, installed here when
# missing; after their first picture and the same stretch of time).
#
# Usage: bench/memory_peak.sh [WIDTHxHEIGHT]... [BUILD_DIR]...
#   (default: 1024x768 and 1920x1080; build). Several build directories
#   (or copies holding quillory and data/) are measured one after another.
#   Then the game in its --window on a 1920x1080 screen (1280x960), unless
#   QUILLORY_WINDOW_CASE=0.
# QUILLORY_PLAY_SECONDS changes the 20 s of play. Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${QUILLORY_PLAY_SECONDS:-20}
sizes_and_builds "$@"
ensure_peers icebreaker xonix

report() {
  local status=/proc/$game_pid/status
  printf '  %-8s VmHWM %6d kB  resident %6d kB = anonymous %6d kB + files %6d kB + shared %6d kB\n' \
    "$1" "$(awk '/^VmHWM/ { print $2 }' "$status")" "$(awk '/^VmRSS/ { print $2 }' "$status")" \
    "$(awk '/^RssAnon/ { print $2 }' "$status")" "$(awk '/^RssFile/ { print $2 }' "$status")" \
    "$(awk '/^RssShmem/ { print $2 }' "$status")"
}

largest_libraries() {
  awk '/^[0-9a-f]+-/ { file = $6 } /^Rss:/ && file ~ /\.so/ { rss[file] += $2 }
       END { for (f in rss) printf "    %8d kB  %s\n", rss[f], f }' "/proc/$game_pid/smaps" |
    sort -rn | head -"${1:-6}" || true  # head may close the pipe early
}

end_game() {
  kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

measure_quillory() {
  QUILLORY_SCREEN=$1 cpu_session_setup "$2"
  echo "quillory $build_dir at $1${QUILLORY_GAME_ARGS:+ $QUILLORY_GAME_ARGS}:"
  start_game
  sleep 3
  report title
  enter_play 1
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do  # lines into the field and back to the frame
    press Down 0.3 0.4
    press Right 0.3 0.3
    press Up 0.3 0.4
  done
  report play
  echo "  largest libraries (resident):"
  largest_libraries 6
  cpu_session_cleanup
  trap - EXIT
}

measure_peer() {
  [ -x "/usr/games/$2" ] || return 0
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-peer-XXXXXX")
  trap cpu_session_cleanup EXIT
  start_xvfb "$1"
  echo "$2 at $1:"
  (cd "$work" && HOME="$work" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null exec "/usr/games/$2") \
    >/dev/null 2>&1 &
  game_pid=$!
  sleep 3
  report title
  sleep "$seconds"
  report later
  cpu_session_cleanup
  trap - EXIT
}

for size in "${sizes[@]}"; do
  for build in "${builds[@]}"; do measure_quillory "$size" "$build"; done
  measure_peer "$size" icebreaker
  measure_peer "$size" xonix
done
if [ "${QUILLORY_WINDOW_CASE:-1}" != 0 ]; then
  for build in "${builds[@]}"; do QUILLORY_GAME_ARGS=--window measure_quillory 1920x1080 "$build"; done
fi
