// The monitor of d328-run, driven by scripts: a session on the factorial
// example (breakpoint, steps, registers, a watch on the result register, the
// machine's own stop) checked line by line, and commands that change memory
// or fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "channel_temp_dir.h"
#include "monitor_transcript.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace {

// The tests copy a tape from here into their own directory and open the copy, so a run that wrote
// to its tape would leave the example as it was.
const std::filesystem::path kTapes = D328_EXAMPLE_TAPES;

TEST(MonitorSession, FactorialBreakStepRegistersWatchGo) {
  ScopedTempDir dir;
  std::filesystem::copy_file(kTapes / "factorial.txt", "factorial.txt");
  // Three steps from 00011 take the first round past its MUL (1 by 1), so the watch is set on a
  // C10 of 1 and the next round changes it to 2. nobreak 11 comes before that go, which would
  // otherwise stop at 00011 again before the MUL. step 0 and break 99999 are refused and leave
  // nothing behind: show breaks lists the watch alone, still under its number 2 although
  // breakpoint 1 is gone.
  std::ofstream("session.txt") << "break 11\ngo\nstep 3\nregisters\nwatch C10\nnobreak 11\ngo\nlist 11 4\n"
                                  "step 0\nbreak 99999\nshow breaks\nnowatch all\ngo\nquit\n";
  const RunnerResult r = runRunner("--monitor-script session.txt menu:open-tape=factorial.txt L");
  EXPECT_EQ(r.status, 0);
  const std::string doc = readWholeFile(std::filesystem::path(D328_SOURCE_DIR) / "docs" / "monitor.md");
  // The manual must hold this session word for word as a fenced block. A change to a monitor
  // message therefore has to be made in docs/monitor.md as well as in the transcript below.
  EXPECT_THAT(doc, HasSubstr("```\n" + r.out + "```")) << "docs/monitor.md shows this session";
  expectTranscript(r.out,
      "d328> break 11\n"
      "break at 00011  0405 0101  MOV C11,X\n"
      "d328> go\n"
      "stop: breakpoint at 00011  0405 0101  MOV C11,X\n"
      "d328> step 3\n"
      "stop: 3 steps done at 00017  0400 0101  ADD X,C11\n"
      "d328> registers\n"
      "X  0 100000000000 0 01\n"
      "Y  0 000000000000 0 00\n"
      "Z  F FFFFFFFFFFFF F FF\n"
      "C10  0 100000000000 0 01\n"
      "C11  0 100000000000 0 01\n"
      "C12  0 100000000000 0 01\n"
      "R 00=65535 01=65535 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=00010 09=65535 10=65535 11=65535 12=65535 13=32000 14=00000 15=32785\n"
      "T 00=65535 01=65244 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=65535 14=65535 15=65535\n"
      "PC=00017 mode=0 running=0  BP=00000 BD=01024 SP=32000  PC word 0800 0101\n"
      "lamps: tape dark, overflow dark, wait dark\n"
      "d328> watch C10\n"
      "watch C10\n"
      "d328> nobreak 11\n"
      "breakpoint at 00011 removed\n"
      "d328> go\n"
      "stop: watch C10 changed from 0 100000000000 0 01 to 0 200000000000 0 01 by 00013  0402 0100  MUL X,C10\n"
      "      now at 00015  0405 0102  MOV C12,X\n"
      "d328> list 11 4\n"
      "00011  0405 0101  MOV C11,X\n"
      "00013  0402 0100  MUL X,C10\n"
      "00015  0405 0102  MOV C12,X   <- PC\n"
      "00017  0400 0101  ADD X,C11\n"
      "d328> step 0\n"
      "error: step needs [N], N >= 1\n"
      "d328> break 99999\n"
      "error: 99999 is outside memory (00000-32767)\n"
      "d328> show breaks\n"
      "2   watch C10  hits 1\n"
      "d328> nowatch all\n"
      "no watches\n"
      "d328> go\n"
      "stop: the machine stopped at 00000  0701       DIG 1\n"
      "d328> quit\n");
}

TEST(MonitorSession, DepositExamineTraceAndRefusedCommandsChangeNothing) {
  ScopedTempDir dir;
  // In 1612 the high part is 16, beyond 15, and the whole deposit is refused: the examine after it
  // finds 1515 in cells 100 and 101, so the good codes before the bad one were not written either.
  // registers stands after quit to show that nothing is read past it; the transcript ends at the
  // quit line.
  std::ofstream("s.txt") << "deposit 100 701 0702 1612\nexamine 100-101\ndeposit 100 0703 0512\ntrace on\n"
                            "go 100\nsave state /nonexistent/dir/s.st\nfrobnicate\nquit\nregisters\n";
  // The status is 0 although three commands fail: an error in a command is part of the session and
  // does not become the runner's exit status.
  const RunnerResult r = runRunner("--answer no --monitor-script s.txt", "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  expectTranscript(r.out,
                   "d328> deposit 100 701 0702 1612\n"
                   "error: not a code: 1612 (100 * high + low, each 0..15)\n"
                   "d328> examine 100-101\n"
                   "00100  1515 1515  OUTARV 1515\n"
                   "d328> deposit 100 0703 0512\n"
                   "00100  0703       DIG 3\n"
                   "00101  0512       END\n"
                   "d328> trace on\n"
                   "trace on\n"
                   "d328> go 100\n"
                   "trace: 00100  0703       DIG 3\n"
                   "trace: 00101  0512       END\n"
                   "stop: the machine stopped at 00000  1515 1515  OUTARV 1515\n"
                   "d328> save state /nonexistent/dir/s.st\n"
                   "error: state not saved to /nonexistent/dir/s.st\n"
                   "d328> frobnicate\n"
                   "error: unknown command frobnicate (help lists the commands)\n"
                   "d328> quit\n");
}

TEST(MonitorSession, AProgramWaitingForAKeyComesBackAndPressGivesIt) {
  ScopedTempDir dir;
  std::filesystem::copy_file(kTapes / "conversation.txt", "conversation.txt");
  // go returns by itself when the program asks for a key, and press then supplies the keys and
  // lets the program run to its end at 00000. The unknown token gives an error line and the
  // session goes on to quit.
  std::ofstream("s.txt") << "go\npress menu:display type:ANNA\npress NoSuchKey\nquit\n";
  const RunnerResult r =
      runRunner("--monitor-script s.txt menu:display F5 menu:machine menu:open-tape=conversation.txt L", "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  expectTranscript(r.out,
                   "d328> go\n"
                   "stop: waiting for a key of the terminal at 00070  1500 1501  INPS 1501\n"
                   "d328> press menu:display type:ANNA\n"
                   "at 00000  1403 0303  BR 00052   (stopped)\n"
                   "d328> press NoSuchKey\n"
                   "error: unknown token 'NoSuchKey'\n"
                   "d328> quit\n");
}

// The runner's own tokens run the machine on the same road as go: press S
// (and press run:N) stop at a breakpoint before its instruction and at a
// watch right after the instruction that wrote it, as the window's run does.
struct PressCase {
  // Becomes the last part of the test's name, where googletest takes only letters, digits and
  // underscores.
  const char* name;
  // Monitor commands with a line end after the last one; the test adds quit itself.
  const char* script;
  // The runner's arguments that load a tape. An empty string chooses the deposited program
  // kStoreInto100 instead.
  const char* tokens;
  // What the session prints before the quit line. For a deposited program it begins at the watch
  // command, as the deposit's listing is cut off.
  const char* transcript;
};

// A program that stores 0604 into cell 100 at 00004: R9 = 31844, and BD
// (1024) + R9 is 100 modulo 32768.
constexpr const char* kStoreInto100 = "deposit 0 1302 0712 1303 0604 0912 0309 0707 0512\n";

// In the second case the breakpoint also holds against run:100, which follows S on the same line:
// PC stays at 00011. In the watch case the store at 00004 is two cells long, so the stop comes at
// 00006 with the new value 0604 already in cell 100.
const PressCase kPressCases[] = {
    {"BreakpointThenPressS", "break 11\npress S\n", "menu:open-tape=factorial.txt L",
     "d328> break 11\n"
     "break at 00011  0405 0101  MOV C11,X\n"
     "d328> press S\n"
     "stop: breakpoint at 00011  0405 0101  MOV C11,X\n"
     "at 00011  0405 0101  MOV C11,X   (stopped)\n"},
    {"BreakpointThenPressRun", "break 11\npress S run:100\n", "menu:open-tape=factorial.txt L",
     "d328> break 11\n"
     "break at 00011  0405 0101  MOV C11,X\n"
     "d328> press S run:100\n"
     "stop: breakpoint at 00011  0405 0101  MOV C11,X\n"
     "at 00011  0405 0101  MOV C11,X   (stopped)\n"},
    {"WatchThenPressS", "watch 100\npress S\nexamine 100\n", "",
     "d328> watch 100\n"
     "watch 00100\n"
     "d328> press S\n"
     "stop: watch 00100 changed from 1515 to 0604 by 00004  0912 0309  MOV S03,@R09\n"
     "      now at 00006  0707       DIG 7\n"
     "at 00006  0707       DIG 7   (stopped)\n"
     "d328> examine 100\n"
     "00100  0604       MOV X,Y\n"},
};

class PressStops : public testing::TestWithParam<PressCase> {};

TEST_P(PressStops, AsTheWindowsRunDoes) {
  ScopedTempDir dir;
  std::filesystem::copy_file(kTapes / "factorial.txt", "factorial.txt");
  const PressCase& c = GetParam();
  const bool deposit = std::string(c.tokens).empty();
  // The deposit has to come first in the script, so that the program is in memory before the watch
  // is set and S starts it.
  std::ofstream("s.txt") << (deposit ? kStoreInto100 : "") << c.script << "quit\n";
  // --report prints the machine's state once the session has ended, which is how the last check
  // sees the machine without another monitor command.
  const RunnerResult r = runRunner(std::string("--report --monitor-script s.txt ") + c.tokens, "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  std::string out = r.out;
  // The cut is made at the first watch command, so a case without tokens must begin its script
  // with watch; if the text is not found, substr throws and the test fails.
  if (deposit) out = out.substr(out.find("d328> watch"));  // past the deposit's listing
  const std::string quit = "d328> quit\n";
  const size_t end = out.find(quit);
  // Needed before end is used: substr(end) with npos would throw instead of showing what the
  // runner printed.
  ASSERT_NE(end, std::string::npos);
  expectTranscript(out.substr(0, end), c.transcript);
  // The machine stands as after STOP: the report after the session says so.
  EXPECT_THAT(out.substr(end), HasSubstr(" mode=0 running=0 "));
}

// The names from PressCase replace the default numbers, so a failing case can be told and filtered
// by name.
INSTANTIATE_TEST_SUITE_P(Cases, PressStops, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(MonitorSession, MenuExitSaysThatTheMonitorEnds) {
  ScopedTempDir dir;
  // registers must leave no trace: after menu:exit the script is read no further, and not even the
  // prompt for the next line is printed. Closing the emulator this way still counts as success,
  // with status 0.
  std::ofstream("s.txt") << "press menu:exit\nregisters\n";
  const RunnerResult r = runRunner("--monitor-script s.txt", "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  expectTranscript(r.out,
                   "d328> press menu:exit\n"
                   "the emulator was closed (menu:exit): the monitor ends\n");
}

TEST(MonitorSession, StandardInputAndAMissingScript) {
  ScopedTempDir dir;
  // The redirection is part of the argument text and gives the monitor an empty input at once. The
  // end of input ends the session like quit, but without a prompt or an echo.
  RunnerResult r = runRunner("--monitor < /dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "") << "no commands, no output";
  r = runRunner("--monitor-script missing.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "d328-run: cannot read the monitor script missing.txt: No such file or directory\n");
}

}  // namespace
