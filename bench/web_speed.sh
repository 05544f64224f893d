#!/usr/bin/env bash
# Speed of the page in headless Chromium beside d328-run on the same tape
# (the register loop), in the same run: instructions per second of both and
# their ratio, the first frame's time, the assembler's time for a 2000-line
# source (in its worker) and its files' sizes, an idle page's CPU share and
# the page's transfer size.
#   web_speed.sh [BUILD_DIR] [WEB_BUILD_DIR] [SECONDS]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
web=$(cd "${2:-$here/../build-web}" && pwd)
seconds=${3:-5}
tape=$here/programs/register_loop.txt
. "$here/runner_rate.sh"

out=$(node "$here/web_speed.js" "$web" "$tape" "$seconds") || { echo "web_speed: the page run failed" >&2; exit 1; }
echo "$out"
runner_rate "$build" "$tape" 300000000 || { echo "web_speed: $runnerError" >&2; exit 1; }
echo "d328-run: $runnerWall M instr/s"
page=$(echo "$out" | sed -n 's/^page: \([0-9.]*\) M instr.*/\1/p')
awk -v p="$page" -v r="$runnerWall" 'BEGIN { printf "page / d328-run: %.2f\n", p / r }'
