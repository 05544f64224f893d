# Shared by the window checks and the window speed script: running under a
# virtual X server, a work folder cleaned up at exit, waiting for the X server,
# starting the d328 window and finding it, clicking its menus, waiting for a
# box and closing the window through File > Exit. The functions that start or
# wait need $build (the build directory) and fail().

# The window checks need these tools; the window is a required part of the
# build, so a missing one is a failure that names what to install.
require_check_tools() {
  [ -n "${D328_IN_XVFB:-}" ] && return 0
  local tool
  for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null 2>&1 ||
      { echo "FAIL: $tool not installed (scripts/install-deps.sh installs xvfb, xdotool, imagemagick)"; exit 1; }
  done
}

# Runs the calling script (its path and arguments given) again under a
# virtual X server of its own, unless it runs under one already, and exits
# with its status. The server picks a free display number itself and names it
# once it accepts connections, so checks running side by side never share or
# race for a display (as `xvfb-run -a` can, picking the same number twice).
# -noreset: by default the server starts over whenever its last client
# leaves, and a window that connects in that moment (right after the check
# that the display answers) can be refused.
rerun_under_xvfb() {
  [ -n "${D328_IN_XVFB:-}" ] && return 0
  export D328_IN_XVFB=1
  local ready number xvfb status
  ready=$(mktemp -u)
  mkfifo "$ready"
  # A check may ask for another screen: D328_XVFB_SCREEN (WxHxD), D328_XVFB_DPI.
  # shellcheck disable=SC2046
  Xvfb -displayfd 3 -screen 0 "${D328_XVFB_SCREEN:-1024x768x24}" $([ -n "${D328_XVFB_DPI:-}" ] && echo -dpi "$D328_XVFB_DPI") \
    -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null' EXIT
  read -r number <"$ready"
  rm -f "$ready"
  if [ -z "$number" ]; then
    echo "FAIL: the virtual X server did not start"
    exit 1
  fi
  DISPLAY=":$number" "$@"
  status=$?
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  exit "$status"
}

# A work folder in $work, removed at exit with the window's process ($pid).
make_work() {
  work=$(mktemp -d)
  pid=
  trap 'cleanup_work' EXIT
}
cleanup_work() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}

# Runs the command (the arguments after $1) every tenth of a second until it
# succeeds, at most $1 times; fails when it never did.
retry() {
  local tenths=$1
  shift
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# True once the window's process ($pid) has ended.
process_ended() { ! kill -0 "$pid" 2>/dev/null; }

# The X server may still be starting: wait until the display answers.
wait_display() {
  retry 100 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "display $DISPLAY never answered"
}

# Starts the window in directory $1 (further arguments go to d328, its
# stderr into $D328_STDERR when set) and waits for it; sets pid, wid and the
# window's X Y WIDTH HEIGHT.
start() {
  local dir=$1
  shift
  (cd "$dir" && exec "$build/d328" "$@" 2>"${D328_STDERR:-/dev/stderr}") &
  pid=$!
  wid=
  retry 100 find_window "D3-28-tresmo" && wid=$found || fail "no window appeared"
  sleep 1
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
}

# Clicks a point of the menu bar or its drop-down, relative to the window.
click() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.3
}

# True when a window whose title matches $1 is there; its id in $found.
find_window() {
  found=$(xdotool search --name "$1" 2>/dev/null | head -1)
  [ -n "$found" ]
}

# Waits for a box whose title matches $1, up to $2 tenths of a second (5 s
# when not given); its window id in $box.
wait_box() {
  box=
  retry "${2:-50}" find_window "$1" && box=$found
}

# File > Exit (the fifth entry, below the two tape and the two state entries),
# then waits up to 5 s for the window's process to end.
close_window() {
  click 20 12
  click 40 120
  retry 50 process_ended || fail "the window did not close"
  wait "$pid"
  pid=
}
