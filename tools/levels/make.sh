#!/usr/bin/env bash
# Writes the mahjong levels of pack 1 (Resources/xml/levels/1/1.xml to 20.xml) from their shape
# descriptions in tools/levels/designs/pack1.txt, checks that the game's level builder deals every
# one of them without a random fallback over 200 seeds in normal and relaxed mode, and draws each
# level as the game lays it out (not shipped) into the sheets folder beside the built tools.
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

"$levels" write tools/levels/designs/pack1.txt Resources
"$levels" check Resources 1
"$levels" pictures tools/levels/designs/pack1.txt Resources "$sheets"
echo "levels: pictures in $sheets/pack-1"
