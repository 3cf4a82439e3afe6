#!/bin/bash
# The game's pace as a player meets it on a busy machine: the real program
# under its own Xvfb plays level 1 (the player stays on the frame while the
# monsters move) next to busy processes at normal priority, and every
# picture it sends to the window is timed by bench/present_clock. Prints the
# intervals between pictures (median, 95th percentile, longest), pictures a
# second, the game's frames a second (its frame counter, read from the
# process's memory through the symbol table) and its CPU time per frame.
#
# Usage: bench/frame_pacing.sh [BUILD_DIR]   (default: build)
# QUILLORY_PACING_SECONDS changes the 20 s measured, QUILLORY_PACING_LOAD
# the 2 busy processes (0: no competing load), QUILLORY_XVFB_DISPLAY the
# display number. Needs Xvfb and xdotool (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${QUILLORY_PACING_SECONDS:-20}
load=${QUILLORY_PACING_LOAD:-2}
cpu_session_setup "${1:-build}"
clock_library="$build_dir/bench/libquillory_present_clock.so"
[ -f "$clock_library" ] || { echo "no $clock_library: build with -DQUILLORY_BENCH=ON" >&2; exit 1; }

# "frames nanoseconds": the frame counter and when it was read.
read_frames() { echo "$(read_counter "$game_pid" "$counter_address") $(date +%s%N)"; }

busy_pids=()
stop_load() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy_pids=()
}
trap 'stop_load; cpu_session_cleanup' EXIT

start_game env LD_PRELOAD="$clock_library" QUILLORY_PRESENT_LOG="$work/presents"
sleep 2  # start-up settles
for _ in $(seq "$load"); do
  ( while :; do :; done ) &
  busy_pids+=($!)
done
enter_play
sleep 1  # the level's start sound and first frames

# The measured time is taken from the clock: on a busy machine the script's
# own steps take a while too.
counter_address=$(frame_counter_address "$program" "$game_pid")
first=$(wc -l <"$work/presents")
cpu_before=$(ticks "$game_pid")
read -r frames_before start_ns < <(read_frames)
sleep "$seconds"
read -r frames_after end_ns < <(read_frames)
cpu_after=$(ticks "$game_pid")
last=$(wc -l <"$work/presents")
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the measurement" >&2; exit 1; }
stop_load

# Microsecond times of the pictures shown while measuring, one a line.
sed -n "$(( first + 1 )),${last}p" "$work/presents" >"$work/measured"
[ "$(wc -l <"$work/measured")" -ge 2 ] || { echo "no pictures shown in play" >&2; exit 1; }
awk 'NR > 1 { printf "%.3f\n", ($1 - previous) / 1000 } { previous = $1 }' "$work/measured" |
  sort -n >"$work/intervals"
first_us=$(head -n 1 "$work/measured")
last_us=$(tail -n 1 "$work/measured")

echo "Quillory frame pace at level 1 over ${seconds} s with ${load} busy processes ($(nproc) cores, $(uname -m)):"
frames=$(( frames_after - frames_before ))
awk -v span_us=$(( last_us - first_us )) -v cpu=$(( cpu_after - cpu_before )) \
    -v hz="$(getconf CLK_TCK)" -v frames="$frames" -v seconds="$(( (end_ns - start_ns) / 1000000 ))e-3" '
  { interval[NR] = $1 }
  END {
    n = NR
    median = interval[int((n + 1) / 2)]
    p95 = interval[int(0.95 * n + 0.999)]
    fps = n / (span_us / 1e6)
    printf "  intervals between pictures: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms\n",
           median, p95, interval[n]
    for (i = 1; i <= n; ++i) { over30 += interval[i] > 30; over50 += interval[i] > 50 }
    printf "  intervals over 30 ms:       %.1f %%, over 50 ms: %.1f %%\n", 100 * over30 / n, 100 * over50 / n
    printf "  pictures a second:          %.1f\n", fps
    if (frames > 0) {
      printf "  game frames a second:       %.1f\n", frames / seconds
      printf "  CPU per frame:              %.2f ms (%.1f %% of one core)\n",
             1000 * cpu / hz / frames, 100 * cpu / hz / seconds
    } else {
      printf "  game frames: counter not readable; CPU per picture %.2f ms\n", 1000 * cpu / hz / n
      frames = n * seconds / (span_us / 1e6)
    }
    met = median >= 24 && median <= 26 && frames / seconds >= 39
    printf "  target median 25 ms and at least 39 frames a second: %s\n", met ? "met" : "MISSED"
  }' "$work/intervals"
