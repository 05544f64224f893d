#!/usr/bin/env bash
# The Debian package on this machine: installed with dpkg -i, its programs on
# the PATH (d328-run --version) and its manual pages found by man, then
# removed with dpkg -r, leaving the files under /usr as they were before.
# Needs root; changes the machine only while it runs.
#   deb_check.sh PACKAGE.deb
set -euo pipefail
deb=$1
if dpkg-query -W -f='${Status}' d328 2>/dev/null | grep -q 'install ok installed'; then
  echo "FAIL: d328 is installed already; this check installs and removes it itself"
  exit 1
fi
work=$(mktemp -d)
trap 'dpkg -r d328 >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

find /usr -xdev | LC_ALL=C sort >"$work/before"
dpkg -i "$deb"
version=$(d328-run --version)
echo "installed: $version"
[[ $version == "d328-run "[0-9]* ]] || { echo "FAIL: d328-run --version printed '$version'"; exit 1; }
for page in d328 d328-run d328-asm; do
  man -w "$page"
done
dpkg -r d328
find /usr -xdev | LC_ALL=C sort >"$work/after"
if ! diff "$work/before" "$work/after"; then
  echo "FAIL: dpkg -r left /usr changed (above: < gone, > left behind)"
  exit 1
fi
echo "ok: $deb installs, runs, has its manual pages and leaves nothing behind in /usr"
