#pragma once
// Executing one tape instruction at a cell, as the run loop would, for the tape
// instruction tests.
#include "instructions/dispatch.h"
#include "tape_test_support.h"

// Puts an instruction at pc and executes it as the run loop would.
inline void exec(TapeMachine& t, int pc, int B1, int A1, int mode, int B2 = -1, int A2 = -1) {
  t.m.PC = pc;
  t.m.programMode = mode;
  t.m.memB[pc] = B1;
  t.m.memA[pc] = A1;
  if (B2 >= 0) {
    t.m.memB[pc + 1] = B2;
    t.m.memA[pc + 1] = A2;
  }
  fetchInstruction(t.m);
  dispatch(t.m);
}

inline void loadpAt(TapeMachine& t, int pc, int mode) { exec(t, pc, 5, 13, mode); }
