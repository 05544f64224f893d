#pragma once
// One entry point per fuzz target, built two ways:
//  * with D328_LIBFUZZER defined, the target is libFuzzer's LLVMFuzzerTestOneInput
//    (one binary per target, built by `make fuzz` with clang);
//  * otherwise the target registers itself by name, and the normal test suite
//    replays the seed corpus tests/fuzz/corpus/<name>/ through it.
//
//   D328_FUZZ_TARGET(tape) {
//     ... use data, size ...
//     return 0;
//   }
#include <cstddef>
#include <cstdint>

#ifdef D328_LIBFUZZER
#define D328_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#include "fuzz/fuzz_registry.h"
#define D328_FUZZ_TARGET(name)                                                               \
  static int d328Fuzz_##name(const uint8_t* data, size_t size);                             \
  [[maybe_unused]] static const bool d328FuzzRegistered_##name =                            \
      registerFuzzTarget(#name, d328Fuzz_##name);                                           \
  static int d328Fuzz_##name(const uint8_t* data, size_t size)
#endif
