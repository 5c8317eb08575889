#!/usr/bin/env bash
# Draws the comics' story pages Resources/images/comics/start_1.jpg ... final_4.jpg, the nonograms
# edition's Resources/images/nonograms/comics/start_1.jpg ... final_4.jpg, and writes their
# contact sheet (not shipped) as comics.png into the sheets folder beside the built tools.
# Usage (from the repository root): tools/art-comics/make.sh <built tools folder, e.g. build/tools>
# The tool is built here when the folder does not hold it yet (its build folder is the parent).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: tools/art-comics/make.sh <folder of the built content tools>" >&2
  exit 2
fi
art="$1/zep-art-comics"
if [ ! -x "$art" ]; then
  cmake --build "$1/.." --target zep-art-comics
fi
sheets="$1/../sheets"
mkdir -p "$sheets"

# The folders hold nothing but what the tool draws, so a page it no longer makes goes too.
rm -rf Resources/images/comics Resources/images/nonograms/comics
"$art" Resources "$sheets"
echo "art-comics: contact sheet in $sheets/comics.png"
