// Breakpoints and watches in the run loop's batches: a stop before the
// instruction at a breakpoint, after the instruction that changed a watched
// range, at the until address; the machine then stands as after STOP, and a
// program resumed on a breakpoint passes it once. Without stops the machine
// does not point at the tables and the batch runs as always.
#include <gtest/gtest.h>

#include <functional>

#include "core/register_file.h"
#include "frontend/front_end.h"
#include "monitor/debug_stops.h"
#include "register_loop_program.h"
#include "test_support.h"

namespace {

// The register loop of the benchmarks: 0 ADD R2,R1, 2 SOBZ R3, 4 BR 0 (R3
// counts down from 32767, so within a test it only goes round 0, 2, 4).
struct LoopMachine {
  TestMachine t;
  Machine& m = t.m;
  DebugStops stops;
  LoopMachine() {
    regloop::load(m);
    stops.describe = describeStop;
  }
  ~LoopMachine() { disarmDebugStops(m, stops); }
  void resume() {  // as the panel's S: the program runs on from PC
    m.machineRunning = 1;
    m.programMode = 1;
  }
};

void expectStoppedAsByStop(const Machine& m) {
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(m.programMode, 0);
  EXPECT_EQ(m.screenChanged, 1) << "the lines show Y and X";
}

TEST(DebugStops, WithoutStopsTheMachineDoesNotLookAndTheBatchRunsWhole) {
  LoopMachine l;
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(l.m.debugStops, nullptr);
  EXPECT_EQ(runBatch(l.m, 1000), 1000u);
  setBreakpoint(l.stops, 500);
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(l.m.debugStops, &l.stops);
  EXPECT_TRUE(clearBreakpoint(l.stops, 500));
  EXPECT_FALSE(clearBreakpoint(l.stops, 500));
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(l.m.debugStops, nullptr) << "the last breakpoint removed";
}

TEST(DebugStops, ABreakpointStopsBeforeItsInstructionAndIsPassedOnceOnResume) {
  LoopMachine l;
  setBreakpoint(l.stops, 4);
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(runBatch(l.m, 1000), 2u) << "ADD and SOBZ ran, BR did not";
  EXPECT_EQ(l.m.PC, 4);
  expectStoppedAsByStop(l.m);
  EXPECT_EQ(l.stops.stopCount, 1u);
  EXPECT_EQ(l.stops.lastStop, "stop: breakpoint at 00004  1402 0005  BR 00000\n");
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 3u) << "BR, ADD, SOBZ: the breakpoint it stood on is passed once";
  EXPECT_EQ(l.m.PC, 4);
  EXPECT_EQ(l.stops.stopCount, 2u);
  // idlePass, the single pass, stops there as well.
  l.resume();
  const uint64_t before = l.m.instructionsExecuted;
  for (int pass = 0; pass < 4; ++pass) idlePass(l.m);
  EXPECT_EQ(l.m.instructionsExecuted - before, 3u) << "the fourth pass stopped before BR";
  EXPECT_EQ(l.m.PC, 4);
  EXPECT_EQ(l.stops.stopCount, 3u);
}

TEST(DebugStops, AWatchStopsAfterTheInstructionThatChangedIt) {
  LoopMachine l;
  const int r1 = kCellR + 2;
  l.stops.watches.push_back(Watch{r1, r1 + 1, 0, "R1", {}});
  armDebugStops(l.m, l.stops);
  // Changed between batches (by a key, a menu): not the program's change.
  setR(l.m, 1, 5);
  EXPECT_EQ(runBatch(l.m, 1000), 1u);
  EXPECT_EQ(l.m.PC, 2);
  expectStoppedAsByStop(l.m);
  EXPECT_EQ(l.stops.lastStop,
            "stop: watch R1: 32515 changed from 0005 to 0006 by 00000  1100 0201  ADD R02,R01\n"
            "      now at 00002  1408 0303  SOBZ R03 00006\n");
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 3u) << "SOBZ, BR, then ADD changes R1 again";
  EXPECT_EQ(l.stops.stopCount, 2u);
}

TEST(DebugStops, UntilStopsOnceAndThenNoLongerArmsTheMachine) {
  LoopMachine l;
  l.stops.untilAt = 2;
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(runBatch(l.m, 1000), 1u);
  EXPECT_EQ(l.stops.lastStop, "stop: reached 00002  1408 0303  SOBZ R03 00006\n");
  EXPECT_EQ(l.stops.untilAt, -1);
  EXPECT_EQ(l.m.debugStops, nullptr);
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 1000u);
}

TEST(DebugStops, AStoppedMachineIsNotStoppedAgain) {
  LoopMachine l;
  setBreakpoint(l.stops, 0);
  armDebugStops(l.m, l.stops);
  l.m.machineRunning = 0;
  EXPECT_EQ(runBatch(l.m, 1000), 0u);
  EXPECT_EQ(l.stops.stopCount, 0u);
}

TEST(DebugStops, AStepCountStopsAfterItsLastStepAndAnyStopEndsTheRunsConditions) {
  LoopMachine l;
  l.stops.stepsLeft = l.stops.stepsAsked = 4;
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(runBatch(l.m, 1000), 4u);
  EXPECT_EQ(l.stops.lastStop, "stop: 4 steps done at 00002  1408 0303  SOBZ R03 00006\n");
  expectStoppedAsByStop(l.m);
  EXPECT_EQ(l.m.debugStops, nullptr) << "nothing left to look at";
  // until met first ends the count of steps; a breakpoint met first ends until.
  setBreakpoint(l.stops, 0);
  l.stops.untilAt = 4;
  l.stops.stepsLeft = l.stops.stepsAsked = 50;
  armDebugStops(l.m, l.stops);
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 1u) << "SOBZ";
  EXPECT_EQ(l.stops.lastKind, StopKind::Until);
  EXPECT_EQ(l.stops.stepsLeft, 0u);
  l.stops.untilAt = 2;
  armDebugStops(l.m, l.stops);
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 1u) << "BR";
  EXPECT_EQ(l.stops.lastKind, StopKind::Breakpoint);
  EXPECT_EQ(l.stops.untilAt, -1);
  l.resume();
  EXPECT_EQ(runBatch(l.m, 1000), 3u) << "ADD, SOBZ past 2, BR back to the breakpoint";
}

// Every road that runs the machine: the batches of the window's loop and of
// the page's thread (both runBatch), the single idle pass, the runner's idle
// passes on virtual time and the road itself. Each runs at most 1000
// instructions and gives how many ran.
struct Road {
  const char* name;
  std::function<uint64_t(LoopMachine&)> run;
  friend void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }
};

uint64_t ranBy(LoopMachine& l, const std::function<void()>& run) {
  const uint64_t before = l.m.instructionsExecuted;
  run();
  return l.m.instructionsExecuted - before;
}

const Road kRoads[] = {
    {"Window", [](LoopMachine& l) { return runBatch(l.m, 1000); }},
    {"IdlePasses",
     [](LoopMachine& l) {
       return ranBy(l, [&] {
         for (int k = 0; k < 1000 && l.m.machineRunning == 1; ++k) idlePass(l.m);
       });
     }},
    {"Runner",
     [](LoopMachine& l) {
       RunLimits limits;
       limits.count = 1000;
       return ranBy(l, [&] { runIdlePasses(l.m, limits, l.t.host.now); });
     }},
    {"Road",
     [](LoopMachine& l) {
       RunLimits limits;
       limits.count = 1000;
       limits.batch = false;
       return runRoad(l.m, limits).ran;
     }},
};

class EveryRoad : public testing::TestWithParam<Road> {};

TEST_P(EveryRoad, StopsAtABreakpointOnTheRegisterLoopAndPassesItOnceOnResume) {
  LoopMachine l;
  setBreakpoint(l.stops, 4);
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(GetParam().run(l), 2u) << "ADD and SOBZ ran, BR did not";
  EXPECT_EQ(l.m.PC, 4);
  expectStoppedAsByStop(l.m);
  EXPECT_EQ(l.stops.stopCount, 1u);
  l.resume();
  EXPECT_EQ(GetParam().run(l), 3u) << "BR, ADD, SOBZ";
  EXPECT_EQ(l.m.PC, 4);
  EXPECT_EQ(l.stops.stopCount, 2u);
}

TEST_P(EveryRoad, StopsAfterTheInstructionThatChangedAWatch) {
  LoopMachine l;
  const int r1 = kCellR + 2;
  l.stops.watches.push_back(Watch{r1, r1 + 1, 0, "R1", {}});
  armDebugStops(l.m, l.stops);
  EXPECT_EQ(GetParam().run(l), 1u) << "ADD R2,R1 changed R1";
  EXPECT_EQ(l.m.PC, 2);
  expectStoppedAsByStop(l.m);
  EXPECT_EQ(l.stops.lastKind, StopKind::Watch);
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
