#!/bin/bash
# Lays out the data set for the page in two parts (see web/page.js):
#   pack-data.sh ONEARC DATA_DIR FONT FONT_PATH OUT_DIR
# first: what the game reads before its title shows (the title's picture and
# music, the effects), loose; later, in the order the game needs them: the
# archives without those members (the menus' pictures first), and the
# message boxes' font. Nothing before the title then opens an archive.
# DATA.ONE comes in two forms, with the English pictures and with the
# German ones (DATA-DE.ONE), and the page takes the one of its language; the
# font is cut down to the letters the boxes can show (Windows-1252). A loose file stands for its archive member, so the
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
german=(MENU1.PIX MENU2.PIX MENU3.PIX START1.PIX GAMEOVER.PIX TABLE.PIX)
english=(EMENU1.PIX EMENU2.PIX EMENU3.PIX ESTART1.PIX EGAMEOVER.PIX ETABLE.PIX)
without DATA.ONE "${first_pictures[@]}" "${german[@]}"
mv "$out/DATA.ONE" "$work/DATA-EN.ONE"
without DATA.ONE "${first_pictures[@]}" "${english[@]}"
mv "$out/DATA.ONE" "$out/DATA-DE.ONE"
mv "$work/DATA-EN.ONE" "$out/DATA.ONE"
without ONLY.ONE TITEL.MOD
cp "$data/VIDEO.ONE" "$out/"
windows_1252="U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,\
U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122,U+FFFD"
pyftsubset "$font" --unicodes="$windows_1252" --layout-features='*' --output-file="$out/font.ttf" 2>/dev/null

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
  printf '  "later": [{"file": "DATA.ONE", "size": %d, "de": %s}, ' "$(stat -c %s "$out/DATA.ONE")" "$(entry DATA-DE.ONE)"
  list ONLY.ONE VIDEO.ONE; printf '],\n'
  printf '  "font": {"file": "font.ttf", "size": %d, "path": "%s"}\n}\n' "$(stat -c %s "$out/font.ttf")" "$font_path"
} > "$out/files.json"
