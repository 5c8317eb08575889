#!/usr/bin/env bash
# Full screen and windowed, both ways, in a real window on the X display named by DISPLAY. A
# virtual display does:
#   Xvfb :11 -screen 0 1366x768x24 &   then   DISPLAY=:11 bench/real_window_modes.sh
# The game starts with fresh profile and runtime folders and no sound device, opens the options
# window from the title and switches the mode N times by the options window's full-screen box,
# then N times by Alt+Enter; with --wm also three times by a double click on the title bar (each
# followed by Alt+Enter back). --wm runs openbox on the display (installed with apt-get when
# missing) unless a window manager runs there already.
# After each switch it checks, on a screenshot taken at once and on one taken 1.5 s later:
#   - the client area: full screen at (0, 0) with the display's size; windowed with the first size
#     of 1366 x 768, 1024 x 768, 1067 x 600, 854 x 480, 800 x 600, 640 x 480 that leaves 50
#     pixels to spare on the display, centred (its frame, with a window manager);
#   - the frame: the client area scaled to 683 x 384 against the one at the start, where a
#     cropped, shifted or letterboxed frame differs widely (RMSE in 0 .. 1, "frame");
#   - the full-screen box: its picture against the ticked one at the start ("box").
# Screenshots go to the folder given (a new temporary folder otherwise), named after the step.
# Usage: DISPLAY=:N bench/real_window_modes.sh [--wm] [build folder] [switches] [shots folder]
set -euo pipefail

wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
build=${1:-build}
switches=${2:-10}
shots=${3:-$(mktemp -d /tmp/real_window_modes.XXXXXX)}
game=${GAME:-$build/bin/zep-mahjong}
if [ -z "${DISPLAY:-}" ] || [ ! -x "$game" ]; then
  echo "usage: DISPLAY=:N bench/real_window_modes.sh [--wm] [build folder] [switches] [shots folder] (after a build)" >&2
  exit 2
fi
mkdir -p "$shots"

# The tools, from Debian's packages when missing.
need() {
  local command=$1 package=$2
  command -v "$command" >/dev/null 2>&1 && return 0
  if [ "$(id -u)" = 0 ]; then apt-get install -y "$package" >/dev/null; else sudo apt-get install -y "$package" >/dev/null; fi
}
need xdotool xdotool
need xwininfo x11-utils
need import imagemagick
need compare imagemagick

scratch=$(mktemp -d)
game_pid=""
wm_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ "$wm" = 1 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  need openbox openbox
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
fi

# A runtime folder of its own: another instance of the game elsewhere would hold the lock.
mkdir -p "$scratch/run"
chmod 700 "$scratch/run"
(cd "$(dirname "$game")" && exec env HOME="$scratch" XDG_DATA_HOME="$scratch" XDG_RUNTIME_DIR="$scratch/run" \
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "./$(basename "$game")") >"$shots/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --class ZeplandGameEngineClass 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "the game's window did not appear (see $shots/game.log)" >&2
  exit 1
fi
sleep 12  # the splash, then the title

read -r desktop_w desktop_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
# The framed size: the first of the ladder with 50 pixels to spare on either axis.
framed_w=0
framed_h=0
for size in 1366x768 1024x768 1067x600 854x480 800x600 640x480; do
  w=${size%x*}
  h=${size#*x}
  if [ $((w + 50)) -lt "$desktop_w" ] && [ $((h + 50)) -lt "$desktop_h" ]; then
    framed_w=$w
    framed_h=$h
    break
  fi
done

# x y width height of the client area on the screen.
client() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# The screen point of a point in design units (origin at the window's centre, y down), with the
# scale the game uses for a window of that size (the height's, or the width's when narrower).
screen_point() {
  local dx=$1 dy=$2
  read -r x y w h < <(client)
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v dx="$dx" -v dy="$dy" 'BEGIN {
    s = h / 768; if (w / s < 1024) s = w / 1024
    printf "%d %d\n", x + w / 2 + dx * s, y + h / 2 + dy * s }'
}
click_at() {
  read -r px py < <(screen_point "$1" "$2")
  xdotool mousemove "$px" "$py" click 1
}
# The pointer rests on the water at the lower left, where it covers nothing that is compared.
rest_pointer() {
  read -r px py < <(screen_point -560 330)
  xdotool mousemove "$px" "$py"
}
# The client area of a screenshot, scaled to 683 x 384 (half the design width of a 16:9 window).
shoot() {
  local name=$1
  read -r x y w h < <(client)
  import -window root "$shots/$name.png"
  convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '683x384!' "$shots/$name.client.png"
}
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/' || true; }
# The full-screen box (45, -6 in design units) in the scaled client area.
box_crop() { convert "$1" -crop 20x20+354+179 +repage "$2"; }

fails=0
fullscreen=1  # a fresh profile starts in full screen
check() {
  local step=$1 early=$2 late=$3 problems=""
  read -r x y w h < <(client)
  if [ "$fullscreen" = 1 ]; then
    [ "$x $y $w $h" = "0 0 $desktop_w $desktop_h" ] || problems+=" geometry"
  else
    # Centred: with a window manager the frame is, and the client lies within its borders.
    local cx=$(((desktop_w - w) / 2)) cy=$(((desktop_h - h) / 2))
    [ "$w $h" = "$framed_w $framed_h" ] || problems+=" size"
    [ $((x - cx)) -ge -2 ] && [ $((x - cx)) -le 8 ] && [ $((y - cy)) -ge -2 ] && [ $((y - cy)) -le 24 ] ||
      problems+=" position"
  fi
  local frame_early frame_late box
  frame_early=$(rmse "$shots/$early.client.png" "$shots/start.client.png")
  frame_late=$(rmse "$shots/$late.client.png" "$shots/start.client.png")
  box_crop "$shots/$late.client.png" "$scratch/box.png"
  box=$(rmse "$scratch/box.png" "$scratch/box_ticked.png")
  awk -v e="$frame_early" -v l="$frame_late" 'BEGIN { exit !(e < 0.08 && l < 0.08) }' || problems+=" frame"
  local ticked
  ticked=$(awk -v b="$box" 'BEGIN { print (b < 0.12) ? 1 : 0 }')
  [ "$ticked" = "$fullscreen" ] || problems+=" box"
  printf '%-14s %-10s client %4s,%-4s %4sx%-4s frame %s / %s box %s %s\n' "$step" \
    "$([ "$fullscreen" = 1 ] && echo full || echo windowed)" "$x" "$y" "$w" "$h" "$frame_early" "$frame_late" \
    "$([ "$ticked" = 1 ] && echo ticked || echo unticked)" "${problems:-ok}"
  [ -z "$problems" ] || fails=$((fails + 1))
}
switch() {
  local step=$1
  shift
  fullscreen=$((1 - fullscreen))
  "$@"
  sleep 0.15
  rest_pointer
  shoot "$step.early"
  sleep 1.5
  shoot "$step"
  check "$step" "$step.early" "$step"
}
by_box() { click_at 45 -6; }
by_keys() { xdotool key alt+Return; }
by_title_bar() {
  read -r x y w h < <(client)
  xdotool mousemove $((x + 60)) $((y - 10)) click --repeat 2 --delay 80 1
}

echo "display ${desktop_w}x${desktop_h}, framed size ${framed_w}x${framed_h}, window manager: $([ "$wm" = 1 ] && echo yes || echo no)"
click_at 0 108  # the title's options button
sleep 1.5
rest_pointer
sleep 0.3
shoot start
box_crop "$shots/start.client.png" "$scratch/box_ticked.png"

for i in $(seq "$switches"); do switch "box.$i" by_box; done
for i in $(seq "$switches"); do switch "keys.$i" by_keys; done
if [ "$wm" = 1 ]; then
  [ "$fullscreen" = 1 ] && switch "keys.back" by_keys
  for i in 1 2 3; do
    switch "title.$i" by_title_bar
    switch "title.$i.back" by_keys
  done
fi

echo "screenshots in $shots"
if [ "$fails" -gt 0 ]; then
  echo "$fails switches failed"
  exit 1
fi
echo "every switch ended in the mode asked for"
