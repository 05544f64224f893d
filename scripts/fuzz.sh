#!/bin/sh
# Runs every libFuzzer target built in a fuzz build folder for a while.
#   scripts/fuzz.sh BUILD_DIR SECONDS MERGE [TARGET ...]
# Each target starts from its seed corpus (tests/fuzz/corpus/NAME) and keeps
# the inputs it finds in BUILD_DIR/fuzz-corpus/NAME, which later runs go on
# from. Crashes, leaks and timeouts land in BUILD_DIR/fuzz-findings/NAME/.
# With MERGE=1 the new inputs that add coverage are merged back into the seed
# corpus of the tree. At the end a table: one line per target with its
# executions per second, the inputs it added to its corpus, its findings.
set -u
# Absolute: the targets work in a temporary current directory of their own,
# and libFuzzer writes new inputs and findings after the change.
build=$(cd "$1" && pwd) || exit 1
seconds=$2
merge=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
# The printer and tape files of the targets go to a memory file system when
# there is one (the tape writes wait for the disk otherwise).
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

count() { find "$1" -type f | wc -l; }

targets="$*"
if [ -z "$targets" ]; then
  for bin in "$build"/fuzz/*_fuzz; do
    [ -x "$bin" ] && targets="$targets $(basename "$bin" _fuzz)"
  done
fi
table=$(printf '%-16s %8s %8s %8s %9s %5s' target exec/s execs new merged findings)
status=0
for name in $targets; do
  bin="$build/fuzz/${name}_fuzz"
  seeds="$root/tests/fuzz/corpus/$name"
  work="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  before=$(count "$work")
  echo "== $name: $seconds s"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "$seeds" >"$log" 2>&1
  rc=$?
  [ $rc -ne 0 ] && status=1
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  added=$(( $(count "$work") - before ))
  found=$(count "$findings")
  merged=-
  if [ "$merge" = 1 ]; then
    seeded=$(count "$seeds")
    # -merge=1 copies into the seeds only the inputs that reach code the seeds
    # do not (edges: with hit counts too it would keep thousands of inputs).
    if "$bin" -merge=1 -use_counters=0 "$seeds" "$work" >>"$log" 2>&1; then
      merged=$(( $(count "$seeds") - seeded ))
    else
      merged=failed
      status=1
    fi
  fi
  echo "   exit $rc, log $log"
  table="$table
$(printf '%-16s %8s %8s %8s %9s %5s' "$name" "${rate:-?}" "${execs:-?}" "$added" "$merged" "$found")"
done
echo "== executions per second, new corpus entries (merged into the seeds), findings"
printf '%s\n' "$table"
exit $status
