#!/usr/bin/env bash
# What the game costs in a real window while its screen stands still, against a bare SDL2 window
# with an OpenGL 3.3 core context that clears and presents every 16 ms with 1 ms sleeps between
# polls (bench_bare_window, which links nothing of the game), on the X display named by DISPLAY.
# A virtual display does:
#   Xvfb :9 -screen 0 1366x768x24 &   then   DISPLAY=:9 bench/real_window_rest.sh
# Each run measures, one after the other so that both see the same machine load:
#   the game at the idle title (bench_rest --title: the game as its main starts it, through the
#   splash and the preloader), from 2 s after the title shows, over 5 s;
#   the bare window, from 2 s after its first frame, over 5 s;
#   the game idle in the first pack's level 20, 144 tiles (bench_rest --level: entered from the
#   title, nothing clicked), over the 7 s after its fly-in, once the goals window stands open;
#   the bare window again, over 7 s.
# Figures: the resident size (VmRSS at the end of the window) and the CPU time over the window,
# in % of one core, of the main thread and, apart, of all other threads together (the driver's
# rasteriser threads among them), from utime + stime in /proc/<pid>/task/*/stat. A thread that
# ends inside the window loses its share. Every process has fresh profile and runtime folders and
# no sound device. At the end: the medians, and per screen the ratio game / bare of the CPU of
# all threads and the difference game - bare of the resident size.
# Usage: DISPLAY=:N bench/real_window_rest.sh [build folder] [runs]
set -euo pipefail

build=${1:-build}
runs=${2:-3}
bench="$build/bench/bench_rest"
bare="$build/bench/bench_bare_window"
if [ -z "${DISPLAY:-}" ] || [ ! -x "$bench" ] || [ ! -x "$bare" ]; then
  echo "usage: DISPLAY=:N bench/real_window_rest.sh [build folder] [runs] (after a Release build)" >&2
  exit 2
fi
ticks_per_second=$(getconf CLK_TCK)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# CPU ticks of every thread of $1, as "tid ticks" lines.
# Only builtins, so that a reading takes next to no time.
thread_ticks() {
  local stat line fields tid
  for stat in /proc/"$1"/task/*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    # The name in parentheses may hold spaces: the fields are counted after its closing one.
    read -r -a fields <<<"${line##*) }"
    tid=${stat%/stat}
    echo "${tid##*/} $((fields[11] + fields[12]))"
  done
}

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo "-"; }

# Starts bench_rest in mode $1, or the bare window for mode --bare (with the arguments after the
# first four), waits for the line $2
# on its output, sleeps $3 s and samples over $4 s; prints "rss_MB main_% others_%" and stops the
# child. It runs in a subshell of its own (its output is captured), so it stops the child itself.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
sample() {
  local mode=$1 signal=$2 settle=$3 window=$4
  shift 4
  local home="$scratch/home" out="$scratch/out" child
  local program=("$bench" "$mode")
  if [ "$mode" = --bare ]; then program=("$bare"); fi
  rm -rf "$home" && mkdir -m 700 "$home"
  HOME="$home" XDG_DATA_HOME="$home" XDG_RUNTIME_DIR="$home" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "${program[@]}" "$@" >"$out" 2>/dev/null &
  child=$!
  local tries=0
  until grep -qx "$signal" "$out"; do
    if ! kill -0 "$child" 2>/dev/null || [ "$tries" -ge 1200 ]; then
      echo "$mode did not say \"$signal\" within a minute" >&2
      stop "$child"
      exit 1
    fi
    sleep 0.05
    tries=$((tries + 1))
  done
  sleep "$settle"
  local start before after end rss
  start=$EPOCHREALTIME
  before=$(thread_ticks "$child")
  sleep "$window"
  after=$(thread_ticks "$child")
  end=$EPOCHREALTIME
  rss=$(rss_mb "$child")
  # Per thread the ticks at the end less those at the start (none for a thread born inside).
  awk -v main="$child" -v seconds="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v hz="$ticks_per_second" -v rss="$rss" '
    FNR == NR { start[$1] = $2; next }
    { used = $2 - ($1 in start ? start[$1] : 0); if ($1 == main) own += used; else others += used }
    END { scale = 100 / (hz * seconds); printf "%s %.1f %.1f\n", rss, own * scale, others * scale }
  ' <(echo "$before") <(echo "$after")
  stop "$child"
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One "screen run rss main others" line per measurement, for the medians.
figures="$scratch/figures"
: >"$figures"
describe() { read -r rss main others <<<"$2"; echo "$1 $rss MB, main $main %, others $others %"; }

for run in $(seq "$runs"); do
  title=$(sample --title title 2 5)
  bare_title=$(sample --bare ready 2 5 5)
  level=$(sample --level level 0 7)
  bare_level=$(sample --bare ready 2 7 7)
  {
    echo "game_title $title"
    echo "bare_title $bare_title"
    echo "game_level $level"
    echo "bare_level $bare_level"
  } >>"$figures"
  echo "run $run: title: $(describe game "$title"); $(describe bare "$bare_title")" \
    "| level: $(describe game "$level"); $(describe bare "$bare_level")"
done

# Median of column $2 (1 rss, 2 main, 3 others, 4 all threads) of the lines of screen $1.
column_median() {
  awk -v screen="$1" -v column="$2" '$1 == screen { print (column == 4 ? $3 + $4 : $(column + 1)) }' "$figures" | median
}

echo "medians of $runs runs (CPU in % of one core):"
for screen in title level; do
  for who in game bare; do
    key="${who}_$screen"
    printf '  %-5s %-4s rss %6.1f MB  main %5.1f %%  others %5.1f %%  all %5.1f %%\n' "$screen" "$who" \
      "$(column_median "$key" 1)" "$(column_median "$key" 2)" "$(column_median "$key" 3)" "$(column_median "$key" 4)"
  done
  awk -v screen="$screen" -v game_cpu="$(column_median "game_$screen" 4)" -v bare_cpu="$(column_median "bare_$screen" 4)" \
    -v game_rss="$(column_median "game_$screen" 1)" -v bare_rss="$(column_median "bare_$screen" 1)" 'BEGIN {
      printf "  %-5s CPU all threads game/bare %.2f x, resident game-bare %+.1f MB\n", screen,
        (bare_cpu > 0 ? game_cpu / bare_cpu : 0), game_rss - bare_rss }'
done
