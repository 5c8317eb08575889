#!/usr/bin/env bash
# Resident memory of the game in a real window against a bare SDL2 window with an OpenGL 3.3
# context (bench_memory --bare), on the X display named by DISPLAY. A virtual display does:
#   Xvfb :9 -screen 0 1366x768x24 &   then   DISPLAY=:9 bench/real_window_memory.sh
# Runs alternate between the game and the bare window, so that both see the same machine load.
# The game runs with fresh profile and runtime folders and no sound device; its VmRSS is read from
# /proc/<pid>/status at the splash (2 s after the start) and at the title (12 s after the start).
# The figures in a level come from bench_memory --level, which drives the same game.
# GAME=<executable> measures another build of the game against the same bare window.
# Usage: bench/real_window_memory.sh [build folder] [runs]
set -euo pipefail

build=${1:-build}
runs=${2:-3}
game=${GAME:-$build/bin/zep-mahjong}
bare="$build/bench/bench_memory"
if [ -z "${DISPLAY:-}" ] || [ ! -x "$game" ] || [ ! -x "$bare" ]; then
  echo "usage: DISPLAY=:N bench/real_window_memory.sh [build folder] [runs] (after a build)" >&2
  exit 2
fi

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo "-"; }

for run in $(seq "$runs"); do
  scratch=$(mktemp -d)
  # A runtime folder of its own: another instance of the game elsewhere would hold the lock.
  HOME="$scratch" XDG_DATA_HOME="$scratch" XDG_RUNTIME_DIR="$scratch" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$game" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  splash=$(rss_mb "$pid")
  sleep 10
  title=$(rss_mb "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  window=$(SDL_AUDIODRIVER=dummy "$bare" --bare 2>/dev/null | awk '$1 == "rss_MB" { printf "%.1f", $2 }')
  echo "run $run: game splash $splash MB, game title $title MB, bare window $window MB"
done
