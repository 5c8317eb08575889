#!/usr/bin/env bash
# Packs the pictures that widgets take by name into the atlases of Resources/atlases/. Each
# "pack" line below makes one atlas, "<name>.xml" with its pages "<name>_<page>.png", from
# pictures and folders of Resources/ whose ids stay their content paths ("images/cursor.png").
# Pictures of a later screen get an atlas line of their own here. Runs after the scripts that
# draw the pictures.
#
# Left out on purpose: the pack backgrounds (large opaque JPEG pictures; the packer takes PNG
# only) and the particle picture (an emitter loads its texture file itself and draws it whole,
# so a packed copy would never be used). A picture that a widget repeats over its size ("Tiled")
# must stay out as well: repeating needs a texture of its own.
# Usage (from the repository root): tools/atlas/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/zep-atlas" ]; then
  echo "usage: tools/atlas/make.sh <folder holding the built zep-atlas>" >&2
  exit 2
fi
atlas="$1/zep-atlas"
out=Resources/atlases

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# pack <atlas name> <path below Resources/>...: the packer reads one folder, so the pictures are
# gathered under a scratch root in their own places first.
pack() {
  local name=$1 path
  shift
  rm -rf "$work/$name"
  for path in "$@"; do
    if [ ! -e "Resources/$path" ]; then
      echo "atlas/make.sh: Resources/$path is missing; run the script that draws it first" >&2
      exit 1
    fi
    mkdir -p "$work/$name/$(dirname "$path")"
    cp -R "Resources/$path" "$work/$name/$path"
  done
  "$atlas" --root "$work/$name" "$work/$name" "$name" "$out"
}

# The interface kit. The cursor stays a picture of its own: it is drawn from the first frame on,
# and taking it from the kit's page would decode the whole page before the splash shows.
pack ui images/ui
# One atlas per tile set, so that a board draws all its tiles from one page.
for folder in Resources/images/game/tiles/*/; do
  [ -d "$folder" ] || continue
  set=$(basename "$folder")
  pack "tiles_$set" "images/game/tiles/$set"
done
