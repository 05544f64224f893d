#!/usr/bin/env bash
# An installed copy works from any folder: the build is installed into a
# temporary DESTDIR, then, from another folder, the installed d328-run keys
# in 12.5 * 4, the installed d328-asm assembles an installed example into the
# tape that was installed beside it, and the installed d328 starts under a
# virtual X server with its pictures from the installed share folder: the
# window matches the approved picture of the started panel. Without that
# folder it names the missing file and the folders it looked in.
#   install_test.sh BUILD_DIR
set -u
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
gui=$here/../gui

. "$gui/x_session.sh"
require_check_tools
rerun_under_xvfb "$0" "$@"
make_work
fail() {
  echo "FAIL: $*"
  exit 1
}

dest=$work/dest
prefix=/usr
DESTDIR=$dest cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
root=$dest$prefix

# The layout.
for f in bin/d328 bin/d328-run bin/d328-asm share/d328/bmp/15ie-shrift_white.bmp \
         share/d328/bmp/d_klav_512-256_red.bmp share/d328/bmp/2x/d_klav_512-256_red.bmp share/man/man1/d328.1.gz share/man/man1/d328-run.1.gz \
         share/man/man1/d328-asm.1.gz share/applications/d328.desktop share/metainfo/d328.metainfo.xml \
         share/icons/hicolor/48x48/apps/d328.png share/icons/hicolor/256x256/apps/d328.png \
         share/doc/d328/README.md share/doc/d328/docs/runner.md share/doc/d328/examples/factorial.s \
         share/doc/d328/examples/factorial.txt share/doc/d328/copyright; do
  [ -e "$root/$f" ] || fail "not installed: $prefix/$f"
done
[ "$(ls "$root/share/d328/bmp"/*.bmp | wc -l)" = 23 ] || fail "not 23 pictures in share/d328/bmp"
[ "$(ls "$root/share/d328/bmp/2x"/*.bmp | wc -l)" = 23 ] || fail "not 23 pictures in share/d328/bmp/2x"
icon=$(identify -format "%m %wx%h" "$root/share/icons/hicolor/48x48/apps/d328.png")
[ "$icon" = "PNG 48x48" ] || fail "the 48x48 icon is $icon"

# From another folder, with no pictures and no build tree in sight.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || fail "no folder $elsewhere"
report=$("$root/bin/d328-run" --report 1 2 . 5 Up 4 Shift+8) || fail "d328-run failed"
grep -qx "y=0 500000000000 0 02" <<<"$report" || fail "12.5 * 4 did not give Y = 50: $report"
version=$("$build_dir/d328-asm" --version)
version=${version#d328-asm }
for program in d328 d328-run d328-asm; do
  [ "$("$root/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
done

"$root/bin/d328-asm" "$root/share/doc/d328/examples/factorial.s" -o factorial.txt || fail "d328-asm failed"
cmp -s factorial.txt "$root/share/doc/d328/examples/factorial.txt" ||
  fail "the assembled example differs from the installed tape"
report=$("$root/bin/d328-run" --report menu:open-tape=factorial.txt L S) || fail "d328-run on the tape failed"
grep -qx "x=0 362880000000 0 07" <<<"$report" || fail "the example did not compute 10!: $report"

# The window, from that folder.
wait_display
build=$root/bin
D328_STDERR=$work/stderr start "$elsewhere"
[ "$WIDTH" = 840 ] && [ "$HEIGHT" = 620 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 840x620"
# The window's class is the menu entry's StartupWMClass.
class=$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/d328.desktop")
xdotool search --class "^$class\$" 2>/dev/null | grep -qx "$wid" || fail "the window's class is not '$class'"
# The picture of the started panel, as the approved pictures' check takes it.
panel_matches() {
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/panel.png" &&
    "$gui/compare_picture.sh" "$work/panel.png" "$gui/approved/panel-start.png" "$work/picture" >/dev/null
}
retry 50 panel_matches ||
  fail "the installed window does not show the started panel: $("$gui/compare_picture.sh" "$work/panel.png" \
        "$gui/approved/panel-start.png" "$work/picture")"
close_window
[ ! -s "$work/stderr" ] || fail "the window wrote on stderr: $(cat "$work/stderr")"

# Without the installed pictures: the file and the three folders named, then
# the box.
mv "$root/share/d328/bmp" "$root/share/d328/bmp.away"
("$root/bin/d328" 2>"$work/stderr") &
pid=$!
wait_box "^ERROR$" 100 || fail "no ERROR box without the pictures"
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
retry 50 process_ended || fail "the window did not end after the box"
wait "$pid"
pid=
message=$(cat "$work/stderr")
for want in "cannot load the picture bmp/15ie-shrift_white.bmp" \
            "looked for bmp/ in: $elsewhere $root/bin $root/share/d328" "none of these folders holds bmp/"; do
  grep -qF -- "$want" <<<"$message" || fail "stderr does not say '$want': $message"
done
echo "ok: installed into a DESTDIR, run from $elsewhere"
