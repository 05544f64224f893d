// Relative branches, the loop counter SOBZ, register and byte comparisons that
// skip the next instruction, bit and parity tests and the tape-lamp branch.
// Skips continue at P + 4; SOBZ, BEV (and BSAZ) skip by b + 1 bytes.
#include <bit>

#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/handlers.h"
#include "instructions/register_forms.h"

namespace {

inline int offsetD(const Machine& m) { return 16 * m.B2 + m.A2; }

}  // namespace

int op::brBackAt(Machine& m, int pc, int b2, int a2) {
  endEntry(m);
  return m.PC = forms::branchBack(pc, b2, a2);
}
void op::brBack(Machine& m) { brBackAt(m, m.PC, m.B2, m.A2); }

int op::brFwdAt(Machine& m, int pc, int b2, int a2) {
  endEntry(m);
  return m.PC = forms::branchForward(pc, b2, a2);
}
void op::brFwd(Machine& m) { brFwdAt(m, m.PC, m.B2, m.A2); }

void op::bevAtR(Machine& m) {
  endEntry(m);
  const int byte = readByte(m, effectiveAddress(m, m.A2));
  m.PC += (std::popcount(static_cast<unsigned>(byte)) % 2 == 0) ? skipDistance(m.B2) : 2;
}

int op::sobzAt(Machine& m, int pc, int b2, int a) {
  endEntry(m);
  if (a == 15) {
    // A counter in R15 cannot count: a running program gets the lamp and goes
    // on; in keyboard operation PC stays on the SOBZ.
    if (m.programMode == 1) {
      lightOverflow(m);
      pc += 2;
    }
    return m.PC = pc;
  }
  return m.PC = forms::countDown(m, pc, b2, a);
}
void op::sobz(Machine& m) { sobzAt(m, m.PC, m.B2, m.A2); }

void op::abge(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == 15 || b == 15) refreshR15(m);
  const int x = signedValue(R(m, b));
  const int ra = R(m, a);
  bool skip = true;
  if (negative(ra)) {
    lightOverflow(m);
    skip = false;
  }
  const int y = (ra + 1) & 0xFFFF;
  if (y > 32767) {
    lightOverflow(m);
    skip = false;
  } else if (x < y) {
    skip = false;
  }
  if (a == 15) skip = false;
  if (m.overflowLamp == kLampLit) skip = false;
  m.PC += skip ? 4 : 2;
  setR(m, a, y);  // raw; into R15 without a reload
  mirrorR(m, a);
}

void op::bgeRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == b) {
    m.PC += 4;
    return;
  }
  // R15 reads as P + 1, negative while a program runs (no refresh).
  const int rb = operandR(m, b), ra = operandR(m, a);
  if (negative(rb) && !negative(ra)) {
    m.PC += 2;
    return;
  }
  m.PC += signedValue(rb) >= signedValue(ra) ? 4 : 2;
}

void op::bkey(Machine& m) {
  endEntry(m);
  m.host->sleepMs(10);
}

void op::bmer(Machine& m) {
  endEntry(m);
  const int step = m.tapeLamp == kLampLit ? offsetD(m) + 1 : 2;
  m.tapeLamp = kLampDark;
  m.PC = wrapAddress(m.PC + step);
}

// BBIC n,@Ra (B2 = n = 0..7) and BBIS n,@Ra (B2 = 8 + n). Bit 0 is the bit of
// value 128. Here a wrap of the address lights the lamp.
void op::bbic(Machine& m) {
  endEntry(m);
  const int sum = magnitude(operandR(m, m.A2)) + baseBD(m);
  if (sum > 32767) lightOverflow(m);
  const int byte = readByte(m, sum);
  const bool set = m.B2 >= 8;
  const int mask = 128 >> (m.B2 & 7);
  if (((byte & mask) != 0) == set) m.PC += 2;
}

void op::bhisSS(Machine& m) {
  endEntry(m);
  if (m.A2 >= 14 || m.B2 >= 14) refreshR15(m);
  if (S(m, m.A2) <= S(m, m.B2)) m.PC += 2;
}

void op::bnsS1(Machine& m) {
  endEntry(m);
  if (S(m, 1) != 16 * m.B2 + m.A2) m.PC += 2;
}

void op::bnsS3(Machine& m) {
  endEntry(m);
  if (S(m, 3) != 16 * m.B2 + m.A2) m.PC += 2;
}
