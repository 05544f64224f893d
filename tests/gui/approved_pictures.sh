#!/usr/bin/env bash
# The window's approved pictures: six screenshots of the d328 window, taken in
# one session under a virtual X server, against tests/gui/approved/*.png.
#   approved_pictures.sh check BUILD_DIR     compare (a window check)
#   approved_pictures.sh approve BUILD_DIR   write them as the approved ones
# A check that finds a picture changed writes the new picture and a picture of
# the difference into BUILD_DIR/Testing/Temporary, beside the test log.
set -u
mode=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
approved=$here/approved

. "$here/x_session.sh"
require_check_tools
rerun_under_xvfb "$0" "$@"
make_work
fail() {
  echo "FAIL: $*"
  exit 1
}
wait_display

keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.12
  done
  sleep 0.6
}
# Types text key by key without Shift (the terminal keeps its own shift lock).
typeText() {
  local s=$1 c i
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
# The window, menu bar included, into $shots/$1.png.
shots=$work/shots
mkdir -p "$shots"
photo() {
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
}
# A rectangle of the logical 840 x 620 drawing space (below the 25-pixel menu
# bar) as pixels of a window photo: X0,Y0,X1,Y1.
pixels() {
  local gh=$((HEIGHT - 25))
  echo "$(($1 * WIDTH / 840)),$((25 + $2 * gh / 620)),$((($3 * WIDTH + 839) / 840)),$((25 + ($4 * gh + 619) / 620))"
}

# File > Open txt-file as Tape with the path typed into the chooser (the
# toolkit's own or the GTK one: both take a typed path; GTK's opens its
# location field on Ctrl+L; Ctrl+A selects what a field holds already, so that
# the typing replaces it). GTK may drop the first folder of a path typed
# quickly while it lists the root folder, so the path starts with a /..
# that may go without changing the file it names. Tries three times, looking
# at the cassette drive for the light shell of a cassette.
visibleWindows() { xdotool search --onlyvisible --maxdepth 1 --name "" 2>/dev/null; }
openTape() {
  local chooser try before
  for try in 1 2 3; do
    before=$(visibleWindows)
    click 20 12
    click 40 35
    chooser=
    for _ in $(seq 1 50); do
      chooser=$(visibleWindows | grep -vxF "$before" | tail -1)
      [ -n "$chooser" ] && break
      sleep 0.1
    done
    [ -n "$chooser" ] || fail "no file chooser"
    sleep 1.5
    xdotool windowfocus --sync "$chooser" 2>/dev/null
    xdotool key ctrl+l
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 40 "/..$1"
    sleep 0.5
    xdotool key Return
    sleep 1
    # A box (the file was not opened) is closed with its button.
    visibleWindows | grep -vxF "$before" >/dev/null && xdotool key Return
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 0.3
    import -window root -crop "150x14+$((X + 600))+$((Y + 190))" +repage "$work/drive.png"
    awk -v m="$(convert "$work/drive.png" -format '%[fx:mean]' info:)" 'BEGIN { exit !(m > 0.5) }' && return 0
  done
  fail "the tape did not go into the drive"
}

# The pictures are opened by relative path; the printer writes its file into
# the working folder: both in the work folder.
# The window gets a home folder of its own: no settings or recently used
# files of the user's (the GTK chooser lists those and takes typing as a search
# among them).
ln -s "$build/bmp" "$work/bmp"
export HOME=$work
cp "$build/examples/factorial.txt" "$work/factorial.txt"
start "$work" 2>/dev/null
[ "$WIDTH" = 840 ] && [ "$HEIGHT" = 620 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 840x620"

photo panel-start
# 3.14159 into X, moved to Y, then 2.71828; a tape into the drive.
keys 3 period 1 4 1 5 9 Up 2 period 7 1 8 2 8
openTape "$work/factorial.txt"
photo panel-number-tape
keys v
photo panel-edit
keys r
# View > Display, Latin letters (Ctrl), two typed lines.
click 67 12
click 80 35
keys ctrl
typeText "D3-28 DESK COMPUTER WITH THE 15IE VIDEO TERMINAL"
keys Return
typeText "READY."
keys Return
photo display-text
keys F1
photo display-keyboard
keys Home
photo printer-on
close_window

# The Display view's clock counts the seconds since start and its cursor
# blinks: both are left out of the comparison.
declare -A masks
masks[display-text]="$(pixels 736 6 824 36) $(pixels 16 78 34 106)"

status=0
case $mode in
  approve)
    mkdir -p "$approved"
    for f in "$shots"/*.png; do
      convert "$f" -define png:compression-level=9 "$approved/$(basename "$f")"
      echo "approved: tests/gui/approved/$(basename "$f")"
    done
    ;;
  check)
    out=$build/Testing/Temporary
    mkdir -p "$out"
    for f in "$shots"/*.png; do
      name=$(basename "$f" .png)
      # shellcheck disable=SC2086
      result=$("$here/compare_picture.sh" "$f" "$approved/$name.png" "$out/picture-$name" ${masks[$name]:-})
      rc=$?
      echo "$name: $result"
      [ "$rc" = 0 ] || status=1
    done
    [ "$status" = 0 ] || echo "FAIL: pictures differ from the approved ones (scripts/approve-pictures.sh approves a change made on purpose)"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
exit "$status"
