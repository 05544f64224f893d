#!/usr/bin/env bash
# Photographs the d328 window under a virtual X server for the README:
#   docs/screenshot.png           the Machine view with a number keyed in
#   docs/screenshot-terminal.png  the Display view with typed text
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ -z "${D328_IN_XVFB:-}" ]; then
  export D328_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

(cd "$build" && exec ./d328) &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  wid=$(xdotool search --name "D3-28-tresmo" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
sleep 1
xdotool windowfocus --sync "$wid"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"

keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.12
  done
  sleep 0.5
}
# Types text key by key without Shift (the terminal keeps its own shift lock).
typeText() {
  local s=$1 c
  for ((i = 0; i < ${#s}; i++)); do
    c=${s:i:1}
    case $c in
      " ") c=space ;;
      "-") c=minus ;;
      ".") c=period ;;
      [A-Z]) c=$(echo "$c" | tr A-Z a-z) ;;
    esac
    xdotool key "$c"
    sleep 0.04
  done
}
photo() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }

# Machine view: 3.14159 into X, Enter, 2.71828 (Y shows the first number).
keys 3 period 1 4 1 5 9 shift+Up 2 period 7 1 8 2 8
photo "$root/docs/screenshot.png"

# Display view: View > Display, Latin letters (Ctrl), a few typed lines.
xdotool mousemove $((X + 67)) $((Y + 12)) click 1
sleep 0.3
xdotool mousemove $((X + 80)) $((Y + 35)) click 1
sleep 0.5
keys ctrl
typeText "D3-28 DESK COMPUTER WITH THE 15IE VIDEO TERMINAL"
keys Return
typeText "READY."
keys Return
photo "$root/docs/screenshot-terminal.png"
echo "written: docs/screenshot.png docs/screenshot-terminal.png"
