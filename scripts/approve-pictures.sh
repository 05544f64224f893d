#!/usr/bin/env bash
# Renews the window's approved pictures (tests/gui/approved/) on purpose,
# after a change to what the window shows, and the README's two screenshots
# from the same run:
#   docs/screenshot.png           the panel with a number keyed in and a tape
#   docs/screenshot-terminal.png  the Display view with typed text
# Usage: scripts/approve-pictures.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/tests/gui/approved_pictures.sh" approve "$build"
cp "$root/tests/gui/approved/panel-number-tape.png" "$root/docs/screenshot.png"
cp "$root/tests/gui/approved/display-text.png" "$root/docs/screenshot-terminal.png"
echo "written: docs/screenshot.png docs/screenshot-terminal.png"
echo "look at the pictures before committing them: git diff --stat tests/gui/approved docs"
