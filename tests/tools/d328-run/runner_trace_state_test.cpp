// The runner's instruction trace and saved states, end to end: a traced run
// lists every instruction with X and the registers it changed; a program
// stopped mid-loop with run:N, saved, and finished by a second runner process
// ends exactly as an uninterrupted run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "channel_temp_dir.h"
#include "case_names.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace {

const std::string kSobz = std::string("menu:open-tape=") + D328_FIXTURES + "/registers/sobz_sum.txt L S";
const std::string kGreet = std::string("menu:display F5 menu:machine menu:open-tape=") + D328_FIXTURES +
                           "/channels/greet_echo.txt L S";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// stdout only (boxes dropped), with the exit status checked.
std::string stdoutOf(const std::string& args) {
  RunnerResult r = runRunner(args, "2>/dev/null");
  EXPECT_EQ(r.status, 0) << args;
  return r.out;
}

}  // namespace

TEST(RunnerTrace, EveryInstructionWithXAndTheRegistersItChanged) {
  ScopedTempDir dir;
  const std::string report = stdoutOf("--report --trace trace.txt " + kSobz);
  const auto t = lines(readWholeFile("trace.txt"));
  ASSERT_EQ(t.size(), 37u);  // steps=37 in the report
  EXPECT_TRUE(hasLine(report, "pc=0 mode=0 running=0 steps=37"));
  EXPECT_EQ(t[0], "00000  M. 0413 1003  CLR R03                    X=0 000000000000 0 00  R03=0000");
  EXPECT_EQ(t[1], "00002  .. 1000 1003  ADD #10,R03                X=0 000000000000 0 00  R03=000A");
  // A store through a register changes no register: X alone.
  EXPECT_EQ(t[4], "00008  .R 0904 0502  MOV R05,@R02               X=0 000000000000 0 00");
  EXPECT_EQ(t[35], "00018  MF 0413 0406  MOVD R06,X                 X=0 550000000000 0 02");
  EXPECT_EQ(t[36], "00020  \\. 0512       END                        X=0 550000000000 0 02");
}

TEST(RunnerTrace, TraceFromStartsWhenPCFirstReachesTheAddress) {
  ScopedTempDir dir;
  stdoutOf("--trace trace.txt --trace-from 16 " + kSobz);
  const auto t = lines(readWholeFile("trace.txt"));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].substr(0, 5), "00016");
  // An address the program never reaches gives an empty trace.
  stdoutOf("--trace never.txt --trace-from 30000 " + kSobz);
  EXPECT_EQ(readWholeFile("never.txt"), "");
}

TEST(RunnerTrace, UnwritableTraceFileIsAnErrorBeforeAnythingRuns) {
  RunnerResult r = runRunner("--trace /no-such-folder/t.txt " + kSobz);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("cannot write the trace /no-such-folder/t.txt")) << r.out;
}

// The uninterrupted run, and the same run split in two: the first runner
// stops the program (run:N), saves it, and a second runner loads it and goes on.
struct SplitRun {
  const char* name;
  std::string whole;
  std::string first;
  std::string rest;
  std::string shows;  // the start of the uninterrupted run's output
};

class RunnerStateSplit : public ::testing::TestWithParam<SplitRun> {};

TEST_P(RunnerStateSplit, SaveLoadAndContinueEqualsTheUninterruptedRun) {
  ScopedTempDir dir;
  const SplitRun& c = GetParam();
  const std::string whole = stdoutOf("--report " + c.whole);
  EXPECT_EQ(whole.substr(0, c.shows.size()), c.shows) << whole;
  const std::string first = stdoutOf("--report --save-state mid.d328state " + c.first);
  EXPECT_THAT(first, HasSubstr("running=1")) << "stopped before the split: " << first;
  const std::string second = stdoutOf("--report --load-state mid.d328state " + c.rest);
  EXPECT_EQ(second, whole);
}

const std::string kTimedKey = std::string("menu:display F5 menu:machine menu:open-tape=") + D328_FIXTURES +
                              "/runner/timed_key.txt L S";

INSTANTIATE_TEST_SUITE_P(
    Programs, RunnerStateSplit,
    ::testing::Values(SplitRun{"SobzLoop", kSobz, kSobz + " run:15", "", "pc=0 mode=0 running=0 steps=37\nx=0 550000000000 0 02"},
                      SplitRun{"SobzLoopOneStep", kSobz, kSobz + " run:1", "", "pc=0 mode=0 running=0 steps=37"},
                      SplitRun{"GreetingAndEcho", kGreet + " menu:display type:ABCD", kGreet + " run:7",
                               "menu:display type:ABCD", "HELLO, ABCD\npc=0 mode=0"},
                      // A timed wait for a key is under way when the state is saved:
                      // its start is kept relative to the clock, so it times out as it would have.
                      SplitRun{"TimedKeyWaitTimesOut", kTimedKey + " run:20 time:995 run:10", kTimedKey + " run:20",
                               "time:995 run:10", "T\npc=0 mode=0 running=0"},
                      SplitRun{"TimedKeyWaitStillWaiting", kTimedKey + " run:20 time:900 run:10",
                               kTimedKey + " run:20", "time:900 run:10", "pc=6 mode=1 running=1"}),
    CaseName());

TEST(RunnerState, DamagedStateIsRefusedWithABoxAndExit1) {
  ScopedTempDir dir;
  stdoutOf("--save-state good.d328state " + kSobz + " run:10");
  std::string bytes = readWholeFile("good.d328state");
  bytes[bytes.size() / 2] ^= 0x10;
  std::ofstream("bad.d328state", std::ios::binary) << bytes;
  RunnerResult r = runRunner("--report --load-state bad.d328state");
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out,
              HasSubstr("box:  Load state:  nothing done.  |  bad.d328state:  the file is damaged (checksum mismatch)"))
      << r.out;
}

TEST(RunnerState, SaveIntoAMissingFolderFailsWithExit1) {
  RunnerResult r = runRunner("--save-state /no-such-folder/s.d328state");
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("state not saved to /no-such-folder/s.d328state")) << r.out;
}

TEST(RunnerState, MenuTokensSaveAndLoadThroughTheWindowProcedure) {
  ScopedTempDir dir;
  stdoutOf(kSobz + " run:15 menu:save-state=m.d328state");
  EXPECT_TRUE(std::filesystem::exists("m.d328state"));
  const std::string whole = stdoutOf("--report " + kSobz);
  EXPECT_EQ(stdoutOf("--report menu:load-state=m.d328state"), whole);
}
