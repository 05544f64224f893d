#pragma once
// Executes single two-byte instructions of the register families through the
// real fetch and dispatch, so that the dispatcher's PC rules take part.
#include <gtest/gtest.h>

#include "core/register_file.h"
#include "instructions/dispatch.h"
#include "test_support.h"

struct RegisterMachine : TestMachine {
  RegisterMachine() {
    // Registers start at zero and BD at 0, so that @R addresses are plain.
    for (int c = kCellR; c < kCellR + 32; ++c) m.memB[c] = m.memA[c] = 0;
    writeWord(m, kCellBD, 0);
    m.overflowLamp = kLampDark;
  }
  // Places B1 A1 B2 A2 at P, sets programMode, runs it; returns the new PC.
  int exec(int P, int B1, int A1, int B2, int A2, int mode = 1) {
    m.memB[P] = B1;
    m.memA[P] = A1;
    m.memB[wrapAddress(P + 1)] = B2;
    m.memA[wrapAddress(P + 1)] = A2;
    m.PC = P;
    m.programMode = mode;
    m.jumpTaken = 0;
    fetchInstruction(m);
    dispatch(m);
    return m.PC;
  }
  void r(int n, int raw) { setR(m, n, raw); }
  int r(int n) const { return R(m, n); }
  void s(int n, int v) { setS(m, n, v); }
  int s(int n) const { return S(m, n); }
  bool lamp() const { return m.overflowLamp == kLampLit; }
};

// Signed-view word: magnitude with the sign bit.
constexpr int neg(int mag) { return 0x8000 | mag; }
