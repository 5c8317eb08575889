#!/usr/bin/env bash
# Makes the nonograms content: the pictures of Resources/images/nonograms/game, the palette
# Resources/xml/levels_nonograms/colors.xml and every level Resources/xml/levels_nonograms/<pack>/
# <level>.xml from the sources in tools/nonograms/puzzles/. The tool refuses the lot when a puzzle
# is not a multiple of 5 on each side, has fewer than two or more than six colours, has two colours
# closer than 15 in CIEDE2000 (or a finished clue, dimmed on its panel, that close to an active one of
# another colour), is mostly isolated cells, equals or mirrors another, or is not
# solved by line logic alone. It writes a contact sheet of each pack's solved pictures into the
# sheets folder beside the built tools.
# Usage (from the repository root): tools/nonograms/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: tools/nonograms/make.sh <built tools folder, e.g. build/tools>" >&2
  exit 2
fi
tool="$1/zep-nonograms"
# Built every time, so that an old tool never writes the content.
cmake --build "$1/.." --target zep-nonograms >/dev/null
sheets="$1/../sheets"
mkdir -p "$sheets"
"$tool" art Resources
"$tool" levels tools/nonograms/puzzles Resources "$sheets"
