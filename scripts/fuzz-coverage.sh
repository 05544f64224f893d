#!/bin/sh
# Line coverage of the emulator's sources (src/ without the shells) by the
# fuzz targets, replaying their merged corpus once.
#   scripts/fuzz-coverage.sh [BUILD_DIR] [JOBS]
# Builds every target of tests/fuzz with clang's source-based coverage in
# BUILD_DIR (default build-cov), runs each over its seeds (tests/fuzz/corpus/
# NAME) and over the inputs the fuzz runs kept (build-fuzz/fuzz-corpus/NAME,
# when there), merges the profiles and prints a table by folder of src/ and
# the total: lines, lines run, per cent. BUILD_DIR/coverage.txt keeps the
# table, BUILD_DIR/coverage-files.txt the report by file.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-cov}
jobs=${2:-4}
mkdir -p "$build"
build=$(cd "$build" && pwd)

tool() {
  for t in "$1-14" "$1"; do
    command -v "$t" >/dev/null 2>&1 && { echo "$t"; return; }
  done
  echo "fuzz-coverage: $1 not found (install clang and llvm)" >&2
  exit 1
}
profdata=$(tool llvm-profdata)
cov=$(tool llvm-cov)

flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DD328_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$build/configure.log"
cmake --build "$build" -j "$jobs" >"$build/build.log" || { tail -n 30 "$build/build.log"; exit 1; }

# The targets write their files into temporary folders of their own.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
objects=
for bin in "$build"/fuzz/*_fuzz; do
  name=$(basename "$bin" _fuzz)
  dirs="$root/tests/fuzz/corpus/$name"
  kept="$root/build-fuzz/fuzz-corpus/$name"
  [ -d "$kept" ] && dirs="$dirs $kept"
  # -runs=0: each input of the corpus once, no new ones.
  # shellcheck disable=SC2086
  LLVM_PROFILE_FILE="$profiles/$name.profraw" "$bin" -runs=0 $dirs >"$profiles/$name.log" 2>&1 ||
    { echo "fuzz-coverage: $name failed on its corpus, see $profiles/$name.log" >&2; exit 1; }
  objects="$objects -object=$bin"
done
"$profdata" merge -sparse -o "$build/fuzz.profdata" "$profiles"/*.profraw

# Per file: lines and lines missed of every source under src/ but the shells.
# Every target has its own LLVMFuzzerTestOneInput, one name with as many
# bodies: llvm-cov's warning of "mismatched data" for them is dropped (the
# sources of src/ are compiled alike into every target).
# shellcheck disable=SC2086
"$cov" report -instr-profile="$build/fuzz.profdata" $objects \
  -ignore-filename-regex='(/tests/|/tools/|/shells/|/usr/)' >"$build/coverage-files.txt" 2>"$build/coverage-warnings.txt"
grep -v 'functions have mismatched data' "$build/coverage-warnings.txt" >&2 || true
# llvm-cov names the files from the folder they share (src/ here), or in full.
awk -v src="$root/src/" '
  NF >= 10 && $1 ~ /\.(cpp|h)$/ {
    file = $1
    if (index(file, src) == 1) file = substr(file, length(src) + 1)
    n = split(file, part, "/")
    folder = part[1]
    if (n > 2) folder = folder "/" part[2]
    # Columns: regions, missed, cover, functions, missed, executed, lines, missed, cover.
    lines[folder] += $8; missed[folder] += $9
  }
  END { for (f in lines) print f, lines[f], missed[f] }' "$build/coverage-files.txt" | sort |
  awk '
    BEGIN { printf "%-20s %7s %7s %7s\n", "folder", "lines", "run", "cover" }
    { printf "%-20s %7d %7d %6.1f%%\n", $1, $2, $2 - $3, 100 * ($2 - $3) / $2; total += $2; missed += $3 }
    END { printf "%-20s %7d %7d %6.1f%%\n", "total", total, total - missed, 100 * (total - missed) / total }' |
  tee "$build/coverage.txt"
