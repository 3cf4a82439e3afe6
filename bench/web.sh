#!/bin/bash
# Usage: bench/web.sh [RUNS] [BUILD_DIR]   (default: 5 runs; build)
#
# The browser build as a player meets it, next to the desktop game: the
# bytes of each file of build-web/site/ (as served and gzip -9), the time
# from navigation to the first title picture on loopback and at an emulated
# 20 Mbit/s (down and up) with 20 ms latency (median of RUNS fresh tabs,
# cache disabled), and the CPU per frame in 10 s of play at level 1: the
# browser's main thread (DevTools metrics, bench/web_measure.js) and the
# native game's process (under an Xvfb of its own, as bench/cpu_usage.sh
# runs it). The site is not rebuilt: scripts/web.sh makes it.
# QUILLORY_CPU_SECONDS changes the 10 s; CHROMIUM names the browser. Needs
# node, chromium, tests/web/node_modules (npm ci there), Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

runs=${1:-5}
build=${2:-build}
seconds=${QUILLORY_CPU_SECONDS:-10}
[[ $runs =~ ^[1-9][0-9]*$ && $seconds =~ ^[1-9][0-9]*$ ]] || { sed -n 2p "$0" >&2; exit 2; }
site=build-web/site
[ -f "$site/quillory.wasm" ] || { echo "no $site: run scripts/web.sh first" >&2; exit 1; }
[ -d tests/web/node_modules/playwright-core ] || { echo "no playwright-core: npm ci in tests/web" >&2; exit 1; }
command -v "${CHROMIUM:-chromium}" >/dev/null || { echo "no chromium (or set CHROMIUM)" >&2; exit 1; }

# The site as it is now, measured and served from a copy: a rebuild during
# the run must not mix two builds in one page.
copy=$(mktemp -d "${TMPDIR:-/tmp}/quillory-site-XXXXXX")
cp -r "$site"/. "$copy/"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  server_pid=""
  rm -rf "$copy"
}
trap stop_server EXIT

echo "Quillory in the browser ($(nproc) cores, $(uname -m)):"
printf '  %-28s %12s %12s %12s\n' "$site/" "bytes" "gzip -9" "as served"
raw_total=0 gzip_total=0 served_total=0
while IFS= read -r file; do
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  # What web/serve.js sends a browser that takes brotli: the .br beside it, if any.
  served=$raw
  [ -f "$file.br" ] && served=$(stat -c %s "$file.br")
  raw_total=$(( raw_total + raw )) gzip_total=$(( gzip_total + packed )) served_total=$(( served_total + served ))
  printf '    %-26s %12d %12d %12d\n' "${file#$copy/}" "$raw" "$packed" "$served"
done < <(find "$copy" -type f ! -name '*.gz' ! -name '*.br' | sort)
printf '    %-26s %12d %12d %12d\n' total "$raw_total" "$gzip_total" "$served_total"

# The browser half, the copy served on a loopback port nobody listens on.
port=8700
while [ -n "$(ss -Htln "sport = :$port")" ]; do port=$(( port + 1 )); done
node web/serve.js "$copy" "$port" >/dev/null 2>&1 &
server_pid=$!
until curl -fso /dev/null "http://127.0.0.1:$port/"; do
  kill -0 "$server_pid" 2>/dev/null || { echo "the web server did not start on port $port" >&2; exit 1; }
  sleep 0.1
done
browser=$(node bench/web_measure.js "http://127.0.0.1:$port/" "$runs" "$seconds")
stop_server

# The native game on a display number no other X server has, so the keys
# sent reach only it (cpu_session_setup replaces the trap with its cleanup).
if [ -z "${QUILLORY_XVFB_DISPLAY:-}" ]; then
  QUILLORY_XVFB_DISPLAY=201
  while [ -e "/tmp/.X11-unix/X$QUILLORY_XVFB_DISPLAY" ] || [ -e "/tmp/.X$QUILLORY_XVFB_DISPLAY-lock" ]; do
    QUILLORY_XVFB_DISPLAY=$(( QUILLORY_XVFB_DISPLAY + 1 ))
  done
fi
export QUILLORY_XVFB_DISPLAY
cpu_session_setup "$build"
start_game
sleep 2  # start-up settles
enter_play
sleep 1  # the level's start sound and first frames
# The same play as in the browser: the player runs along the top of the
# frame, a second left, a second right. CPU time comes in clock ticks
# (10 ms at 100 Hz), fine enough over some 400 frames.
before=$(ticks "$game_pid") start=$(date +%s%N)
for (( held = 0; held < seconds; held++ )); do
  if (( held % 2 )); then press Right 0 1; else press Left 0 1; fi
done
after=$(ticks "$game_pid") end=$(date +%s%N)
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the measurement" >&2; exit 1; }
# The game steps 40 frames a second, so the frames played are seconds x 40.
native=$(awk -v t=$(( after - before )) -v hz="$(getconf CLK_TCK)" -v ns=$(( end - start )) \
           'BEGIN { printf "%.3f", 1000 * t / hz / (ns / 1e9 * 40) }')

echo "  navigation to the first title picture (median of $runs fresh tabs, cache disabled):"
while read -r kind name median each; do
  [ "$kind" = title ] || continue
  case $name in
    loopback) label="loopback" ;;
    20mbit) label="20 Mbit/s down/up, 20 ms" ;;
  esac
  printf '    %-26s %8s ms   (runs: %s)\n' "$label" "$median" "${each//,/ }"
done <<<"$browser"
read -r _ played task script thread < <(grep '^play ' <<<"$browser")
echo "  CPU per frame in play at level 1 (${played} s; frames = seconds x 40):"
printf '    %-26s %8s ms   (script %s ms; thread CPU %s ms)\n' "browser main thread" "$task" "$script" "$thread"
printf '    %-26s %8s ms   (%s, all threads; browser/native %s)\n' "native process" "$native" "$build/quillory" \
  "$(awk -v b="$task" -v n="$native" 'BEGIN { if (n > 0) printf "%.1f x", b / n; else print "-" }')"
echo "  (load: $(cut -d' ' -f1-3 /proc/loadavg))"
