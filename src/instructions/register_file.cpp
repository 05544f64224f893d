// Results stored into the register file: magnitudes reduced to 15 bits with
// the overflow lamp, signs kept.
#include "instructions/register_file.h"

int reduceMagnitude(Machine& m, long long mag) {
  if (mag > 32767) {
    lightOverflow(m);
    mag %= 32768;
  }
  return static_cast<int>(mag);
}

void storeRegisterResult(Machine& m, int a, long long s, bool neg) {
  int mag = reduceMagnitude(m, s < 0 ? -s : s);
  if (a != 15) {
    setR(m, a, signedWord(mag, neg));
    mirrorR(m, a);
    return;
  }
  // R15 is not written: the result is a jump to mag + 1. A zero result while a
  // program runs counts as negative, so the run goes on.
  if (mag == 0 && m.programMode == 1) neg = true;
  m.PC = mag - 1;
  if (!neg) m.programMode = 0;
}
