#!/usr/bin/env bash
# The window, the pictures and the manual pages are required parts of the
# build: when the toolkit, the drawing library or help2man cannot be found,
# configuring stops with a message that names the Debian package to install,
# and a headless build asked for explicitly configures without the toolkit
# and the drawing library.
#   configure_errors.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# expect NAME EXPECTED_TEXT CMAKE_ARGS...: configuring must fail and print the text.
expect_failure() {
  local name=$1 text=$2
  shift 2
  if out=$(cmake -S "$src" -B "$work/$name" "$@" 2>&1); then
    echo "FAIL: $name configured although it should not"
    status=1
  elif ! grep -q -- "$text" <<<"$out"; then
    echo "FAIL: $name did not name '$text':"
    echo "$out" | tail -5
    status=1
  else
    echo "ok: $name names $text"
  fi
}

expect_failure no-fltk libfltk1.3-dev -DFLTK_CONFIG_EXECUTABLE="$work/none/fltk-config"
expect_failure no-cairo libcairo2-dev -DPKG_CONFIG_EXECUTABLE="$work/none/pkg-config"
expect_failure no-help2man "the Debian package help2man" -DD328_HELP2MAN="$work/none/help2man"

if cmake -S "$src" -B "$work/headless" -DD328_HEADLESS=ON -DFLTK_CONFIG_EXECUTABLE="$work/none/fltk-config" \
     -DPKG_CONFIG_EXECUTABLE="$work/none/pkg-config" >"$work/headless.log" 2>&1; then
  echo "ok: a headless build configures without the toolkit and Cairo"
else
  echo "FAIL: the headless build did not configure"
  tail -5 "$work/headless.log"
  status=1
fi
exit $status
