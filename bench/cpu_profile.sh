#!/bin/bash
# Where the game's CPU time goes in play: the real program under callgrind
# in its own Xvfb, recorded only while it plays level 1, then the functions
# with the largest inclusive cost (instructions, all threads).
#
# Usage: bench/cpu_profile.sh [BUILD_DIR] [SECONDS]   (defaults: build, 8)
# Needs valgrind, Xvfb and xdotool. Under callgrind the game runs some
# fifty times slower, so shares matter here, not the frame rate.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${2:-8}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
cpu_session_setup "${1:-build}"

start_game valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out"
sleep 5              # the title under valgrind settles
enter_play 4         # keys held longer: frames are slow under valgrind
sleep 4
callgrind_control -i on "$game_pid" >/dev/null
sleep "$seconds"
callgrind_control -i off "$game_pid" >/dev/null
callgrind_control -d "$game_pid" >/dev/null
sleep 2
profile=$(ls -t "$work"/callgrind.out* | head -n 1)
callgrind_annotate --inclusive=yes "$profile" | sed -n '/PROGRAM TOTALS/,$p' | head -n 40 | cut -c1-160
