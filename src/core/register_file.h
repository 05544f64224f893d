#pragma once
// The register file in the system area: R0..R15 (words at 32512 + 2n), S0..S15
// (the bytes of R8..R15, cells 32528 + n) and T0..T15 (high bytes at 32544 + n,
// low bytes at 32560 + n), with the two views of a word and the ties between
// R15 and PC.
//
// A word is four tetrads t3 t2 t1 t0 in two cells, high cell first. Its raw
// view is the 16-bit number; its signed view is sign (bit 15) and magnitude
// (the other 15 bits), so +0 and -0 are different words. Tetrads are masked to
// four bits when read, so a cell holding an odd value still gives a value in
// range.
//
// Bounds rule, shared by every instruction that addresses memory through a
// register, a table, a stack or a block: there is no cell 32768, and every cell
// index goes through wrapAddress (modulo 32768). A word at 32767 therefore has
// its second cell at 0; a packed number at 32763 continues at 0; a text pointer
// advanced past 32767 becomes 0. Mirroring of such a wrapped range is split at
// the end of memory (mirroredWrapped). Byte blocks are the one exception: a
// block that would run past either end of memory is refused (blockInMemory).
#include "core/machine.h"
#include "core/memory.h"

constexpr int kCellR15 = kCellPCWord;  // 32542: the PC word is R15

inline int rCell(int n) { return kCellR + 2 * (n & 15); }
inline int sCell(int n) { return kCellS + (n & 15); }

// Cells and words of memory, every index wrapped.
inline int readByte(const Machine& m, int a) {
  a = wrapAddress(a);
  return 16 * (m.memB[a] & 15) + (m.memA[a] & 15);
}
inline void writeByte(Machine& m, int a, int v) {
  a = wrapAddress(a);
  m.memB[a] = (v >> 4) & 15;
  m.memA[a] = v & 15;
}
inline int readWord(const Machine& m, int a) { return 256 * readByte(m, a) + readByte(m, a + 1); }
inline void writeWord(Machine& m, int a, int raw) {
  writeByte(m, a, (raw >> 8) & 255);
  writeByte(m, a + 1, raw & 255);
}
inline void copyCell(Machine& m, int to, int from) {
  to = wrapAddress(to);
  from = wrapAddress(from);
  m.memB[to] = m.memB[from];
  m.memA[to] = m.memA[from];
}

// Signed view of a raw word.
constexpr int kSignBit = 0x8000;
inline int magnitude(int raw) { return raw & 0x7FFF; }
inline bool negative(int raw) { return (raw & kSignBit) != 0; }
// Value of the signed view (-0 counts as 0).
inline int signedValue(int raw) { return negative(raw) ? -magnitude(raw) : magnitude(raw); }
inline int signedWord(int mag, bool neg) { return (mag & 0x7FFF) | (neg ? kSignBit : 0); }

// Registers.
inline int R(const Machine& m, int n) { return readWord(m, rCell(n)); }
inline void setR(Machine& m, int n, int raw) { writeWord(m, rCell(n), raw); }
inline int S(const Machine& m, int n) { return readByte(m, sCell(n)); }
inline void setS(Machine& m, int n, int v) { writeByte(m, sCell(n), v); }
inline int T(const Machine& m, int n) {
  return 256 * readByte(m, kCellTHigh + (n & 15)) + readByte(m, kCellTLow + (n & 15));
}
inline void mirrorR(Machine& m, int n) {
  if (m.EqSeg > 0) mirrorCellPair(m, rCell(n));
}
// setR and then mirrorR, with the word at hand for the partner pages.
inline void setRMirrored(Machine& m, int n, int raw) {
  setR(m, n, raw);
  if (m.EqSeg > 0) mirrorStoredWord(m, rCell(n), raw);
}
inline void mirrorS(Machine& m, int n) { mirrored(m, sCell(n), 1); }

// mirrored for num cells from addr, a range that may wrap from 32767 to 0.
inline void mirroredWrapped(Machine& m, int addr, int num) {
  if (num < 1) return;
  addr = wrapAddress(addr);
  int first = kMemCells - addr;
  if (num <= first) {
    mirrored(m, addr, num);
  } else {
    mirrored(m, addr, first);
    mirrored(m, 0, num - first);
  }
}

// True when the num cells from addr (upward) lie inside 0..32767.
inline bool blockInMemory(int addr, int num) { return addr >= 0 && addr + num <= kMemCells; }

// R15 and PC. P is m.PC, the address of the instruction being executed.
// The value R15 reads as: (P + 1) with programMode as bit 15.
inline int r15Value(const Machine& m) { return wrapAddress(m.PC + 1) | (m.programMode ? kSignBit : 0); }
// R15 refresh: R15 := (P + 1) + 32768 * programMode (not mirrored).
inline void refreshR15(Machine& m) { setR(m, 15, r15Value(m)); }
// PC reload: programMode := bit 15 of R15; PC := (R15 mod 32768) - 1, so the
// dispatcher's advance of 2 continues at (R15 mod 32768) + 1.
inline void reloadPC(Machine& m) {
  int v = R(m, 15);
  m.programMode = negative(v) ? 1 : 0;
  m.PC = magnitude(v) - 1;
}
// Jump by a computed R15 word without storing it (programMode from bit 15).
inline void jumpToWord(Machine& m, int raw) {
  m.programMode = negative(raw) ? 1 : 0;
  m.PC = magnitude(raw) - 1;
}
// The R-register value for the operand @Ra: P + 1 for R15, otherwise Ra.
inline int operandR(const Machine& m, int n) { return n == 15 ? r15Value(m) : R(m, n); }
// BD as a 15-bit number (all four tetrads, the flag bit ignored).
inline int baseBD(const Machine& m) { return magnitude(readWord(m, kCellBD)); }
// Effective address of @Ra: (magnitude of Ra + BD) mod 32768.
inline int effectiveAddress(const Machine& m, int n) {
  return wrapAddress(magnitude(operandR(m, n)) + baseBD(m));
}

// Skip distance of BSAZ, BEV and SOBZ: b + 1, or 2 when b = 0.
inline int skipDistance(int b) { return b == 0 ? 2 : b + 1; }

inline void lightOverflow(Machine& m) { m.overflowLamp = kLampLit; }

// A magnitude above 32767 is reduced modulo 32768 and lights overflowLamp.
inline int reduceMagnitude(Machine& m, long long mag) {
  if (mag > 32767) {
    lightOverflow(m);
    mag %= 32768;
  }
  return static_cast<int>(mag);
}
// Stores the result of ADD, SUB or MUL R,R (sign and magnitude, the magnitude
// reduced as above) into Ra and mirrors it; for Ra = R15 it jumps instead: PC :=
// magnitude - 1, and a positive result ends the program mode (a zero result
// while a program runs counts as negative).
inline void storeRegisterResult(Machine& m, int a, long long s, bool neg) {
  int mag = reduceMagnitude(m, s < 0 ? -s : s);
  if (a != 15) {
    setRMirrored(m, a, signedWord(mag, neg));
    return;
  }
  // R15 is not written: the result is a jump to mag + 1. A zero result while a
  // program runs counts as negative, so the run goes on.
  if (mag == 0 && m.programMode == 1) neg = true;
  m.PC = mag - 1;
  if (!neg) m.programMode = 0;
}
