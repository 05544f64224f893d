// The fuzz targets' machine is brought back to its start by the emulator's
// Esc reset between inputs: a reset must leave nothing of the machine before
// it, which a saved state of the reset machine shows against a started one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "state/state_fields.h"
#include "state/state_file.h"
#include "test_support.h"

namespace {

// A state's bytes with its times taken from the machine's own first frame, so
// that two machines started at different clocks compare.
std::string stateOf(Machine& m) { return encodeMachineState(m, m.display.clockBase); }

// The offset of the first byte where two states differ, for the message.
size_t firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(FuzzReset, ResetLeavesNothingOfARandomMachineBehind) {
  TestMachine started;
  const std::string start = stateOf(started.m);
  for (uint32_t seed : {1u, 2u, 3u}) {
    TestMachine used;
    randomiseMachineState(used.m, seed);
    used.m.tape.openedFileIn = 0;  // no tape file behind the random state
    used.host.now += 777;
    resetToStart(used.m, started.m);
    const std::string after = stateOf(used.m);
    const size_t at = firstDifference(after, start);
    EXPECT_TRUE(after == start) << "seed " << seed << ": first difference at byte " << at << " of " << start.size()
                                << ": " << static_cast<int>(after[at]) << " against " << static_cast<int>(start[at]);
  }
}

TEST(FuzzReset, SessionMachineStartsEveryInputAlike) {
  // Whatever a run left (a program running, memory written, a box queued),
  // fresh() gives the machine of a start-up.
  FuzzSession& f = FuzzSession::get();
  TestMachine started;
  Machine& m = f.fresh();
  m.memB[100] = 3;
  m.PC = 100;
  m.programMode = m.machineRunning = 1;
  m.quiet.dwN_delay = 77;
  m.terminal.onLine = 1;
  f.host.answers.push_back(Answer::No);
  Machine& again = f.fresh();
  EXPECT_EQ(&again, &m);
  EXPECT_TRUE(f.host.answers.empty());
  EXPECT_TRUE(stateOf(again) == stateOf(started.m));
}

}  // namespace
