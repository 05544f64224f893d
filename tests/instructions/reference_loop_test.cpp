// The benchmarks' bare switch loop does the same work as the interpreter on
// the register loop: after the same number of instructions both leave the
// same memory, PC and lamps. A reference that skipped work would make the
// interpreter's ratio to it look worse than it is; one that got a result wrong
// would not be a reference at all.
#include <gtest/gtest.h>

#include "instructions/run_loop.h"
#include "register_loop_program.h"
#include "test_support.h"

TEST(ReferenceSwitchLoop, LeavesTheSameMachineAsTheInterpreter) {
  TestMachine real, ref;
  regloop::load(real.m);
  regloop::load(ref.m);
  // Long enough for R3 to run out twice, so both restarts of the counter run.
  constexpr int kSteps = 200000;
  int pc = 0, lamp = 0;
  for (int i = 0; i < kSteps; ++i) {
    executeOneInstruction(real.m);
    pc = regloop::referenceStep(ref.m.memB, ref.m.memA, pc, lamp);
  }
  EXPECT_EQ(real.m.PC, pc);
  EXPECT_EQ(real.m.overflowLamp == kLampLit, lamp == 1);
  EXPECT_EQ(real.m.machineRunning, 1);
  for (int a = 0; a < kMemCells; ++a) {
    ASSERT_EQ(real.m.memB[a], ref.m.memB[a]) << "cell " << a;
    ASSERT_EQ(real.m.memA[a], ref.m.memA[a]) << "cell " << a;
  }
  EXPECT_GT(R(real.m, 1), 0);
}
