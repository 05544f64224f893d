#!/usr/bin/env bash
# End-to-end checks of the d328 window under a virtual X server: keys are
# pressed with xdotool, the window is photographed with ImageMagick, and the
# checks look at regions of the picture.
#   window_e2e.sh SCENARIO BUILD_DIR
# The window is a required part of the build, so missing tools are a failure
# that names what to install.
set -u
scenario=$1
build=$(cd "$2" && pwd)

. "$(dirname "$0")/x_session.sh"
require_check_tools
# A high-density screen: 192 dpi, large enough for the doubled window.
if [ "$scenario" = high-density ]; then export D328_XVFB_SCREEN=2400x1700x24 D328_XVFB_DPI=192; fi
rerun_under_xvfb "$0" "$@"
make_work

fail() {
  echo "FAIL: $*"
  if [ -n "${D328_E2E_KEEP:-}" ]; then cp -r "$work" "$D328_E2E_KEEP"; fi
  exit 1
}

wait_display

keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
  sleep 0.5
}

# Screenshot of the whole screen into $1.
shot() { import -window root "$1"; }

# A region of the logical 840 x 620 drawing space (below the 25-pixel menu
# bar), cut from screenshot $1 into $2: x y w h in logical units.
region() {
  local img=$1 out=$2 lx=$3 ly=$4 lw=$5 lh=$6
  local gh=$((HEIGHT - 25))
  local px=$((X + lx * WIDTH / 840)) py=$((Y + 25 + ly * gh / 620))
  local pw=$((lw * WIDTH / 840)) ph=$((lh * gh / 620))
  convert "$img" -crop "${pw}x${ph}+${px}+${py}" +repage "$out"
}

# Mean brightness (0..1) of one channel of an image: r, g or b.
mean() { convert "$1" -format "%[fx:mean.$2]" info:; }

differs() { [ "$(convert "$1" "$2" -compose difference -composite -format '%[fx:maxima]' info:)" != "0" ]; }

gt() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The columns of image $1 (x = 1 .. width - 2) whose mean brightness stands
# more than 1.5 % above both neighbours: a seam in a plain area.
lighter_columns() {
  convert "$1" -colorspace gray -scale "$(identify -format %w "$1")x1!" -depth 16 txt:- |
    sed -nE 's/^([0-9]+),0: \(([0-9.]+).*/\1 \2/p' |
    awk '{ v[NR] = $2; x[NR] = $1 } END { for (i = 2; i < NR; i++) if (v[i] > v[i-1] + 1000 && v[i] > v[i+1] + 1000) print x[i] }'
}

# True when the logical point ($2, $3) of a new screenshot is not black.
drawn_at() {
  shot "$work/probe.png"
  local px=$((X + $1 * WIDTH / 840)) py=$((Y + 25 + $2 * (HEIGHT - 25) / 620))
  [ "$(convert "$work/probe.png" -crop "1x1+$px+$py" -format '%[fx:maxima > 0.1]' info:)" = 1 ]
}

case $scenario in
  startup)
    start "$build"
    shot "$work/s.png"
    region "$work/s.png" "$work/panel.png" 60 300 100 60
    region "$work/s.png" "$work/line1.png" 220 91 300 32
    region "$work/s.png" "$work/line2.png" 220 177 300 32
    region "$work/s.png" "$work/margin.png" 0 0 30 30
    # The panel face is light, the margin black, the indicator digits green.
    gt "$(mean "$work/panel.png" r)" 0.5 || fail "no panel picture"
    gt 0.05 "$(mean "$work/margin.png" r)" || fail "margin not black"
    gt "$(mean "$work/line1.png" g)" "$(mean "$work/line1.png" r)" || fail "line 1 shows no digits"
    gt "$(mean "$work/line2.png" g)" 0.1 || fail "line 2 shows no digits"
    [ "$(xdotool getwindowname "$wid")" = " D3-28-tresmo 1.2 " ] || fail "title"
    ;;
  panel-keys)
    start "$build"
    shot "$work/a.png"
    keys 1 2 period 5
    shot "$work/b.png"
    region "$work/a.png" "$work/a1.png" 220 91 300 32
    region "$work/b.png" "$work/b1.png" 220 91 300 32
    region "$work/a.png" "$work/a2.png" 220 177 300 32
    region "$work/b.png" "$work/b2.png" 220 177 300 32
    differs "$work/a2.png" "$work/b2.png" || fail "indicator line 2 did not change"
    # Esc asks " You are sure? "; Yes resets: line 2 shows the zeros again.
    xdotool key Escape
    wait_box " You are sure\? " || fail "no reset question"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    sleep 1
    xdotool search --name " You are sure\? " >/dev/null 2>&1 && fail "the reset question stayed open"
    ;;
  terminal)
    start "$build"
    # View > Display.
    click 67 12
    click 80 35
    shot "$work/a.png"
    region "$work/a.png" "$work/a0.png" 20 34 200 24
    keys F5 F6 h e l l o
    shot "$work/b.png"
    region "$work/b.png" "$work/b0.png" 20 34 200 24
    region "$work/b.png" "$work/panel.png" 60 300 100 60
    gt 0.05 "$(mean "$work/panel.png" r)" || fail "the panel is still shown"
    gt "$(mean "$work/b0.png" g)" "$(awk -v a="$(mean "$work/a0.png" g)" 'BEGIN { print a + 0.03 }')" ||
      fail "typed letters do not appear on row 0"
    # F1 shows the keyboard picture with its lamps.
    keys F1
    shot "$work/c.png"
    region "$work/c.png" "$work/kb.png" 60 300 400 200
    gt "$(mean "$work/kb.png" r)" 0.15 || fail "no keyboard picture"
    ;;
  second-question)
    # Option key D asks "Change delay?"; Yes brings "Change dwN_delay?" right
    # after it. The second box must stand over the blanked picture too, not
    # over the keyboard picture repainted when the first box went away.
    start "$build"
    click 67 12
    click 80 35
    keys F1
    shot "$work/a.png"
    region "$work/a.png" "$work/a1.png" 40 500 200 100
    gt "$(mean "$work/a1.png" r)" 0.1 || fail "no keyboard picture before the questions"
    xdotool key d
    wait_box "^Change delay\?$" || fail "no first question"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    wait_box "^Change dwN_delay\?$" || fail "no second question"
    sleep 1
    shot "$work/b.png"
    region "$work/b.png" "$work/b1.png" 40 500 200 100
    gt 0.05 "$(mean "$work/b1.png" r)" || fail "the second question does not stand over a black window"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Escape
    ;;
  missing-picture)
    mkdir -p "$work/bmp"
    cp "$build"/bmp/*.bmp "$work/bmp/"
    rm "$work/bmp/d_klav_512-256_red.bmp"
    (cd "$work" && exec "$build/d328") &
    pid=$!
    wait_box "^ERROR$" 100 || fail "no ERROR box"
    xdotool search --name "D3-28-tresmo" >/dev/null 2>&1 && fail "the main window stayed open"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    retry 50 process_ended
    wait "$pid"
    rc=$?
    pid=
    [ "$rc" = 0 ] || fail "exit code $rc"
    ;;
  high-density)
    # The window opens twice as large each way (the menu bar keeps its 25
    # pixels) and draws the 2x pictures.
    D328_STDERR="$work/stderr" start "$build" --stats
    [ "$WIDTH" = 1680 ] && [ "$HEIGHT" = $((25 + 2 * 595)) ] || fail "window is $WIDTH x $HEIGHT, not 1680 x 1215"
    shot "$work/s.png"
    region "$work/s.png" "$work/panel.png" 60 300 100 60
    gt "$(mean "$work/panel.png" r)" 0.5 || fail "no panel picture"
    # At 2.6 pixels a unit, where a pixel's centre falls just right of the
    # border of two tiles (x = 296), no column of the plain glass between the
    # indicator lines is lighter than its neighbours.
    xdotool windowsize "$wid" 2188 1575
    retry 50 eval 'eval "$(xdotool getwindowgeometry --shell "$wid")"; [ "$WIDTH" = 2188 ]' || fail "no resize"
    retry 50 drawn_at 790 540 || fail "the picture was not drawn at the new size"
    region "$work/probe.png" "$work/glass.png" 280 137 40 26
    seams=$(lighter_columns "$work/glass.png")
    [ -z "$seams" ] || fail "seam columns at $seams of the glass"
    close_window
    grep -q "^pictures: the 2x set$" "$work/stderr" || fail "not the 2x set: $(cat "$work/stderr")"
    ;;
  resize)
    start "$build"
    xdotool windowsize "$wid" 840 25
    sleep 0.5
    xdotool windowsize "$wid" 420 310
    sleep 0.8
    kill -0 "$pid" || fail "the window died on a resize"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    shot "$work/s.png"
    region "$work/s.png" "$work/panel.png" 60 300 100 60
    gt "$(mean "$work/panel.png" r)" 0.5 || fail "the panel does not stretch with the window"
    ;;
  monitor)
    # Debug > Monitor; its command line opens the factorial tape and loads
    # the program; a click on the disassembly line of 00011 sets a
    # breakpoint; S on the panel runs the program, which stops there; then
    # the Next and Back buttons.
    cp "$build/examples/factorial.txt" "$work/factorial.txt"
    start "$build"
    click 115 12
    click 125 35
    wait_box "^Monitor - " || fail "no monitor window"
    monitor=$box
    xdotool windowfocus --sync "$monitor" 2>/dev/null
    eval "$(xdotool getwindowgeometry --shell --prefix M "$monitor")"  # MX MY MWIDTH MHEIGHT
    # The command line along the bottom edge.
    xdotool mousemove $((MX + 400)) $((MY + MHEIGHT - 21)) click 1
    xdotool type --delay 10 "press menu:open-tape=$work/factorial.txt L"
    xdotool key Return
    title() { xdotool getwindowname "$monitor"; }
    retry 50 eval '[[ "$(title)" == "Monitor - stopped at 00000  0701       DIG 1" ]]' ||
      fail "the program was not loaded: $(title)"
    # The seventh line (rows of 17 pixels below a 2-pixel frame at 10, 10).
    xdotool mousemove $((MX + 100)) $((MY + 12 + 6 * 17 + 8)) click 1
    sleep 0.3
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool mousemove $((X + 400)) $((Y + 300))
    keys s
    retry 50 eval '[[ "$(title)" == "Monitor - stop: breakpoint at 00011  0405 0101  MOV C11,X" ]]' ||
      fail "no stop at the breakpoint: $(title)"
    shot "$work/m.png"
    # The line at PC is the selected (dark blue) line: the seventh; the
    # first, where PC stood before, is no longer.
    convert "$work/m.png" -crop "300x12+$((MX + 20))+$((MY + 12 + 6 * 17 + 2))" +repage "$work/pc.png"
    convert "$work/m.png" -crop "300x12+$((MX + 20))+$((MY + 12 + 2))" +repage "$work/first.png"
    gt "$(mean "$work/pc.png" b)" "$(awk -v r="$(mean "$work/pc.png" r)" 'BEGIN { print r + 0.2 }')" ||
      fail "the breakpoint's line is not marked as the line at PC"
    gt "$(mean "$work/first.png" r)" 0.7 || fail "the first line is still marked"
    # The panel stands stopped: the lines show Y and X again (blank while
    # running). The main window comes up over the monitor for the picture.
    xdotool windowraise "$wid"
    sleep 0.5
    shot "$work/p.png"
    region "$work/p.png" "$work/line2.png" 220 177 300 32
    gt "$(mean "$work/line2.png" g)" 0.1 || fail "line 2 shows no digits after the stop"
    # With the recording on, Next steps over MOV C11,X and Back undoes it.
    # The buttons: a row of six under the disassembly (Step, Next, Finish,
    # Back, Go, Stop), 57 pixels apart from x = 10, 26 high at y = 364.
    xdotool windowraise "$monitor"
    xdotool windowfocus --sync "$monitor" 2>/dev/null
    xdotool mousemove $((MX + 400)) $((MY + MHEIGHT - 21)) click 1
    xdotool type --delay 10 "record on"
    xdotool key Return
    button() { xdotool mousemove $((MX + 10 + 57 * $1 + 27)) $((MY + 377)) click 1; }
    button 1
    retry 50 eval '[[ "$(title)" == "Monitor - stop: 1 step done at 00013  0402 0100  MUL X,C10" ]]' ||
      fail "Next did not step: $(title)"
    button 3
    retry 50 eval '[[ "$(title)" == "Monitor - stop: back 1 to 00011  0405 0101  MOV C11,X" ]]' ||
      fail "Back did not undo the step: $(title)"
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
echo "ok: $scenario"
