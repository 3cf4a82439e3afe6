#!/bin/bash
# Lays out the data set for the page in two parts (see web/page.js):
#   pack-data.sh ONEARC DATA_DIR FONT FONT_PATH OUT_DIR
# first: what the game reads before its title shows (the title's picture and
# music, the effects), loose; later, in the order the game needs them: the
# archives without those members (the menus' pictures first), and the
# message boxes' font. Nothing before the title then opens an archive. A loose file stands for its archive member, so the
# game reads the same bytes as from the desktop's archives. files.json lists
# both parts for the page.
set -euo pipefail
onearc=$1 data=$2 font=$3 font_path=$4 out=$5
first_pictures=(TITEL.PIX)
effects=(CLICK.WAV MONSTER.WAV GEFUELLT.WAV LOS.WAV TOT.WAV LEBEN.WAV)
rm -rf "$out" && mkdir -p "$out"
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT

# Every member of an archive but the given ones, as an archive again.
without() {
  local archive=$1; shift
  mkdir -p "$work/$archive"
  "$onearc" extract -C "$work/$archive" "$data/$archive" >/dev/null
  local members=()
  while read -r _ _ name; do
    local skip=0
    for left in "$@"; do [ "$name" = "$left" ] && skip=1; done
    [ $skip = 1 ] || members+=("$name=$work/$archive/$name")
  done < <("$onearc" list "$data/$archive" | tail -n +2)
  (cd "$work" && "$onearc" create "$out/$archive" "${members[@]}" >/dev/null)
}

"$onearc" extract -C "$out" "$data/DATA.ONE" "${first_pictures[@]}" >/dev/null
"$onearc" extract -C "$out" "$data/ONLY.ONE" TITEL.MOD >/dev/null
"$onearc" extract -C "$out" "$data/AUDIO.ONE" "${effects[@]}" >/dev/null
without DATA.ONE "${first_pictures[@]}"
without ONLY.ONE TITEL.MOD
cp "$data/VIDEO.ONE" "$out/"
cp "$font" "$out/font.ttf"

entry() { printf '{"file": "%s", "size": %d}' "$1" "$(stat -c %s "$out/$1")"; }
list() {
  local first=1
  for file in "$@"; do
    [ $first = 1 ] || printf ', '
    first=0
    entry "$file"
  done
}
{
  printf '{\n  "first": ['; list "${first_pictures[@]}" TITEL.MOD "${effects[@]}"; printf '],\n'
  printf '  "later": ['; list DATA.ONE ONLY.ONE VIDEO.ONE; printf '],\n'
  printf '  "font": {"file": "font.ttf", "size": %d, "path": "%s"}\n}\n' "$(stat -c %s "$out/font.ttf")" "$font_path"
} > "$out/files.json"
