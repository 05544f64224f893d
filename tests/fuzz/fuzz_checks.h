#pragma once
// Invariants that hold whatever input a fuzz target gave the machine; a broken
// one stops the process (a finding of the fuzzer, a crash of the replay).
#include "core/machine.h"

inline void fuzzCheck(bool holds) {
  if (!holds) __builtin_trap();
}

// Every tetrad of memory and of the segment store is 0..15, PC an address.
inline void checkMachineInRange(const Machine& m) {
  fuzzCheck(m.PC >= 0 && m.PC <= 32767);
  for (int a = 0; a < kMemCells; ++a) fuzzCheck(((m.memB[a] | m.memA[a]) & ~15) == 0);
  for (int s = 0; s < kSegments; ++s)
    for (int a = 0; a < kPageCells; ++a) fuzzCheck(((m.segB[s][a] | m.segA[s][a]) & ~15) == 0);
}
