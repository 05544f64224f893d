#pragma once
// Operations on X shared by many instruction families.
#include "core/machine.h"

// Ends any number entry in progress (every instruction but the entry ones
// does this first, so it stays inline).
inline void endEntry(Machine& m) {
  m.entryActive = 0;
  m.ins.entryDigits = 0;
  m.ins.entryPoint = -1;
  m.ins.exponentEntry = 0;
}
// NORM: ends the entry, shifts X's mantissa so that t1 is nonzero (adjusting
// the exponent), loads dbl_X and mirrors X. Returns false when X held a
// negative tetrad (the lamp is lit and the run stops).
bool normalizeX(Machine& m);

// C register n (0..9999): its 16-cell block from BD and its tetrad plane
// (even n the high tetrads memB, odd n the low tetrads memA).
struct RegisterAddress {
  int block = 0;
  bool low = false;
};
RegisterAddress registerAddress(const Machine& m, int n);
// The tetrad row of a register: plane[block + i] is its tetrad ti.
int* registerPlane(Machine& m, const RegisterAddress& r);

// Register number selected by Y for the @Y forms: trunc(dbl_Y + 1e-12), read
// from Y's cells. Outside 0..9999 the overflow lamp is lit and -1 returned.
int registerNumberFromY(Machine& m);
