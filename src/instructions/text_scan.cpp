// Text held one character per byte: ATOI reads decimal digits into X, NSN and
// NSS move the text pointer R1 past or to a character, ANS classifies a
// character, PRIOR gives an operator's priority; VERR and VEX checksum a range.
//
// Text addresses are absolute (no BD) and wrap from 32767 to 0. The scans that
// pass over or search for a character are bounded to one full circuit of
// memory (32768 characters): when the circuit ends without the character that
// would end the scan, the scan stops back where it began, overflowLamp is lit,
// and the instruction finishes as if the character there had ended it.
#include <utility>

#include "core/machine.h"
#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

namespace {

constexpr int kRegText = 1;  // R1: the text pointer
constexpr int kLastCharS = 3;  // S3: the character that ended the scan

inline int patternChar(const Machine& m) { return 16 * m.B2 + m.A2; }
inline bool isDigitChar(int c) { return c >= 48 && c <= 57; }

// R1 := p + 1 (wrapped), keeping R1's bit 15; true when p + 1 wrapped.
bool setTextPointerAfter(Machine& m, int p) {
  const int next = wrapAddress(p + 1);
  setR(m, kRegText, (R(m, kRegText) & kSignBit) | next);
  return next == 0;
}

void finishScan(Machine& m, int lastChar) {
  setS(m, kLastCharS, lastChar);
  mirrorS(m, kLastCharS);
  mirrorR(m, kRegText);
}

}  // namespace

void op::atoi(Machine& m) {
  endEntry(m);
  for (int i = 0; i < 16; ++i) m.memA[kCellXY + i] = 0;
  const int k = patternChar(m);
  int p = magnitude(R(m, kRegText));
  int count = 1;
  int c = readByte(m, p);
  const int savedA1 = m.A1;
  for (int steps = 0; (isDigitChar(c) || c == k) && count < 13; ++steps) {
    if (steps == kMemCells) {  // a circuit of fillers
      lightOverflow(m);
      break;
    }
    if (c != k) {
      m.A1 = c & 15;
      op::dig(m);
      ++count;
    }
    p = wrapAddress(p + 1);
    c = readByte(m, p);
  }
  m.A1 = savedA1;
  setTextPointerAfter(m, p);
  if (count > 1) m.entryActive = 1;
  mirrored(m, kCellXY, 16);
  finishScan(m, c);
}

void op::nsn(Machine& m) {
  endEntry(m);
  const int k = patternChar(m);
  const int start = magnitude(R(m, kRegText));
  int p = start;
  int c = readByte(m, p);
  while (c == k) {
    p = wrapAddress(p + 1);
    c = readByte(m, p);
    if (p == start) {  // every cell holds k
      lightOverflow(m);
      break;
    }
  }
  if (setTextPointerAfter(m, p)) lightOverflow(m);
  finishScan(m, c);
}

void op::nss(Machine& m) {
  endEntry(m);
  const int k = patternChar(m);
  const int start = magnitude(R(m, kRegText));
  int p = start;
  while (readByte(m, p) != k) {
    p = wrapAddress(p + 1);
    if (p == 0) lightOverflow(m);
    if (p == start) {  // k is nowhere in memory
      lightOverflow(m);
      break;
    }
  }
  if (setTextPointerAfter(m, p)) lightOverflow(m);
  finishScan(m, k);
}

void op::ansSS(Machine& m) {
  endEntry(m);
  const int v = S(m, m.B2);
  int cls;
  if (v >= 48 && v <= 57)
    cls = 1;
  else if (v >= 65 && v <= 90)
    cls = 3;
  else if (v >= 96 && v <= 127)
    cls = 5;
  else if (v <= 32)
    cls = 9;
  else if (v >= 128 && v <= 191)
    cls = 13;
  else if (v >= 192)
    cls = 11;
  else
    cls = 7;
  setS(m, m.A2, cls);
  mirrorS(m, m.A2);
}

void op::priorSR(Machine& m) {
  endEntry(m);
  int p = 0, q = 9;
  switch (S(m, m.B2)) {
    case '(': p = 2, q = 1; break;
    case ')': p = 1, q = 3; break;
    case '*': p = 4, q = 5; break;
    case '+': p = 3, q = 7; break;
    case '-': p = 3, q = 11; break;
    case '/': p = 4, q = 15; break;
    case '^': p = 5, q = 13; break;
    default: break;
  }
  setR(m, m.A2, 256 * p + q);
  mirrorR(m, m.A2);
}

void op::verr(Machine& m) {
  endEntry(m);
  int s = effectiveAddress(m, m.B2), e = effectiveAddress(m, m.A2);
  if (e < s) {
    lightOverflow(m);
    std::swap(s, e);
  }
  int sum = 0;
  for (int a = s; a <= e; ++a) sum += (m.memB[a] & 15) + (m.memA[a] & 15);
  // R0:R1 as one 32-bit number, most significant tetrad first.
  setR(m, 0, (sum >> 16) & 0xFFFF);
  setR(m, 1, sum & 0xFFFF);
  mirrored(m, kCellR, 4);
}

void op::vex(Machine& m) {
  endEntry(m);
  int s = effectiveAddress(m, m.B2), e = effectiveAddress(m, m.A2);
  if (e < s) std::swap(s, e);
  int x = 0;
  for (int a = s; a <= e; ++a) x ^= readByte(m, a);
  setS(m, 0, x);
  mirrorS(m, 0);
}
