#pragma once
// The register loop that the interpreter benchmarks run, and the bare switch
// loop that sets their ceiling.
//
// The program: 0: ADD R2,R1   2: SOBZ R3 (+4)   4: BR back to 0
//              6: SUB R1,R1   8: MOV R4,R3      10: BR back to 0
// with R1 = 0, R2 = 1, R3 = R4 = 32767, so it never overflows and never ends.
//
// referenceStep executes one of these six instructions straight from the
// tetrad arrays of the machine, decoded by a switch over the first tetrad,
// with the signed-magnitude arithmetic of the real instructions and the PC
// word written after every instruction, and nothing else: no flags, no
// interrupts, no options, no mirroring. It is the fastest an interpreter of
// this memory layout can honestly be on this loop.
#include "core/machine.h"
#include "core/register_file.h"

namespace regloop {

inline void put(Machine& m, int P, int B1, int A1, int B2, int A2) {
  m.memB[P] = B1;
  m.memA[P] = A1;
  m.memB[P + 1] = B2;
  m.memA[P + 1] = A2;
}

// Loads the loop at 0 with its registers and starts it.
inline void load(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 14, 8, 3, 3);
  put(m, 4, 14, 2, 0, 5);
  put(m, 6, 11, 1, 1, 1);
  put(m, 8, 11, 4, 4, 3);
  put(m, 10, 14, 2, 0, 11);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 0x7FFF);
  setR(m, 4, 0x7FFF);
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
}

// The store loop: the register loop with a store through an address as every
// 4th instruction:
//   0: ADD R2,R1   2: MOV R1,@R5   4: SOBZ R3 (+4)   6: BR back to 0
//   8: SUB R1,R1  10: MOV R4,R3   12: BR back to 0
// with R5 = kStoreCell (BD 0), a cell outside the program, which the MOV
// rewrites every round.
constexpr int kStoreCell = 1000;
inline void loadStoreLoop(Machine& m) {
  load(m);
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 9, 4, 1, 5);
  put(m, 4, 14, 8, 3, 3);
  put(m, 6, 14, 2, 0, 7);
  put(m, 8, 11, 1, 1, 1);
  put(m, 10, 11, 4, 4, 3);
  put(m, 12, 14, 2, 0, 13);
  setR(m, 5, kStoreCell);
  writeWord(m, kCellBD, 0);
}

// Word of register n, straight from its four tetrads.
[[gnu::always_inline]] inline int word(const int* B, const int* A, int n) {
  const int c = kCellR + 2 * n;
  return B[c] << 12 | A[c] << 8 | B[c + 1] << 4 | A[c + 1];
}

[[gnu::always_inline]] inline void setWord(int* B, int* A, int n, int v) {
  const int c = kCellR + 2 * n;
  B[c] = v >> 12 & 15;
  A[c] = v >> 8 & 15;
  B[c + 1] = v >> 4 & 15;
  A[c + 1] = v & 15;
}

[[gnu::always_inline]] inline int signedOf(int w) { return w & 0x8000 ? -(w & 0x7FFF) : w & 0x7FFF; }

// One instruction at pc; returns the next pc. lamp is set on an overflow.
[[gnu::always_inline]] inline int referenceStep(int* B, int* A, int pc, int& lamp) {
  const int b1 = B[pc], a1 = A[pc], b2 = B[pc + 1], a2 = A[pc + 1];
  switch (b1) {
    case 11:
      if (a1 == 0) {  // ADD Rb,Ra
        const int x = word(B, A, b2), y = word(B, A, a2);
        const int s = signedOf(x) + signedOf(y);
        int mag = s < 0 ? -s : s;
        if (mag > 0x7FFF) {
          lamp = 1;
          mag &= 0x7FFF;
        }
        setWord(B, A, a2, mag | (s < 0 || (x & y & 0x8000) ? 0x8000 : 0));
      } else if (a1 == 1) {  // SUB Ra,Ra
        setWord(B, A, a2, 0);
      } else {  // MOV Rb,Ra
        setWord(B, A, a2, word(B, A, b2));
      }
      pc += 2;
      break;
    case 14:
      if (a1 == 8) {  // SOBZ Ra
        const int v = (word(B, A, a2) - 1) & 0xFFFF;
        pc += v == 0 ? (b2 == 0 ? 2 : b2 + 1) : 2;
        setWord(B, A, a2, v);
        if (v >= 0x8000) lamp = 1;
      } else {  // BR back
        pc -= 16 * b2 + a2 - 1;
      }
      break;
    default:
      pc += 1;
      break;
  }
  // The PC word (R15) with the run bit.
  B[kCellPCWord] = pc >> 12 | 8;
  A[kCellPCWord] = pc >> 8 & 15;
  B[kCellPCWord + 1] = pc >> 4 & 15;
  A[kCellPCWord + 1] = pc & 15;
  return pc;
}

}  // namespace regloop
