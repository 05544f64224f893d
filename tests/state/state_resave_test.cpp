// A saved state that is loaded and saved again gives the same bytes, for a
// program running, a program waiting for a terminal key and a stopped machine.
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "channel_temp_dir.h"
#include "instructions/channel_input.h"
#include "runner_support.h"
#include "state/state_file.h"
#include "test_support.h"
#include "frontend/front_end.h"

namespace {

enum class Stands { Running, WaitingForKey, Stopped };

struct ResaveCase {
  const char* name;
  std::string tokens;  // what the runner does before it saves
  Stands stands;
};

class StateResave : public ::testing::TestWithParam<ResaveCase> {};

TEST_P(StateResave, LoadedAndSavedAgainGivesTheSameBytes) {
  const ResaveCase& c = GetParam();
  ScopedTempDir dir;
  ASSERT_EQ(runRunner("--save-state first.d328state " + c.tokens, "2>/dev/null").status, 0);

  TestMachine t;
  t.host.now += 12345;  // a later clock: times are kept relative to it
  ASSERT_TRUE(loadStateIntoWindow(t.m, "first.d328state"));
  switch (c.stands) {
    case Stands::Running:
      EXPECT_EQ(t.m.machineRunning, 1);
      EXPECT_FALSE(waitingForTerminalKey(t.m));
      break;
    case Stands::WaitingForKey:
      EXPECT_TRUE(waitingForTerminalKey(t.m));
      break;
    case Stands::Stopped:
      EXPECT_EQ(t.m.machineRunning, 0);
      break;
  }
  ASSERT_TRUE(saveMachineState(t.m, "second.d328state"));
  const std::string first = readWholeFile(dir.path() / "first.d328state");
  ASSERT_GT(first.size(), 24u);
  EXPECT_TRUE(first == readWholeFile(dir.path() / "second.d328state"));

  // The runner itself, loading and saving without a token, where nothing runs.
  if (c.stands == Stands::Running) return;
  ASSERT_EQ(runRunner("--load-state first.d328state --save-state third.d328state", "2>/dev/null").status, 0);
  EXPECT_TRUE(first == readWholeFile(dir.path() / "third.d328state"));
}

// The terminal on line (F5 in the Display view), then the tape opened.
const std::string kTape = "menu:display F5 menu:machine menu:open-tape=" D328_FIXTURES "/channels/greet_echo.txt";

INSTANTIATE_TEST_SUITE_P(Machines, StateResave,
                         ::testing::Values(ResaveCase{"running", kTape + " L S run:15", Stands::Running},
                                           ResaveCase{"waiting_for_a_key", kTape + " L S", Stands::WaitingForKey},
                                           ResaveCase{"stopped", "1 2 . 5 Up 4 Shift+8", Stands::Stopped}),
                         CaseName());

}  // namespace
