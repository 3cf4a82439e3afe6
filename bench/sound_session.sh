#!/bin/bash
# Records what a player hears in about 60 s: the title music, then a game
# started and played blind (lines drawn from the top edge and back, so
# there are captures, and sooner or later deaths), all with the effects
# over the game music. Then prints, for the title part and the game part,
# the left/right correlation, the count of samples at full scale and the
# loudness (RMS), and keeps the recording as raw 16-bit stereo at 44100 Hz.
#
# Usage: bench/sound_session.sh [BUILD_DIR] [RAW_FILE]
#   (defaults: build, and sound_session.raw in the current directory).
# QUILLORY_MUSIC_ONLY=1 switches the effects off first (F9), to hear the
# two modules alone.
# Needs Xvfb, xdotool and python3 (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/cpu_session.sh

raw=$(realpath -m "${2:-sound_session.raw}")
cpu_session_setup "${1:-build}"
export QUILLORY_SOUND_FILE="$raw"
start_game
[ -n "${QUILLORY_MUSIC_ONLY:-}" ] && press F9 0.1
sleep 10                       # the title music alone
title_end=$(( $(stat -c %s "$raw") / 4 ))
enter_play 1
for round in 1 2 3 4 5 6; do   # down, across, back up to the top edge
  press Down 0.1 $(( round % 3 + 1 ))
  press Right 0.1 1
  press Up 0.5 $(( round % 3 + 2 ))
  press Left 0.5 0.3
done
sleep 3
kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
game_pid=""

python3 - "$raw" "$title_end" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
title_end = 2 * int(sys.argv[2])
def report(name, part):
    left, right = part[0::2], part[1::2]
    n = len(left)
    if n == 0:
        print(f"{name}: nothing recorded"); return
    ml, mr = sum(left) / n, sum(right) / n
    vl = sum(x * x for x in left) / n - ml * ml
    vr = sum(x * x for x in right) / n - mr * mr
    cov = sum(x * y for x, y in zip(left, right)) / n - ml * mr
    corr = cov / math.sqrt(vl * vr) if vl > 0 and vr > 0 else float("nan")
    full = sum(1 for x in part if x >= 32767 or x <= -32768)
    rms = math.sqrt((vl + ml * ml + vr + mr * mr) / 2) / 32768
    db = 20 * math.log10(rms) if rms > 0 else float("-inf")
    peak = max(abs(x) for x in part)
    print(f"{name}: {n / 44100:.1f} s, L/R correlation {corr:.2f}, "
          f"{full} samples at full scale, RMS {db:.1f} dBFS, peak {peak}")
report("title", samples[:title_end])
report("game", samples[title_end:])
PY
