#!/usr/bin/env bash
# Makes the splash screen's clip, sparkle frames and clip animation (see tools/art-media/main.cpp).
# Usage (from the repository root): tools/art-media/make.sh <built tools folder, e.g. build/tools>
# The tool is built here when the folder does not hold it yet (its build folder is the parent).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: tools/art-media/make.sh <folder of the built content tools>" >&2
  exit 2
fi
art="$1/zep-art-media"
if [ ! -x "$art" ]; then
  cmake --build "$1/.." --target zep-art-media
fi

# These folders hold nothing but what the tool makes, so a file it no longer makes goes too.
rm -rf Resources/video Resources/images/fx Resources/xml/clips
mkdir -p Resources/video Resources/images/fx/sparkle Resources/xml/clips
"$art" Resources
