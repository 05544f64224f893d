// Batches of instructions between two looks at the window: a batch runs the
// passes that would end with nothing but the blink check, and stops after the
// first pass that would draw, sleep or stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/front_end.h"
#include "register_loop_program.h"
#include "test_support.h"

// The same count of instructions, PC, virtual time and memory.
void expectSameMachine(const TestMachine& a, const TestMachine& b) {
  EXPECT_EQ(a.m.instructionsExecuted, b.m.instructionsExecuted);
  EXPECT_EQ(a.m.PC, b.m.PC);
  EXPECT_EQ(a.host.now, b.host.now);
  for (int cell = 0; cell < kMemCells; ++cell) {
    ASSERT_EQ(a.m.memB[cell], b.m.memB[cell]) << "cell " << cell;
    ASSERT_EQ(a.m.memA[cell], b.m.memA[cell]) << "cell " << cell;
  }
}

TEST(RunBatch, LeavesTheSameMachineAsSinglePasses) {
  TestMachine passes, batched;
  regloop::load(passes.m);
  regloop::load(batched.m);
  constexpr int kSteps = 100000;
  for (int i = 0; i < kSteps; ++i) idlePass(passes.m);
  int done = 0;
  while (done < kSteps) {
    done += int(runBatch(batched.m, std::min(kSteps - done, 4096)));
    paceAndRedraw(batched.m);
  }
  EXPECT_EQ(done, kSteps);
  expectSameMachine(batched, passes);
}

struct BatchCase {
  std::string name;
  std::function<void(Machine&)> setUp;
  uint64_t expected;  // instructions in a batch of at most 1000
  friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

class RunBatchStops : public testing::TestWithParam<BatchCase> {};

TEST_P(RunBatchStops, AfterThePassThatWouldNotBePlain) {
  TestMachine t;
  regloop::load(t.m);
  GetParam().setUp(t.m);
  EXPECT_EQ(runBatch(t.m, 1000), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunBatchStops,
    testing::Values(BatchCase{"FullBatch", [](Machine&) {}, 1000},
                    BatchCase{"MachineStopped", [](Machine& m) { m.machineRunning = 0; }, 0},
                    // END at 6, reached by ADD and SOBZ with R3 = 1.
                    BatchCase{"EndStopsTheMachine",
                              [](Machine& m) {
                                m.memB[6] = 5;
                                m.memA[6] = 12;
                                setR(m, 3, 1);  // SOBZ skips to 6 at once
                              },
                              3},
                    BatchCase{"KeyboardPictureShown", [](Machine& m) { m.display.keyboardShown = 1; }, 1},
                    BatchCase{"WindowMinimised", [](Machine& m) { m.display.windowActive = 0; }, 1},
                    BatchCase{"ThrottleSleepsEveryThird", [](Machine& m) { m.quiet.dwN_delay = 3; }, 3},
                    BatchCase{"PauseWaiting", [](Machine& m) { m.quiet.pauseActive = 1; }, 1}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });
