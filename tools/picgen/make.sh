#!/usr/bin/env bash
# Regenerates the Resources/ files made by zep-picgen. It owns none yet: the art draws the game's
# pictures with the picgen library. Usage: tools/picgen/make.sh <built tools folder>
set -euo pipefail
