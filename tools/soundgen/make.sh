#!/usr/bin/env bash
# Regenerates Resources/sounds/*.ogg, Resources/music/*.ogg and Resources/xml/sounds.xml.
# Usage (from the repository root): tools/soundgen/make.sh <built tools folder, e.g. build/tools>
set -euo pipefail
tools="${1:?usage: tools/soundgen/make.sh <built tools folder>}"
"$tools/zep-soundgen" Resources
