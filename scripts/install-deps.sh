#!/usr/bin/env bash
# Installs the Debian packages the emulator needs to build, run and test.
# Packages are installed only when missing; apt-get update runs at most once.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfltk1.3-dev libgl1-mesa-dev libglu1-mesa-dev
  libcairo2-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick x11-apps
)
# `install-deps.sh fuzz`: also clang with libFuzzer, for make fuzz.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
