#!/usr/bin/env bash
# Draws the splash scene's logo Resources/Branch/1.png.
# Usage (from the repository root): tools/art-splash/make.sh <built tools folder, e.g. build/tools>
# The tool is built here when the folder does not hold it yet (its build folder is the parent).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: tools/art-splash/make.sh <folder of the built content tools>" >&2
  exit 2
fi
art="$1/zep-art-splash"
if [ ! -x "$art" ]; then
  cmake --build "$1/.." --target zep-art-splash
fi

# The folder holds nothing but what the tool draws, so a logo it no longer makes goes too.
rm -rf Resources/Branch
mkdir -p Resources/Branch
"$art" Resources
