#!/bin/sh
# Runs every libFuzzer target built in a fuzz build folder for a while.
#   scripts/fuzz.sh BUILD_DIR SECONDS MERGE [TARGET ...]
# Each target starts from its seed corpus (tests/fuzz/corpus/NAME) and keeps
# the inputs it finds in BUILD_DIR/fuzz-corpus/NAME, which later runs go on
# from. Crashes land in BUILD_DIR/fuzz-findings/NAME/. With MERGE=1 the
# minimised new inputs are merged back into the seed corpus of the tree.
# At the end one line per target: executions, coverage, features, findings.
set -u
build=$1
seconds=$2
merge=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
# The printer and tape files of the targets go to a memory file system when
# there is one (the tape writes wait for the disk otherwise).
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

targets="$*"
if [ -z "$targets" ]; then
  for bin in "$build"/fuzz/*_fuzz; do
    [ -x "$bin" ] && targets="$targets $(basename "$bin" _fuzz)"
  done
fi
summary=""
status=0
for name in $targets; do
  bin="$build/fuzz/${name}_fuzz"
  seeds="$root/tests/fuzz/corpus/$name"
  work="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  echo "== $name: $seconds s"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "$seeds" >"$log" 2>&1
  rc=$?
  [ $rc -ne 0 ] && status=1
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  found=$(find "$findings" -type f | wc -l)
  line="$name: executions=${execs:-?} coverage=${cov:-?} features=${ft:-?} corpus=$(ls "$work" | wc -l) findings=$found exit=$rc"
  echo "$line"
  summary="$summary$line
"
  if [ "$merge" = 1 ]; then
    "$bin" -merge=1 "$seeds" "$work" >>"$log" 2>&1 && echo "   merged new seeds into $seeds"
  fi
done
echo "== summary"
printf '%s' "$summary"
exit $status
