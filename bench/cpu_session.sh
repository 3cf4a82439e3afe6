# Sourced by the bench/cpu_* scripts: the real game under an Xvfb of its
# own (1024x768x24, or the QUILLORY_SCREEN size such as 1920x1080), started in
# a scratch directory with the built data set, and keys pressed as a player
# presses them. Sets work, DISPLAY, xvfb_pid, game_pid; cleans up on exit.
# The Xvfb launcher here (start_xvfb) is the bench scripts' own; the C++
# tests start theirs with tests/support/x_server.h.

cpu_session_setup() {
  build_dir=$(realpath "${1:-build}")
  program="$build_dir/quillory"
  [ -x "$program" ] || { echo "no $program: build the game first" >&2; exit 1; }
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed: run scripts/setup.sh" >&2; exit 1; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-cpu-XXXXXX")
  xvfb_pid=""
  game_pid=""
  trap cpu_session_cleanup EXIT

  start_xvfb "${QUILLORY_SCREEN:-1024x768}"
  for archive in "$build_dir"/data/*.ONE; do ln -s "$archive" "$work/"; done
  mkdir -p "$work/config"
}

# Starts an Xvfb of the given size (WIDTHxHEIGHT), which picks a free
# display itself (or takes QUILLORY_XVFB_DISPLAY) and tells us its number;
# sets DISPLAY and xvfb_pid.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/quillory-display-XXXXXX")
  mkfifo "$fifo"
  Xvfb ${QUILLORY_XVFB_DISPLAY:+":$QUILLORY_XVFB_DISPLAY"} -displayfd 3 -screen 0 "$1x24" \
    -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
  start_session_bus
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=""
  stop_session_bus
}

# A player's desktop has a session bus, which SDL talks to as it starts; a
# bare Xvfb has none, and the bus library then tries to launch one. So the
# programs measured get a bus, as on a desktop: one for all the displays
# that are up at once.
start_session_bus() {
  [ -z "${bus_pid:-}" ] || return 0
  command -v dbus-daemon >/dev/null || { echo "(no dbus-daemon: measured without a session bus)" >&2; return; }
  local reply
  reply=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || return
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$reply")
  bus_pid=$(sed -n 2p <<<"$reply")
}

stop_session_bus() {
  if [ -n "${bus_pid:-}" ]; then kill "$bus_pid" 2>/dev/null || true; fi
  bus_pid=""
  unset DBUS_SESSION_BUS_ADDRESS
}

# Screen sizes (WIDTHxHEIGHT) and build directories from the arguments, in
# any order; by default 1024x768 and 1920x1080, and build. Sets sizes and
# builds (absolute).
sizes_and_builds() {
  sizes=()
  builds=()
  local arg
  for arg; do
    if [[ $arg =~ ^[0-9]+x[0-9]+$ ]]; then sizes+=("$arg"); else builds+=("$(realpath "$arg")"); fi
  done
  [ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1920x1080)
  [ ${#builds[@]} -gt 0 ] || builds=("$(realpath build)")
}

# Peers for comparison, from Debian: installed here when missing (as root,
# or through sudo without a password), never needed by the checks.
ensure_peers() {
  local missing=() peer
  for peer in "$@"; do [ -x "/usr/games/$peer" ] || missing+=("$peer"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
    echo "could not install ${missing[*]}: shown without them" >&2
}

cpu_session_cleanup() {
  if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then wait "$game_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}

# Starts the game, behind the given wrapper command if any, and waits for
# its window. Options and screendumps stay in the scratch directory; the
# sound is mixed as for a sound card, then thrown away (or kept as raw
# 16-bit stereo at 44100 Hz in the file QUILLORY_SOUND_FILE names);
# QUILLORY_GAME_ARGS are the game's own options (such as --window).
start_game() {
  (
    cd "$work"
    unset LC_ALL LC_MESSAGES
    HOME="$work" XDG_CONFIG_HOME="$work/config" LANG=C \
      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="${QUILLORY_SOUND_FILE:-/dev/null}" exec "$@" "$program" ${QUILLORY_GAME_ARGS:-}
  ) >"$work/game.log" 2>&1 &
  game_pid=$!
  local tries
  for tries in $(seq 600); do  # two minutes: valgrind starts slowly
    xdotool search --onlyvisible --name '^Quillory - Shareware$' >/dev/null 2>&1 && return 0
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended:"; cat "$work/game.log"; exit 1; } >&2
    sleep 0.2
  done
  echo "no game window" >&2
  exit 1
}

# A key as a player presses it: the game polls whether it is held.
press() {
  xdotool keydown "$1"
  sleep "${3:-0.2}"
  xdotool keyup "$1"
  sleep "${2:-1}"
}

# From the title through the menu and the start picture into level 1,
# where the player stays on the frame; pause is the wait after each key.
enter_play() {
  local pause=${1:-1}
  press Return "$pause"
  press Return "$pause"
  press Return "$pause"
}

# CPU time (utime + stime) of a process in clock ticks.
ticks() {
  local fields
  read -r -a fields < <(sed 's/.*) //' "/proc/$1/stat")
  echo $(( fields[11] + fields[12] ))
}

# "thread-id name ticks" for each thread of a process.
thread_ticks() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(sed 's/.*) //' "$task/stat" | awk '{ print $12 + $13 }')"
  done
}

# The address of the game's frame counter in the memory of a process of the
# given program, or nothing when the symbol table does not say.
frame_counter_address() {
  local offset base=0
  offset=$(nm "$1" 2>/dev/null | awk '$3 == "FrameCounter" { print $1; exit }')
  [ -n "$offset" ] || return 0
  if readelf -h "$1" | grep -q 'DYN'; then
    base=$(awk -v exe="$(realpath "$1")" \
             '$6 == exe && $3 == "00000000" { split($1, r, "-"); print r[1]; exit }' "/proc/$2/maps")
    [ -n "$base" ] || return 0
    base=$(( 16#$base ))
  fi
  echo $(( base + 16#$offset ))
}

# The 32-bit counter at an address of a process (0 when unreadable).
read_counter() {
  local value=""
  [ -n "$2" ] &&
    value=$(dd if="/proc/$1/mem" bs=4 count=1 iflag=skip_bytes skip="$2" 2>/dev/null |
              od -An -td4 | tr -d ' ')
  echo "${value:-0}"
}

# Voluntary context switches (the times it went to sleep and woke again)
# of all threads of a process, and of its main thread: "all main".
wake_ups() {
  local all=0 count task
  for task in /proc/"$1"/task/*; do
    count=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null || echo 0)
    all=$(( all + ${count:-0} ))
  done
  echo "$all $(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status")"
}
