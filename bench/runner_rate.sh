# Shared by the speed scripts: d328-run on a tape to its step limit, timed by
# the shell (no timing tool needed).
#   runner_rate BUILD_DIR TAPE STEPS
# Sets runnerCpu and runnerWall (million instructions per second of CPU and
# of wall time, the process's start-up included); returns 1 when the runner
# failed or did not reach its step limit, with the reason in runnerError.
runner_rate() {
  local build=$1 tape=$2 steps=$3 report times wall user sys
  report=$(mktemp)
  times=$(mktemp)
  local TIMEFORMAT='%R %U %S'
  runnerError=
  if ! { time "$build/d328-run" --report --steps "$steps" "menu:open-tape=$tape" L S >"$report" 2>/dev/null; } 2>"$times"; then
    runnerError="d328-run failed"
  elif ! grep -q "steps=$steps\$" "$report"; then
    runnerError="d328-run did not reach its step limit: $(head -1 "$report")"
  fi
  read -r wall user sys <"$times"
  rm -f "$report" "$times"
  [ -z "$runnerError" ] || return 1
  # A run too short for the clock counts as a millisecond.
  runnerCpu=$(awk -v n="$steps" -v u="$user" -v s="$sys" 'BEGIN { t = u + s; if (t < 0.001) t = 0.001; printf "%.1f", n / t / 1e6 }')
  runnerWall=$(awk -v n="$steps" -v w="$wall" 'BEGIN { if (w < 0.001) w = 0.001; printf "%.1f", n / w / 1e6 }')
}
