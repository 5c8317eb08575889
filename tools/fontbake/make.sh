#!/usr/bin/env bash
# Bakes the game's bitmap fonts into Resources/fonts/, copies the font licences beside them and
# writes the font list Resources/xml/fonts.xml.
# Usage (from the repository root): tools/fontbake/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/zep-fontbake" ]; then
  echo "usage: tools/fontbake/make.sh <folder holding the built zep-fontbake>" >&2
  exit 2
fi
bake="$1/zep-fontbake"

dejavu=/usr/share/fonts/truetype/dejavu
comfortaa=/usr/share/fonts/truetype/comfortaa
cantarell=/usr/share/fonts/opentype/cantarell
for file in "$dejavu/DejaVuSans.ttf" "$dejavu/DejaVuSans-Bold.ttf" "$comfortaa/Comfortaa-Bold.ttf" \
            "$cantarell/Cantarell-Regular.otf"; do
  if [ ! -f "$file" ]; then
    echo "make.sh: $file is missing; scripts/setup installs the fonts" >&2
    exit 1
  fi
done

# Every character the texts use in any language, plus the whole of Latin-1, the Russian alphabet
# and the common typographic marks, so that new texts rarely need a new bake.
chars=(--chars-xml Resources/xml/strings.xml --chars-file tools/fontbake/charset.txt)

# Warm light letters with a soft dark brown outline for titles, headers and buttons.
warm='#FFFFF1D6'
rim='#D8402008'

# The few letters a typeface lacks (Comfortaa has no U+0149, Cantarell no U+0132, U+0133, U+0149 or
# U+017F, all in the player's name set) come from DejaVu Sans of the same weight.
comfortaa_bold=(--font "$comfortaa/Comfortaa-Bold.ttf" --fallback-font "$dejavu/DejaVuSans-Bold.ttf")
cantarell_regular=(--font "$cantarell/Cantarell-Regular.otf" --fallback-font "$dejavu/DejaVuSans.ttf")

out=Resources/fonts
mkdir -p "$out"

font() {  # name, then the style arguments
  local name=$1
  shift
  "$bake" "$@" "${chars[@]}" --png "$out/$name.png" --descriptor "$out/$name.xml"
}

font title  "${comfortaa_bold[@]}" --size 48 --color "$warm" \
            --outline 3 --outline-color "$rim" --shadow 0,3 --shadow-color '#70000000' --soften 1
font header "${comfortaa_bold[@]}" --size 34 --color "$warm" \
            --outline 2 --outline-color "$rim" --soften 1
font button "${comfortaa_bold[@]}" --size 28 --color "$warm" \
            --outline 2 --outline-color "$rim" --soften 1
# The nonograms clue digits: the button letters, which the game tints with each run's colour, with
# a crisp dark rim, nearly opaque, since the rim is what a clue of a light colour reads by on its
# light panel, even at the small scale of the widest puzzles (the letters' fill stays the only
# opaque colour of the page).
font clue   "${comfortaa_bold[@]}" --size 28 --color "$warm" \
            --outline 2 --outline-color '#F42A1405'
# Plain white body text: layouts tint it with their own colours.
font body   "${cantarell_regular[@]}" --size 22 --color '#FFFFFFFF'
# The statistics overlay: small, with a shadow that keeps it readable over any scene.
font text   --font "$dejavu/DejaVuSans.ttf" --size 16 --color '#FFFFFFFF' \
            --shadow 1,1 --shadow-color '#C0000000'

cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE-DejaVu.txt"
cp /usr/share/doc/fonts-comfortaa/copyright "$out/LICENSE-Comfortaa.txt"
cp /usr/share/doc/fonts-cantarell/copyright "$out/LICENSE-Cantarell.txt"

{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<fonts>'
  for name in title header button clue body text; do
    echo "  <font name=\"$name\" descPath=\"fonts/$name.xml\" texturePath=\"fonts/$name.png\"/>"
  done
  echo '</fonts>'
} > Resources/xml/fonts.xml
