#!/usr/bin/env bash
# Speed of the d328 window under a virtual X server, beside the headless
# runner on the same program:
#  1. the CPU share of a stopped window over ten seconds, nothing changing,
#     and the CPU time of one frame (the Display view with its cursor);
#  2. the register loop tape (bench/programs/register_loop.txt) opened through
#     the File menu, loaded with L and started with S, left running for a
#     fixed time; then File > Exit, and `d328 --stats` tells how many
#     instructions ran in how many seconds;
#  3. d328-run on the same tape for the same number of instructions;
#     2. and 3. alternate for ROUNDS rounds (default 2), and the best of each
#     is kept;
#  4. the time from exec to the first frame, over five starts (the first
#     from 1.); one start says little on a shared machine.
#   window_speed.sh BUILD_DIR [SECONDS] [ROUNDS]
# Exits 77 (skipped) when Xvfb or xdotool are missing.
set -u
build=$(cd "${1:-build}" && pwd)
seconds=${2:-5}
rounds=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
tape=$here/programs/register_loop.txt

. "$here/../tests/gui/x_session.sh"
. "$here/runner_rate.sh"
if [ -z "${D328_IN_XVFB:-}" ]; then
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window_speed: skipped, $tool not installed"; exit 77; }
  done
fi
rerun_under_xvfb "$0" "$@"
make_work

fail() {
  echo "window_speed: $*" >&2
  exit 1
}

wait_display
export D328_STDERR=$work/stats

stat() { tr ' ' '\n' <"$work/stats" | sed -n "s/^$1=//p"; }

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# 1. A stopped window over ten seconds (the panel, nothing changing); then
# twenty panel keys, each a new frame of the panel; then the Display view,
# whose cursor blinks: a frame on every blink.
start "$build" --stats
sleep 1
t0=$(ticks)
sleep 10
t1=$(ticks)
hz=$(getconf CLK_TCK)
idle=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.1f", (b - a) / hz / 10 * 100 }')
for k in 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0; do
  xdotool key "$k"
  sleep 0.1
done
click 67 12
click 80 35
t0=$(ticks)
sleep 5
t1=$(ticks)
idleDisplay=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.1f", (b - a) / hz / 5 * 100 }')
close_window
firsts=$(stat first-frame-ms)
frameDisplay=$(stat frame-cpu-ms-display)
frameMachine=$(stat frame-cpu-ms-machine)

# 2. The register loop in the window: File > Open, the path typed into the
# chooser's location field, then L and S on the panel; sets steps, window and
# windowWall.
# The chooser is the window titled d328 that is wider than the small ones;
# its id in $chooser and its place in C_X C_Y C_WIDTH C_HEIGHT.
find_chooser() {
  for w in $(xdotool search --name '^d328$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/C_/')"
    if [ "$C_WIDTH" -gt 300 ]; then
      chooser=$w
      return 0
    fi
  done
  return 1
}
run_in_window() {
  start "$build" --stats
  click 20 12
  click 60 35
  chooser=
  retry 100 find_chooser || fail "no file chooser"
  # The focus and a click into the chooser give it the keyboard; "/" opens its
  # location field, which is then filled with the whole path.
  sleep 2
  xdotool windowfocus --sync "$chooser" 2>/dev/null
  xdotool mousemove $((C_X + C_WIDTH / 2)) $((C_Y + C_HEIGHT / 2)) click 1
  sleep 0.3
  xdotool type "/"
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$tape"
  sleep 0.5
  xdotool key Return
  sleep 1
  case "$(xdotool getwindowname "$wid")" in
    *register_loop.txt*) ;;
    *) fail "the tape did not open" ;;
  esac
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key l
  sleep 0.3
  xdotool key s
  sleep "$seconds"
  close_window
  steps=$(stat instructions)
  local running runningCpu
  running=$(stat running-seconds)
  runningCpu=$(stat running-cpu-seconds)
  [ -n "$steps" ] && [ "$steps" -gt 1000000 ] || fail "the program did not run in the window: $(cat "$work/stats")"
  window=$(awk -v n="$steps" -v s="$runningCpu" 'BEGIN { printf "%.1f", n / s / 1e6 }')
  windowWall=$(awk -v n="$steps" -v s="$running" 'BEGIN { printf "%.1f", n / s / 1e6 }')
}

# The window and the runner, alternately for $rounds rounds; the best round
# of each is kept (another program's turn on a shared machine only ever makes
# a round slower).
better() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
bestWindow=0 bestRunner=0
for _ in $(seq 1 "$rounds"); do
  run_in_window
  if better "$window" "$bestWindow"; then
    bestWindow=$window bestWindowWall=$windowWall bestSteps=$steps
  fi
  # 3. The same program and instruction count under the runner.
  runner_rate "$build" "$tape" "$steps" || fail "$runnerError"
  if better "$runnerCpu" "$bestRunner"; then
    bestRunner=$runnerCpu bestRunnerWall=$runnerWall
  fi
done

# 4. Four more starts, each closed once its window is up.
for _ in 1 2 3 4; do
  start "$build" --stats
  close_window
  ms=$(stat first-frame-ms)
  [ -n "$ms" ] || fail "no start-up time: $(cat "$work/stats")"
  firsts="$firsts $ms"
done
first=$(printf '%s\n' $firsts | sort -n | awk '{ v[NR] = $1 } END { printf "%d ms (median of %d; %d to %d)", v[int((NR + 1) / 2)], NR, v[1], v[NR] }')

# Figures per second of CPU time: the machine is shared, and wall time counts
# the other programs' turns too.
echo "window: register loop $bestWindow M instr/s of CPU time ($bestWindowWall M/s wall, $bestSteps instructions; best of $rounds)"
echo "runner: same program  $bestRunner M instr/s of CPU time ($bestRunnerWall M/s wall; best of $rounds)"
echo "window/runner: $(awk -v a="$bestWindow" -v b="$bestRunner" 'BEGIN { printf "%.0f %%", a / b * 100 }')"
echo "idle stopped window: $idle % of a core over 10 s (Display view, cursor blinking: $idleDisplay %)"
echo "one frame: $frameMachine ms CPU on the panel, $frameDisplay ms in the Display view (medians)"
echo "first frame on screen after exec: $first"
