#!/usr/bin/env bash
# Draws the interface kit into Resources/images/ui/, the cursor Resources/images/cursor.png, the
# particle picture Resources/images/effects/spark.png and the pack backgrounds
# Resources/images/game/backgrounds/1.jpg to 6.jpg and the title pictures Resources/images/title/,
# and writes contact sheets of them (not shipped) into the sheets folder beside the built tools.
# Usage (from the repository root): tools/art-ui/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/zep-art-ui" ]; then
  echo "usage: tools/art-ui/make.sh <folder holding the built zep-art-ui>" >&2
  exit 2
fi
art="$1/zep-art-ui"
sheets="$1/../sheets"
mkdir -p "$sheets"

# The kit folder holds nothing but what the tool draws, so a picture it no longer makes goes too.
rm -rf Resources/images/ui
"$art" Resources "$sheets"
echo "art-ui: contact sheets in $sheets (ui-kit.png, ui-screen.png and one ui-<group>.png per group)"
