// Register-to-register instructions: R arithmetic, moves, exchanges and
// compares (B1 = 11), MOV #,S (B1 = 13), the counters ADD # and SUB # and the
// moves between R and T registers. b is B2, a is A2; P is PC.
#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/handlers.h"
#include "instructions/register_forms.h"

namespace {

inline bool touchesR15Bytes(int a, int b) { return a >= 14 || b >= 14; }

// MOV R15,Rn stores P + 1 while a program runs and P while none runs, with
// programMode as bit 15.
int movedR15Value(const Machine& m) {
  return wrapAddress(m.PC + m.programMode) | (m.programMode ? kSignBit : 0);
}

// A jump through R15 by MOV or SWA: a magnitude of 0 lights the lamp and
// leaves PC at 32767 (the fetch wraps to address 1).
void reloadPCRefusingZero(Machine& m, bool clearModeOnZero) {
  reloadPC(m);
  if (m.PC == -1) {
    lightOverflow(m);
    m.PC = 32767;
    if (clearModeOnZero) m.programMode = 0;
  }
}

using ByteOp = int (*)(int, int);

void byteLogic(Machine& m, ByteOp f) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  const bool r15 = touchesR15Bytes(a, b);
  if (r15) refreshR15(m);
  setS(m, a, f(S(m, a), S(m, b)) & 255);
  if (r15) reloadPC(m);
  mirrorS(m, a);
}

}  // namespace

void op::addRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == 15 || b == 15) refreshR15(m);
  forms::addRegisters(m, b, a);
}

void op::subRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == b) {
    setRMirrored(m, a, 0);
    if (a == 15) m.PC = -1;
    return;
  }
  if (a == 15 || b == 15) refreshR15(m);
  forms::subtractRegisters(m, b, a);
}

void op::mulRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == 15 || b == 15) refreshR15(m);
  if (a == b) {
    const long long y = signedValue(R(m, a));
    const long long v = y * y;
    if (a != 15) {
      setR(m, a, reduceMagnitude(m, v));
      mirrorR(m, a);
      return;
    }
    m.programMode = 0;
    long long pc = v - 1;
    if (pc > 32765) {
      lightOverflow(m);
      pc -= ((pc - 32765 + 32767) / 32768) * 32768;
    }
    m.PC = static_cast<int>(pc);
    return;
  }
  const long long s = static_cast<long long>(signedValue(R(m, b))) * signedValue(R(m, a));
  storeRegisterResult(m, a, s, s < 0);
}

void op::bsazR(Machine& m) {
  endEntry(m);
  const int a = m.A2;
  if (a != 15 && R(m, a) == 0)
    m.PC += skipDistance(m.B2);
  else
    m.PC += 2;
}

// 11 4 is MOV Rb,Ra and 11 5 is MOV Ra,Rb.
void op::movRR(Machine& m) {
  endEntry(m);
  const int src = m.A1 == 4 ? m.B2 : m.A2;
  const int dst = m.A1 == 4 ? m.A2 : m.B2;
  if (src == dst) return;
  if (src != 15 && dst != 15) {
    forms::moveRegister(m, src, dst);
    return;
  }
  const int v = src == 15 ? movedR15Value(m) : R(m, src);
  if (dst != 15) {
    setRMirrored(m, dst, v);
    return;
  }
  setR(m, dst, v);
  reloadPCRefusingZero(m, false);
  mirrorR(m, dst);
}

void op::swaRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == b) return;
  const bool r15 = a == 15 || b == 15;
  if (r15) refreshR15(m);
  const int ra = R(m, a), rb = R(m, b);
  setR(m, a, rb);
  setR(m, b, ra);
  if (r15) reloadPCRefusingZero(m, true);
  mirrorR(m, b);
  mirrorR(m, a);
}

void op::bsaRR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a != b) {
    if (a == 15 || b == 15) refreshR15(m);
    if (R(m, a) != R(m, b)) return;
  }
  m.PC += 2;
}

void op::andSS(Machine& m) {
  byteLogic(m, [](int x, int y) { return x & y; });
}
void op::xorSS(Machine& m) {
  byteLogic(m, [](int x, int y) { return x ^ y; });
}
void op::orSS(Machine& m) {
  byteLogic(m, [](int x, int y) { return x | y; });
}
void op::comS(Machine& m) {
  byteLogic(m, [](int x, int) { return 255 - x; });
}

// 11 12 is MOV Sb,Sa and 11 13 is MOV Sa,Sb.
void op::movSS(Machine& m) {
  endEntry(m);
  const int src = m.A1 == 12 ? m.B2 : m.A2;
  const int dst = m.A1 == 12 ? m.A2 : m.B2;
  if (src == dst) return;
  const bool r15 = touchesR15Bytes(src, dst);
  if (r15) refreshR15(m);
  setS(m, dst, S(m, src));
  if (r15) reloadPC(m);
  mirrorS(m, dst);
}

void op::swaSS(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a == b) return;
  const bool r15 = touchesR15Bytes(a, b);
  if (r15) refreshR15(m);
  const int sa = S(m, a), sb = S(m, b);
  setS(m, a, sb);
  setS(m, b, sa);
  if (r15) reloadPC(m);
  mirrorS(m, b);
  mirrorS(m, a);
}

void op::bsaSS(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (a != b) {
    if (touchesR15Bytes(a, b)) refreshR15(m);
    if (S(m, a) != S(m, b)) return;
  }
  m.PC += 2;
}

void op::movImmS(Machine& m) {
  endEntry(m);
  const int n = m.A1;
  const bool r15 = n >= 14;
  if (r15) refreshR15(m);
  setS(m, n, 16 * m.B2 + m.A2);
  if (r15) reloadPC(m);
  mirrorS(m, n);
}

namespace {

// ADD #b,Ra and SUB #b,Ra: a 16-bit counter that wraps without a signal.
void countImmediate(Machine& m, int delta) {
  endEntry(m);
  const int a = m.A2;
  if (a == 15) refreshR15(m);
  const int v = (R(m, a) + delta) & 0xFFFF;
  setR(m, a, v);
  if (a == 15) jumpToWord(m, v);
  mirrorR(m, a);
}

}  // namespace

void op::addImmR(Machine& m) { countImmediate(m, m.B2); }
void op::subImmR(Machine& m) { countImmediate(m, -m.B2); }

void op::movRT(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  if (b == 15) refreshR15(m);
  copyCell(m, kCellTHigh + a, rCell(b));
  copyCell(m, kCellTLow + a, rCell(b) + 1);
  mirrored(m, kCellTHigh + a, 1);
  mirrored(m, kCellTLow + a, 1);
}

void op::movTR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  copyCell(m, rCell(a), kCellTHigh + b);
  copyCell(m, rCell(a) + 1, kCellTLow + b);
  if (a == 15) reloadPC(m);
  mirrorR(m, a);
}
