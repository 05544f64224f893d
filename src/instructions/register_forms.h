#pragma once
// The work of the commonest register and branch instructions on operands
// given as arguments, without their common first step (endEntry) and without
// R15's refresh or reload: their handlers do those around them, and the run
// road's fast stretch (fast_stretch.cpp), which runs them for registers below
// R14 only, ends the entry once for all of them. Each returns or stores what
// its handler's row says (registers.cpp, branches.cpp).
#include "core/register_file.h"

namespace forms {

// ADD Rb,Ra: Ra := Ra + Rb in the signed view; -0 + -0 gives -0.
[[gnu::always_inline]] inline void addRegisters(Machine& m, int b, int a) {
  const int rx = R(m, b), ry = R(m, a);
  const long long s = signedValue(rx) + signedValue(ry);
  storeRegisterResult(m, a, s, s < 0 || (negative(rx) && negative(ry)));
}

// SUB Rb,Ra for two different registers: Ra := Ra - Rb.
[[gnu::always_inline]] inline void subtractRegisters(Machine& m, int b, int a) {
  const long long s = static_cast<long long>(signedValue(R(m, a))) - signedValue(R(m, b));
  storeRegisterResult(m, a, s, s < 0);
}

// MOV from src to dst, neither of them R15.
[[gnu::always_inline]] inline void moveRegister(Machine& m, int src, int dst) {
  if (src != dst) setRMirrored(m, dst, R(m, src));
}

// SOBZ Ra with a below 15: the raw counter counts down (0 to 65535, which
// lights the lamp); the new PC, a skip by b + 1 (2 when b = 0) at 0.
[[gnu::always_inline]] inline int countDown(Machine& m, int pc, int b2, int a) {
  const int v = (R(m, a) - 1) & 0xFFFF;
  setRMirrored(m, a, v);
  if (v >= 0x8000) lightOverflow(m);
  return pc + (v == 0 ? skipDistance(b2) : 2);
}

// BR back and forward by d = 16 b2 + a2 from R15 (P + 1), within memory.
inline int branchBack(int pc, int b2, int a2) {
  pc -= 16 * b2 + a2 - 1;
  return pc < 0 ? pc + 32768 : pc;
}
inline int branchForward(int pc, int b2, int a2) { return wrapAddress(pc + 16 * b2 + a2 + 1); }

}  // namespace forms
