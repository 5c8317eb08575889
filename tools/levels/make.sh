#!/usr/bin/env bash
# Writes the mahjong levels of every pack (Resources/xml/levels/<pack>/1.xml to 20.xml) from their
# shape descriptions in tools/levels/designs/pack<pack>.txt. The tool refuses the lot when any
# level breaks a rule: outside its pack's tile range, a layout that another level has, or a deal
# of the game's level builder that falls back to random pairs on any of 200 seeds in normal or
# relaxed mode. It then prints each pack's builder numbers and draws each level as the game lays
# it out, with an overview per pack (not shipped), into the sheets folder beside the built tools.
# Usage (from the repository root): tools/levels/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: tools/levels/make.sh <built tools folder, e.g. build/tools>" >&2
  exit 2
fi
levels="$1/zep-levels"
# The tool lives in the same build as the others; build it when it is not there yet.
if [ ! -x "$levels" ]; then
  cmake --build "$1/.." --target zep-levels
fi
sheets="$1/../sheets"
mkdir -p "$sheets"

designs=()
for pack in 1 2 3 4 5 6; do
  if [ -f "tools/levels/designs/pack$pack.txt" ]; then designs+=("tools/levels/designs/pack$pack.txt"); fi
done
"$levels" write "${designs[@]}" Resources
for file in "${designs[@]}"; do
  pack=${file##*/pack}
  pack=${pack%.txt}
  echo "levels: pack $pack"
  "$levels" check Resources "$pack"
  "$levels" pictures "$file" Resources "$sheets"
done
echo "levels: pictures in $sheets/pack-<pack>"
