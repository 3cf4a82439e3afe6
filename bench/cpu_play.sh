#!/bin/bash
# CPU in play next to the lightest peers, over the same minute: each build
# of ours plays level 1 (lines drawn from the frame, as bench/memory_peak.sh
# draws them), IceBreaker plays (clicked into its field, a line a click) and
# xonix is steered with the arrow keys, each under an Xvfb of its own, all at
# once. Prints each one's share of a core, its wake-ups a second (voluntary
# context switches: all threads, and the main thread alone) and, for ours,
# the game's frames a second (the median second) and wake-ups per frame
# (after the last life, the driver starts a new game); then the same once
# more with everything on two cores (taskset -c 0,1), where ours must still
# keep its 40 frames a second.
#
# Usage: bench/cpu_play.sh [WIDTHxHEIGHT] [BUILD_DIR]...
#   (default: 1024x768; build). Several build directories (or copies holding
#   quillory and data/) play side by side, e.g. a copy of main's as "before".
# QUILLORY_CPU_SECONDS changes the 60 s; QUILLORY_CPU_CORES the "0,1".
# Needs Xvfb and xdotool; IceBreaker and xonix are Debian's, installed here
# when missing (shown without them otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

seconds=${QUILLORY_CPU_SECONDS:-60}
cores=${QUILLORY_CPU_CORES:-0,1}
sizes_and_builds "$@"
size=${sizes[0]}

ensure_peers icebreaker xonix

work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-play-XXXXXX")
names=() pids=() displays=() xvfbs=() drivers=() counters=()
cleanup() {
  local pid
  for pid in "${drivers[@]}" "${pids[@]}" "${xvfbs[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  stop_session_bus
  rm -rf "$work"
}
trap cleanup EXIT

# Starts one player (a name, then the command) behind the wrapper in
# $wrapper, in a directory and on a display of its own.
start_player() {
  local name=$1 dir="$work/$run-${#names[@]}"
  shift
  mkdir -p "$dir/config"
  start_xvfb "$size"
  case $name in
    quillory*) for archive in "$(dirname "$1")"/data/*.ONE; do ln -s "$archive" "$dir/"; done ;;
  esac
  (
    cd "$dir"
    unset LC_ALL LC_MESSAGES
    HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" XDG_DATA_HOME="$dir/data" \
      LANG=C SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null exec $wrapper "$@"
  ) >"$dir/log" 2>&1 &
  names+=("$name") pids+=($!) displays+=("$DISPLAY") xvfbs+=("$xvfb_pid")
}

# The first visible window of a display, by its name, once it is there.
window_of() {
  local tries id
  for tries in $(seq 100); do
    id=$(DISPLAY=$1 xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
}

# Ours: from the title into level 1, then lines into the field and back,
# and a walk along the edge with a key held until it repeats.
# Return does nothing in play; after the last life it leads back into a new
# game (the game-over picture, the title, the menu, the start picture).
drive_quillory() {
  export DISPLAY=$1
  window_of "$1" '^Quillory' >/dev/null
  sleep 2
  enter_play 1
  local along=Left
  while :; do
    press Down 0.3 0.4
    press Right 0.3 0.3
    press Up 0.3 0.4
    press "$along" 0.3 1.2  # held long enough for the key to repeat
    if [ "$along" = Left ]; then along=Right; else along=Left; fi
    press Return 0.3
  done
}

# "nanoseconds frames" of a process's frame counter, each second.
sample_frames() {
  while kill -0 "$1" 2>/dev/null; do
    echo "$(date +%s%N) $(read_counter "$1" "$2")"
    sleep 1
  done
}

# The median of the frame rates of the seconds sampled, and how many of
# them were in play (the counter ran), as "rate seconds".
frame_rate() {
  awk 'NR > 1 && $1 > t { r = ($2 - v) * 1e9 / ($1 - t); print (r > 0 ? r : 0) } { t = $1; v = $2 }' "$1" |
    sort -n | awk '{ rate[++n] = $1; played += $1 > 0 }
                   END { if (n) printf "%.1f %d\n", rate[int((n + 1) / 2)], played; else print 0, 0 }'
}

# IceBreaker: a click starts a line where the pointer is, across or down
# by turns (the right button turns it).
drive_icebreaker() {
  export DISPLAY=$1
  local window x=60
  window=$(window_of "$1" '[Ii]ce[Bb]reaker')
  [ -n "$window" ] || return 0
  sleep 2
  while :; do
    xdotool mousemove --window "$window" "$x" $(( x / 2 + 80 )) click 1 2>/dev/null || true
    sleep 0.5
    xdotool click 3 2>/dev/null || true
    sleep 0.5
    x=$(( x % 300 + 37 ))
  done
}

# xonix: the pointer over its window gives it the keys.
drive_xonix() {
  export DISPLAY=$1
  local window
  window=$(window_of "$1" '[Xx]onix')
  [ -n "$window" ] || return 0
  xdotool mousemove --window "$window" 100 100 2>/dev/null || true
  sleep 2
  while :; do
    press Down 0.3 0.4
    press Right 0.3 0.3
    press Up 0.3 0.4
  done
}

# Starts every player, lets each settle into play, and measures them all
# over the same seconds; prints one line each.
run=0
measure_all() {
  wrapper=$1
  run=$(( run + 1 ))
  names=() pids=() displays=() xvfbs=() drivers=() counters=()
  local i
  for i in "${!builds[@]}"; do start_player "quillory ${builds[$i]}" "${builds[$i]}/quillory"; done
  for peer in icebreaker xonix; do [ -x "/usr/games/$peer" ] && start_player "$peer" "/usr/games/$peer"; done
  for i in "${!names[@]}"; do
    case ${names[$i]} in
      quillory*) drive_quillory "${displays[$i]}" & ;;
      icebreaker) drive_icebreaker "${displays[$i]}" & ;;
      xonix) drive_xonix "${displays[$i]}" & ;;
    esac
    drivers+=($!)
  done
  sleep 10  # every one in play, past its start
  local cpu0=() wake0=() main0=() x0=() all main
  for i in "${!names[@]}"; do
    counters[$i]=""
    [[ ${names[$i]} == quillory* ]] && counters[$i]=$(frame_counter_address "${builds[$i]}/quillory" "${pids[$i]}")
    cpu0[$i]=$(ticks "${pids[$i]}") x0[$i]=$(ticks "${xvfbs[$i]}")
    read -r all main < <(wake_ups "${pids[$i]}")
    wake0[$i]=$all main0[$i]=$main
  done
  local start_ns end_ns samplers=()
  for i in "${!names[@]}"; do
    [ -n "${counters[$i]}" ] || continue
    sample_frames "${pids[$i]}" "${counters[$i]}" >"$work/frames-$run-$i" &
    samplers+=($!)
  done
  start_ns=$(date +%s%N)
  sleep "$seconds"
  end_ns=$(date +%s%N)
  for i in "${samplers[@]}"; do kill "$i" 2>/dev/null || true; wait "$i" 2>/dev/null || true; done
  for i in "${!names[@]}"; do
    kill -0 "${pids[$i]}" 2>/dev/null || { echo "  ${names[$i]} ended early"; continue; }
    read -r all main < <(wake_ups "${pids[$i]}")
    local rate=0 played=0
    [ -n "${counters[$i]}" ] && read -r rate played < <(frame_rate "$work/frames-$run-$i")
    awk -v name="${names[$i]}" -v cpu=$(( $(ticks "${pids[$i]}") - cpu0[i] )) \
        -v x=$(( $(ticks "${xvfbs[$i]}") - x0[i] )) -v wake=$(( all - wake0[i] )) \
        -v main=$(( main - main0[i] )) -v rate="$rate" -v played="$played" \
        -v hz="$(getconf CLK_TCK)" -v s="$(( (end_ns - start_ns) / 1000000 ))e-3" 'BEGIN {
      printf "  %-36s %5.2f %% of a core, X %5.2f %%, wake-ups %6.1f/s (main thread %6.1f/s)", \
             name, 100 * cpu / hz / s, 100 * x / hz / s, wake / s, main / s
      if (rate > 0)
        printf ", %4.1f frames/s (median second; %d s in play), %4.2f main wake-ups a frame", \
               rate, played, main / s / rate
      printf "\n"
    }'
  done
  for i in "${drivers[@]}" "${pids[@]}"; do kill "$i" 2>/dev/null || true; done
  for i in "${drivers[@]}" "${pids[@]}"; do wait "$i" 2>/dev/null || true; done
  for i in "${xvfbs[@]}"; do kill "$i" 2>/dev/null || true; wait "$i" 2>/dev/null || true; done
  drivers=() pids=() xvfbs=()
}

echo "in play at $size over ${seconds} s, all at once ($(nproc) cores, $(uname -m)):"
measure_all ""
echo "the same on cores $cores only (taskset -c $cores):"
measure_all "taskset -c $cores"
echo "(load: $(cut -d' ' -f1-3 /proc/loadavg))"
