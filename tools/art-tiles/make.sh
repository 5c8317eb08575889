#!/usr/bin/env bash
# Draws the three tile sets into Resources/images/game/tiles/<set>/, checks them, draws the level
# editor's pictures into Resources/images/mahjong/editor/ from set 1, and writes their
# contact sheets (not shipped) into the sheets folder beside the built tools.
# Usage (from the repository root): tools/art-tiles/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/zep-art-tiles" ]; then
  echo "usage: tools/art-tiles/make.sh <folder holding the built zep-art-tiles>" >&2
  exit 2
fi
art="$1/zep-art-tiles"
sheets="$1/../sheets"
mkdir -p "$sheets"

"$art" draw Resources
"$art" check Resources
"$art" editor Resources
"$art" sheets Resources "$sheets"
echo "art-tiles: contact sheets in $sheets"
