// The runner's run:N and time:MS tokens drive a program while it runs: keys
// typed during a run, the keyboard interrupt, a full key buffer, keys refused
// while the terminal transmits, and timed waits and pauses that time out.
#include <gtest/gtest.h>

#include "runner_support.h"
#include "case_names.h"

namespace {

std::string program(const std::string& dir, const std::string& file) {
  return "menu:display F5 menu:machine menu:open-tape=" + std::string(D328_FIXTURES) + "/" + dir + "/" + file +
         " L S";
}

struct ScriptCase {
  const char* name;
  std::string args;
  std::string shows;  // the start of the output: screen rows, then the first report line
};

class RunnerScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RunnerScript, ProgramRunsAsScripted) {
  RunnerResult r = runRunner("--report " + GetParam().args, "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, GetParam().shows.size()), GetParam().shows) << r.out;
}

const std::string kGreet = program("channels", "greet_echo.txt");
const std::string kTimedKey = program("runner", "timed_key.txt");
const std::string kInterrupt = program("runner", "key_interrupt.txt");
const std::string kTransmit = program("runner", "line_transmit.txt");
const std::string kPause = program("runner", "pause.txt");

INSTANTIATE_TEST_SUITE_P(
    Tokens, RunnerScript,
    ::testing::Values(
        // run:N stops taking instructions after N, with the program still running.
        ScriptCase{"RunStopsAfterN", kTimedKey + " run:3", "pc=6 mode=1 running=1 steps=3"},
        // A key typed while the timed wait runs is taken and echoed.
        ScriptCase{"KeyDuringTimedWait", kTimedKey + " run:20 menu:display type:K", "K\npc=0 mode=0 running=0"},
        // The wait times out once the clock has moved past its 1000 ms.
        ScriptCase{"TimedWaitTimesOut", kTimedKey + " run:20 time:1000 run:10", "T\npc=0 mode=0 running=0"},
        ScriptCase{"TimedWaitNotYetOver", kTimedKey + " run:20 time:900 run:10", "pc=6 mode=1 running=1"},
        // Keys typed back to back share one buffer: only the last (D) reaches the program.
        ScriptCase{"FullKeyBufferKeepsTheLastKey", kGreet + " run:19 menu:display type:ABCD run:1000 type:EFG",
                   "HELLO, DEFG\npc=0 mode=0"},
        // A key in the running loop enters the keyboard interrupt through the vector in cell 4.
        ScriptCase{"KeyboardInterrupt", kInterrupt + " run:95 menu:display run:3 type:Z run:100",
                   "H\npc=0 mode=0 running=0 steps=102"},
        ScriptCase{"NoKeyNoInterrupt", kInterrupt + " run:200", "pc=20 mode=1 running=1 steps=200"},
        // A key right after a branch is not taken: the loop runs on.
        ScriptCase{"KeyAfterABranchIsLost", kInterrupt + " run:95 menu:display run:6 type:Z run:100",
                   "pc=22 mode=1 running=1 steps=201"},
        // While the terminal sends its line back, typed keys are refused; after it they count.
        ScriptCase{"KeyRefusedDuringTransmission", kTransmit + " run:10 menu:display run:4 type:Z run:3000",
                   "HI\npc=38 mode=1 running=1"},
        ScriptCase{"KeyAfterTransmission", kTransmit + " run:10 menu:display run:4 type:Z run:3000 type:Q",
                   "HIHIQ\npc=0 mode=0 running=0"},
        ScriptCase{"KeyOnceTransmissionEnded", kTransmit + " run:10 menu:display run:6 type:Z run:3000",
                   "HIHIZ\npc=0 mode=0 running=0"},
        // PAUSE holds the program for 1500 ms of the clock.
        ScriptCase{"PauseHolds", kPause + " run:5", "pc=0 mode=1 running=1 steps=5"},
        ScriptCase{"PauseEndsWithTheClock", kPause + " run:5 time:1500 run:2", "pc=0 mode=0 running=0 steps=7"}),
    CaseName());

struct BadNumber {
  const char* name;
  std::string args;
  std::string message;
};

class RunnerNumbers : public ::testing::TestWithParam<BadNumber> {};

TEST_P(RunnerNumbers, AreDigitsOnlyAndInRange) {
  RunnerResult r = runRunner(GetParam().args, "2>&1 >/dev/null");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "d328-run: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RunnerNumbers,
    ::testing::Values(BadNumber{"RunLetters", "run:x", "run: needs a number 1..1000000000000, not 'x'"},
                      BadNumber{"RunZero", "run:0", "run: needs a number 1..1000000000000, not '0'"},
                      BadNumber{"RunSigned", "run:+5", "run: needs a number 1..1000000000000, not '+5'"},
                      BadNumber{"RunEmpty", "run:", "run: needs a number 1..1000000000000, not ''"},
                      BadNumber{"TimeNegative", "time:-1", "time: needs a number 0..86400000, not '-1'"},
                      BadNumber{"TimeTooLong", "time:86400001", "time: needs a number 0..86400000, not '86400001'"},
                      BadNumber{"TimeBlank", "'time: 5'", "time: needs a number 0..86400000, not ' 5'"},
                      BadNumber{"StepsOverflow", "--steps 99999999999999999999",
                                "--steps needs a number 0..1000000000000000000, not '99999999999999999999'"},
                      BadNumber{"TraceFromPastMemory", "--trace t --trace-from 32768",
                                "--trace-from needs a number 0..32767, not '32768'"},
                      BadNumber{"TraceFromWithoutTrace", "--trace-from 5", "--trace-from needs --trace FILE"}),
    CaseName());

}  // namespace
