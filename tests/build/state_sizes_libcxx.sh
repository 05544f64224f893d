#!/bin/sh
# The saved state's size checks hold with LLVM's standard library too, whose
# std::string is smaller than GCC's: the field walk is compiled with clang++
# and libc++ (skipped, status 77, when they are not installed; `make fuzz`
# installs them).
#   tests/build/state_sizes_libcxx.sh SOURCE_DIR
src=$1
command -v clang++ >/dev/null 2>&1 || { echo "clang++ not installed"; exit 77; }
probe='#include <string>
int main() {}'
if ! printf '%s\n' "$probe" | clang++ -std=c++20 -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null; then
  echo "libc++ not installed"
  exit 77
fi
exec clang++ -std=c++20 -stdlib=libc++ -fsyntax-only -I"$src/src" "$src/src/state/state_fields.cpp"
