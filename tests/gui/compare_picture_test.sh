#!/usr/bin/env bash
# The comparison of a screenshot with its approved picture, on tiny synthetic
# pictures: equal ones and a few stray pixels agree, a picture changed on
# purpose is refused and leaves the new picture and the difference beside it,
# a masked change and a change below the fuzz are let through.
set -u
compare=$(cd "$(dirname "$0")" && pwd)/compare_picture.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expect STATUS NAME NEW [MASK...]: compares NEW with approved.png.
expect() {
  local want=$1 name=$2 new=$3
  shift 3
  "$compare" "$new" approved.png "$work/$name" "$@" >"$name.log"
  local got=$?
  [ "$got" = "$want" ] || fail "$name: exit $got, expected $want: $(cat "$name.log")"
}
channel() { convert "$1" -format "%[fx:p{$2,$3}.$4]" info:; }

convert -size 12x12 xc:'rgb(128,128,128)' approved.png
cp approved.png same.png
convert approved.png -fill white -draw "point 1,1" -draw "point 10,2" -draw "point 4,9" stray.png
convert approved.png -fill white -draw "rectangle 2,2 5,5" changed.png
convert approved.png -fill 'rgb(130,130,130)' -draw "rectangle 0,0 11,11" faint.png
convert -size 12x13 xc:'rgb(128,128,128)' taller.png

expect 0 same same.png
expect 0 stray stray.png
expect 0 faint faint.png
expect 1 changed changed.png
expect 0 masked changed.png 2,2,5,5
expect 1 taller taller.png

grep -q "differs: 16 pixels" changed.log || fail "the refusal does not count the 16 changed pixels: $(cat changed.log)"
[ -f changed.new.png ] || fail "no new picture written on a difference"
[ -f changed.diff.png ] || fail "no difference picture written on a difference"
[ -f same.new.png ] || [ -f same.diff.png ] && fail "pictures written although nothing differs"
if [ -f changed.diff.png ]; then
  # The difference marks the changed pixels red, the others not.
  [ "$(channel changed.diff.png 3 3 r)" != "$(channel changed.diff.png 3 3 g)" ] || fail "changed pixel not marked"
  [ "$(channel changed.diff.png 9 9 r)" = "$(channel changed.diff.png 9 9 g)" ] || fail "unchanged pixel marked"
  cmp -s changed.new.png changed.png || fail "the new picture is not the screenshot"
fi
[ "$failures" = 0 ] && echo "ok: comparison"
exit $((failures > 0))
