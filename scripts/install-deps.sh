#!/usr/bin/env bash
# Installs the Debian packages the emulator needs to build, run and test.
# Packages are installed only when missing; apt-get update runs at most once.
#   install-deps.sh          build, window, pictures and every test
#   install-deps.sh --fuzz   also clang with libFuzzer (for `make fuzz`), LLVM's
#                            coverage tools (`make fuzz-coverage`) and its standard
#                            library (a test builds the state code with it)
set -euo pipefail

packages=(
  # compiler, build and test frameworks
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # host instructions per emulated instruction (bench/host_instructions.sh)
  valgrind
  # the window (FLTK is found through fltk-config, so fluid is not needed)
  libfltk1.3-dev libgl1-mesa-dev libglu1-mesa-dev
  # the pictures, drawn at build time
  libcairo2-dev fonts-dejavu-core
  # line editing in the runner's monitor
  libedit-dev
  # the manual pages (made from --help), the Debian package and its checks
  help2man dpkg-dev lintian man-db
  # window checks under a virtual X server, and the WAV files' outside reader
  xvfb xauth xdotool imagemagick x11-apps sox
  # the file chooser the window checks type a path into: FLTK opens GTK's
  # when the GTK 2 library is there, and the checks are made with that one
  libgtk2.0-0
  # the web page (make web) and its checks in a headless browser
  emscripten chromium python3
)
# the page's bundler and modules come from the npm registry (make web runs
# npm ci); a machine whose Node.js has no npm takes Debian's
if ! command -v npm >/dev/null; then
  packages+=(npm)
fi
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev llvm-14 libc++-14-dev libc++abi-14-dev)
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
