#!/usr/bin/env bash
# The interpreter's speed as best of interleaved rounds: in every round the
# interpreter benchmarks of d328-bench run once each, then d328-run runs the
# register loop tape (bench/programs/register_loop.txt) to its step limit.
# The register loop is measured one pass at a time (BM_RegisterLoop, the
# step of executeOneInstruction) and as the shells run it, in batches of the
# run road (BM_RegisterLoopBatch, where fast stretches run), plain, with
# mirrored pages and with three breakpoints that are never hit.
# Each figure is the best of its rounds, and the ratios are taken between
# these bests: on a shared machine another program's turn can only make a
# round slower, so the best round is the nearest to the code's own speed, and
# interleaving gives every figure the same chances. The runner's step limit
# (30 M, some 0.25 s) keeps its run about as short as a benchmark's (0.1 s):
# slow stretches on a shared machine can last seconds, and a long run rarely
# escapes them where a short one often does.
#   interpreter_speed.sh BUILD_DIR [ROUNDS] [RUNNER_STEPS]
set -eu
build=$(cd "${1:-build}" && pwd)
rounds=${2:-10}
steps=${3:-30000000}
here=$(cd "$(dirname "$0")" && pwd)
tape=$here/programs/register_loop.txt
. "$here/runner_rate.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "interpreter_speed: $*" >&2
  exit 1
}

# One line per figure and round: name, million instructions per second.
for _ in $(seq 1 "$rounds"); do
  "$build/d328-bench" --benchmark_filter='^BM_(RegisterLoop|RegisterLoopMirrored|RegisterLoopBatch|RegisterLoopBatchMirrored|RegisterLoopBatchBreakpoints|RegisterLoopBatchWatch|RegisterLoopBatchWatch1000|ReferenceSwitchLoop|NumbersProgram|RunLoopMarks)$' \
    --benchmark_min_time=0.1 --benchmark_format=csv 2>/dev/null >"$work/csv" || fail "d328-bench failed"
  # The columns are found by their names in the header; a benchmark that
  # stopped with an error fails the script.
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
           { name = $col["name"]; gsub(/"/, "", name)
             if ($col["error_occurred"] == "true") { print "error " name; next }
             printf "%s %.1f\n", name, $col["items_per_second"] / 1e6 }' "$work/csv" >>"$work/figures"
  runner_rate "$build" "$tape" "$steps" || fail "$runnerError"
  echo "d328-run $runnerCpu" >>"$work/figures"
done
if grep -q '^error' "$work/figures"; then
  fail "a benchmark stopped with an error: $(grep '^error' "$work/figures" | sort -u | tr '\n' ' ')"
fi

# Best and worst round of each figure; then the table.
awk -v rounds="$rounds" '
  { if (!($1 in best) || $2 > best[$1]) best[$1] = $2
    if (!($1 in worst) || $2 < worst[$1]) worst[$1] = $2 }
  function show(name, text) {
    printf "%-32s %6.1f M instr/s (rounds %.1f to %.1f)%s\n", name, best[name], worst[name], best[name], text
  }
  function share(a, b) { return sprintf("  = %.1f %% of %s", best[a] / best[b] * 100, b) }
  END {
    printf "interpreter, best of %d interleaved rounds:\n", rounds
    show("BM_ReferenceSwitchLoop", "")
    show("BM_RegisterLoop", share("BM_RegisterLoop", "BM_ReferenceSwitchLoop"))
    show("BM_RegisterLoopMirrored", share("BM_RegisterLoopMirrored", "BM_RegisterLoop"))
    show("BM_RegisterLoopBatch", share("BM_RegisterLoopBatch", "BM_ReferenceSwitchLoop"))
    show("BM_RegisterLoopBatchMirrored", share("BM_RegisterLoopBatchMirrored", "BM_RegisterLoopBatch"))
    show("BM_RegisterLoopBatchBreakpoints", share("BM_RegisterLoopBatchBreakpoints", "BM_RegisterLoopBatch"))
    show("d328-run", share("d328-run", "BM_RegisterLoopBatch"))
    show("BM_RunLoopMarks", "")
    show("BM_NumbersProgram", "")
    show("BM_RegisterLoopBatchWatch", share("BM_RegisterLoopBatchWatch", "BM_RegisterLoopBatch"))
    show("BM_RegisterLoopBatchWatch1000", share("BM_RegisterLoopBatchWatch1000", "BM_RegisterLoopBatch"))
  }' "$work/figures"
