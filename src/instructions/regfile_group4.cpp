// Group 4 instructions that join the decimal registers X and Y, the register
// file, BP, BD and the interrupt cell M: packed moves through a register,
// conversions between X and a register word, jumps and calls through BP,
// CMD (execute the instruction held in a register), sign operations and
// byte exchanges. n is A2.
#include "core/number.h"
#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/dispatch.h"
#include "instructions/handlers.h"
#include "instructions/opcodes.h"
#include "instructions/packed_number.h"

namespace {

constexpr int kCellM = kCellIntRequest;  // 32541
constexpr int kMaxCmdNesting = 8;

// Address of a packed number for MOV X,(Rn) and friends: the magnitude of Rn,
// or P + 1 for R15. No BD is added; the eight cells wrap past 32767.
int packedAddress(const Machine& m, int n) { return magnitude(operandR(m, n)); }

inline int* xPlane(Machine& m) { return &m.memA[kCellXY]; }
inline int* yPlane(Machine& m) { return &m.memB[kCellXY]; }

int readBP(const Machine& m) { return readAddressWord(m, kCellBP); }

// A jump target BP + offset, taken modulo 32768 with the lamp on a wrap.
int baseTarget(Machine& m, int offset) {
  int target = readBP(m) + offset;
  if (target > 32767) {
    lightOverflow(m);
    target = wrapAddress(target);
  }
  return target;
}

// X's exponent after normalizeX (t13 its sign, t14 t15 its digits).
int exponentOfX(const int* x) {
  const int e = 10 * x[14] + x[15];
  return x[13] ? -e : e;
}

}  // namespace

void op::movYPR(Machine& m) {
  endEntry(m);
  packNumber(m, yPlane(m), packedAddress(m, m.A2));
}
void op::movPRY(Machine& m) {
  endEntry(m);
  unpackNumber(m, yPlane(m), packedAddress(m, m.A2));
}
void op::movXPR(Machine& m) {
  endEntry(m);
  packNumber(m, xPlane(m), packedAddress(m, m.A2));
}
void op::movPRX(Machine& m) {
  endEntry(m);
  unpackNumber(m, xPlane(m), packedAddress(m, m.A2));
}

void op::swaR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  if (n == 15) refreshR15(m);
  const int v = R(m, n);
  setR(m, n, ((v & 0xFF) << 8) | (v >> 8));
  if (n == 15) reloadPC(m);
  mirrorR(m, n);
}

void op::swaS(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  if (n >= 14) refreshR15(m);  // S14 and S15 are the bytes of R15; no reload
  const int v = S(m, n);
  setS(m, n, ((v & 15) << 4) | (v >> 4));
  mirrorS(m, n);
}

void op::jmpAtR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  m.PC = baseTarget(m, n == 15 ? wrapAddress(m.PC + 1) : magnitude(R(m, n)));
}

void op::jsrAtR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  const int offset = n == 15 ? wrapAddress(m.PC + 1) : magnitude(R(m, n));
  const int spWord = readWord(m, kCellSP);
  int sp = magnitude(spWord) - 2;
  if (sp < 0) {
    sp += 32768;
    lightOverflow(m);
  }
  writeWord(m, kCellSP, signedWord(sp, negative(spWord)));
  writeWord(m, sp, r15Value(m));
  m.PC = baseTarget(m, offset);
  m.programMode = 1;
  mirrored(m, kCellSP, 2);
  mirroredWrapped(m, sp, 2);
}

// CMD Rn executes the instruction held in Rn as if it stood at P. A CMD met
// while CMD instructions are already nested kMaxCmdNesting deep, or a CMD of
// the register being executed, does nothing but light the lamp (and the
// dispatcher's advance), so a register that names itself cannot loop forever.
void op::cmdR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  const int P = m.PC;
  refreshR15(m);
  mirrorR(m, 15);
  const int word = R(m, n);
  const int b1 = (word >> 12) & 15, a1 = (word >> 8) & 15, b2 = (word >> 4) & 15, a2 = word & 15;
  const bool selfCmd = b1 == 4 && a1 == 13 && b2 == 2 && a2 == n;
  if (selfCmd || m.ins.cmdDepth >= kMaxCmdNesting) {
    lightOverflow(m);
    m.PC = P + 2;
    return;
  }
  m.B1 = b1;
  m.A1 = a1;
  m.B2 = b2;
  m.A2 = a2;
  ++m.ins.cmdDepth;
  if (isTwoByte(b1)) {
    m.twoByte = 1;
    dispatchTwoByte(m);
  } else {
    m.twoByte = 0;
    m.PC = P + 1;
    dispatchOneByte(m);
  }
  --m.ins.cmdDepth;
}

void op::movRX(Machine& m) {
  const int n = m.A2;
  if (n == 15) refreshR15(m);
  const int v = R(m, n);
  int* x = xPlane(m);
  for (int i = 0; i < 16; ++i) x[i] = 0;
  if (negative(v)) x[0] = 1;
  int k = 0;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int t = (v >> shift) & (shift == 12 ? 7 : 15);
    if (k == 0 && t == 0) continue;  // leading zero tetrads are skipped
    x[++k] = t;
  }
  if (k == 0) {
    x[0] = 0;
    m.dbl_X = 0.0;
    endEntry(m);
    mirrored(m, kCellXY, 16);
    return;
  }
  x[15] = k;
  normalizeX(m);
}

void op::movdRX(Machine& m) {
  const int n = m.A2;
  int v;
  if (n == 15) {
    // R15 first receives P + 1 while a program runs and P while none runs.
    int a = m.PC + m.programMode;
    if (a > 32767) {
      lightOverflow(m);
      a = wrapAddress(a);
    }
    setR(m, 15, signedWord(a, m.programMode));
    v = R(m, 15);
  } else {
    v = R(m, n);
  }
  int* x = xPlane(m);
  for (int i = 0; i < 16; ++i) x[i] = 0;
  m.xBadDigit = 0;
  if (negative(v)) x[0] = 1;
  const int mag = magnitude(v);
  if (mag > 0) {
    int digits[5], count = 0;
    for (int r = mag; r > 0; r /= 10) digits[count++] = r % 10;
    for (int i = 0; i < count; ++i) x[1 + i] = digits[count - 1 - i];
    x[15] = count;
  }
  m.dbl_X = negative(v) ? -static_cast<double>(mag) : static_cast<double>(mag);
  endEntry(m);
  mirrored(m, kCellXY, 16);
}

namespace {

void copyToBase(Machine& m, int cell) {
  endEntry(m);
  const int n = m.A2;
  if (n == 15) refreshR15(m);
  writeWord(m, cell, R(m, n));
  mirrored(m, cell, 2);
}

void copyFromBase(Machine& m, int cell) {
  endEntry(m);
  const int n = m.A2;
  setR(m, n, readWord(m, cell));
  if (n == 15) reloadPC(m);
  mirrorR(m, n);
}

}  // namespace

void op::movRBD(Machine& m) { copyToBase(m, kCellBD); }
void op::movRBP(Machine& m) { copyToBase(m, kCellBP); }
void op::movBDR(Machine& m) { copyFromBase(m, kCellBD); }
void op::movBPR(Machine& m) { copyFromBase(m, kCellBP); }

void op::movSM(Machine& m) {
  endEntry(m);
  const int v = S(m, m.A2);
  const int sh = v >> 4, sl = v & 15;
  m.memB[kCellM] = sl;
  m.ins.waitEnabled = (sl + (sh & 3)) != 0 ? 1 : 0;
  m.keyIntRequest = (sl & 8) ? 1 : 0;
  m.printerIntRequest = sh & 1;
  m.memA[kCellM] = ((sh >> 1) & 1) + 2 * m.printerIntRequest + 4 * m.ins.waitEnabled +
                   8 * (m.ins.waitPending ? 1 : 0);
  mirrored(m, kCellM, 1);
}

void op::movMS(Machine& m) {
  endEntry(m);
  const int low = m.memA[kCellM];
  setS(m, m.A2, 16 * (((low >> 1) & 1) + 2 * (low & 1)) + (m.memB[kCellM] & 15));
  mirrorS(m, m.A2);
}

void op::absR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  m.memB[rCell(n)] &= 7;
  if (n == 15) m.programMode = 0;
  mirrorR(m, n);
}

void op::negR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  m.memB[rCell(n)] = (m.memB[rCell(n)] & 15) ^ 8;
  if (n == 15) m.programMode ^= 1;
  mirrorR(m, n);
}

void op::clrR(Machine& m) {
  endEntry(m);
  const int n = m.A2;
  setR(m, n, 0);
  if (n == 15) {
    m.programMode = 0;
    m.PC = 1;
  } else {
    m.PC += 2;
  }
  mirrorR(m, n);
}

// Stores a value computed from X into Rn; for R15 a jump (programMode from the
// sign, continuing at the magnitude + 1).
namespace {

void storeFromX(Machine& m, int n, int raw) {
  setR(m, n, raw);
  if (n == 15) jumpToWord(m, raw);
  mirrorR(m, n);
}

}  // namespace

void op::movXR(Machine& m) {
  if (!normalizeX(m)) return;
  const int* x = xPlane(m);
  const int e = exponentOfX(x);
  const int s = x[0] != 0 ? 8 : 0;
  const int n = m.A2;
  if (e >= 5) {
    lightOverflow(m);
    return;
  }
  int t[4] = {s, 0, 0, 0};  // t3 t2 t1 t0
  if (e >= 1) {
    for (int i = 0; i < e; ++i) t[4 - e + i] = x[1 + i] & 15;
    if (e == 4) {
      if (t[0] >= 8) {
        lightOverflow(m);
        t[0] -= 8;
      }
      t[0] += s;
    }
  }
  storeFromX(m, n, (t[0] << 12) | (t[1] << 8) | (t[2] << 4) | t[3]);
}

void op::movhXR(Machine& m) {
  if (!normalizeX(m)) return;
  const int* x = xPlane(m);
  const int e = exponentOfX(x);
  const bool neg = x[0] != 0;
  const int n = m.A2;
  if (e >= 6) {
    lightOverflow(m);
    return;
  }
  if (e <= 0) {
    setR(m, n, 0);
    if (n == 15) {
      m.programMode = neg ? 1 : 0;
      m.PC = -1;
    }
    mirrorR(m, n);
    return;
  }
  int v = 0;
  for (int i = 1; i <= e; ++i) v = 10 * v + x[i];
  if (v > 32767) {
    lightOverflow(m);
    return;
  }
  storeFromX(m, n, signedWord(v, neg));
}
