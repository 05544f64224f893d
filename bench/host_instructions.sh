#!/usr/bin/env bash
# Host instructions per emulated instruction of d328-run on the register loop
# tape (bench/programs/register_loop.txt), counted by callgrind: two runs of
# different lengths, and the difference of their counts divided by the
# difference of their steps, so that start-up, loading and the report cancel
# out. The count is the machine's own and does not depend on the load of the
# host, so the figure can be checked on any machine.
#   host_instructions.sh BUILD_DIR [SHORT_STEPS] [LONG_STEPS]
# Exits 77 when valgrind is missing.
set -eu
build=$(cd "${1:-build}" && pwd)
short=${2:-1000000}
long=${3:-3000000}
here=$(cd "$(dirname "$0")" && pwd)
tape=$here/programs/register_loop.txt
command -v valgrind >/dev/null || { echo "host_instructions: valgrind is not installed" >&2; exit 77; }
[ "$long" -gt "$short" ] || { echo "host_instructions: LONG_STEPS must exceed SHORT_STEPS" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions callgrind collected in one run of the given steps.
collected() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$build/d328-run" --report --steps "$1" \
    "menu:open-tape=$tape" L S >"$work/report" 2>"$work/log" || { echo "host_instructions: d328-run failed" >&2; exit 1; }
  grep -q "steps=$1\$" "$work/report" || { echo "host_instructions: d328-run did not reach $1 steps" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

a=$(collected "$short")
b=$(collected "$long")
awk -v a="$a" -v b="$b" -v s="$short" -v l="$long" 'BEGIN {
  printf "d328-run, register loop: %.1f host instructions per instruction (%d and %d steps: %d and %d)\n",
         (b - a) / (l - s), s, l, a, b }'
