#!/usr/bin/env bash
# Compares a screenshot with its approved picture.
#   compare_picture.sh NEW APPROVED OUT_PREFIX [X0,Y0,X1,Y1 ...]
# The rectangles (in pixels, both corners inside) are left out of the
# comparison on both pictures: parts that change with time, not with the
# build (a running clock, a blinking cursor).
# A pixel differs when one of its channels differs by more than $fuzz; the
# pictures agree when at most $tolerance pixels differ. Software rendering
# (Mesa) puts the same pixels on the screen run after run, so the allowance is
# a handful of pixels, far below the hundreds that the smallest visible change
# of a picture (one letter moved) makes.
# On a difference, OUT_PREFIX.new.png (the screenshot) and OUT_PREFIX.diff.png
# (the differing pixels in red over a faded approved picture) are written.
# Exit status 0 when they agree, 1 when they differ, 2 when they cannot be compared.
set -u
fuzz=2%
tolerance=8
new=$1 approved=$2 out=$3
shift 3

if [ ! -f "$approved" ]; then
  echo "no approved picture $approved (scripts/approve-pictures.sh makes it)"
  cp "$new" "$out.new.png"
  exit 2
fi
mask=()
for r in "$@"; do mask+=(-draw "rectangle ${r}"); done
masked() { convert "$1" -fill black "${mask[@]}" "$2"; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
masked "$new" "$tmp/new.png"
masked "$approved" "$tmp/approved.png"
if [ "$(identify -format '%wx%h' "$tmp/new.png")" != "$(identify -format '%wx%h' "$tmp/approved.png")" ]; then
  echo "sizes differ: $(identify -format '%wx%h' "$new") against $(identify -format '%wx%h' "$approved") approved"
  cp "$new" "$out.new.png"
  echo "new picture: $out.new.png"
  exit 1
fi
differing=$(compare -metric AE -fuzz "$fuzz" "$tmp/new.png" "$tmp/approved.png" "$tmp/diff.png" 2>&1 >/dev/null)
differing=${differing%% *}
if [ "${differing%.*}" -le "$tolerance" ] 2>/dev/null; then
  echo "agrees ($differing pixels differ, $tolerance allowed)"
  exit 0
fi
cp "$new" "$out.new.png"
cp "$tmp/diff.png" "$out.diff.png"
echo "differs: $differing pixels (more than $fuzz apart; $tolerance allowed)"
echo "new picture: $out.new.png"
echo "difference:  $out.diff.png"
exit 1
