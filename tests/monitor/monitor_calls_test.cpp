// next and finish: a call (JSM here) stepped over as one step, a step into
// it, a return to the caller by the register stack, and a breakpoint inside
// the call that stops a finish short of the caller's caller. A scripted
// session on a small program with two levels of calls, checked line by line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "channel_temp_dir.h"
#include "monitor_transcript.h"
#include "runner_support.h"

namespace {

// main calls sub twice; sub calls inner. SP is 32000 at the top.
const char* const kCalls =
    "        ORG 0\n"
    "        BR main\n"
    "sub:    MARK 1\n"
    "        DIG 5\n"
    "        JSM inner\n"
    "        DIG 6\n"
    "        RTS\n"
    "inner:  MARK 2\n"
    "        DIG 7\n"
    "        RTS\n"
    "main:   DIG 1\n"
    "        JSM sub\n"
    "        DIG 2\n"
    "        JSM sub\n"
    "        END\n";

// Assembles the program with calls afresh for each test and leaves the tape c.txt and the label
// table c.sym in the current directory, where the runner's arguments look for them.
class MonitorCalls : public ::testing::Test {
 protected:
  // A member, so it is constructed before SetUp writes its first file and lives until the test
  // body is over.
  ScopedTempDir dir;
  void SetUp() override {
    std::ofstream("calls.s") << kCalls;
    // A fatal failure in SetUp makes googletest skip the test body, so no session starts without
    // its tape.
    ASSERT_EQ(std::system((std::string(D328_ASM) + " calls.s -o c.txt --symbols c.sym").c_str()), 0);
  }
};

// The first half goes through main's first JSM with next and its second with step. A step into sub
// lands on 00004, past the two cells of MARK. In sub, next runs the whole of inner: X holds 7, the
// digit inner keys, and SP is 31998, two below the top for the one call still open. finish then
// returns to 00016, behind the JSM at 00015.
TEST_F(MonitorCalls, NextStepsOverACallAndFinishRunsToTheReturn) {
  // delete 1 takes away the breakpoint at main; with it in place go 0 would stop at 00012 before
  // it reached inner. After go 0 the program is in main's first call, so the two finish commands
  // return to 00006 in sub and then to 00014, not to 00016 as before. The last next stands on a
  // DIG and is a plain step.
  std::ofstream("s.txt") << "break main\ngo\nnext\nnext\nstep\nstep\nnext\nnext\nregisters\nfinish\nbreak inner+2\ndelete 1\ngo 0\nfinish\nfinish\nnext\nquit\n";
  const RunnerResult r = runRunner("--symbols c.sym --monitor-script s.txt menu:open-tape=c.txt L");
  EXPECT_EQ(r.status, 0);
  expectTranscript(r.out,
      "d328> break main\n"
      "break at 00012 <main>  0701       DIG 1\n"
      "d328> go\n"
      "stop: breakpoint at 00012 <main>  0701       DIG 1\n"
      "d328> next\n"
      "stop: 1 step done at 00013 <main+1>  0001       JSM 0001\n"
      "d328> next\n"
      "stop: stepped over to 00014 <main+2>  0702       DIG 2\n"
      "d328> step\n"
      "stop: 1 step done at 00015 <main+3>  0001       JSM 0001\n"
      "d328> step\n"
      "stop: 1 step done at 00004 <sub+2>  0705       DIG 5\n"
      "d328> next\n"
      "stop: 1 step done at 00005 <sub+3>  0002       JSM 0002\n"
      "d328> next\n"
      "stop: stepped over to 00006 <sub+4>  0706       DIG 6\n"
      "d328> registers\n"
      "X  0 700000000000 0 01\n"
      "Y  0 000000000000 0 00\n"
      "Z  0 000000000000 0 00\n"
      "R 00=65535 01=65535 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=31998 14=00000 15=32774\n"
      "T 00=65535 01=65244 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=65535 14=65535 15=65535\n"
      "PC=00006 mode=0 running=0  BP=00000 BD=01024 SP=31998  PC word 0800 0006\n"
      "lamps: tape dark, overflow dark, wait dark\n"
      "d328> finish\n"
      "stop: returned to 00016 <main+4>  0512       END\n"
      "d328> break inner+2\n"
      "break at 00010 <inner+2>  0707       DIG 7\n"
      "d328> delete 1\n"
      "breakpoint 1 at 00012 deleted\n"
      "d328> go 0\n"
      "stop: breakpoint at 00010 <inner+2>  0707       DIG 7\n"
      "d328> finish\n"
      "stop: returned to 00006 <sub+4>  0706       DIG 6\n"
      "d328> finish\n"
      "stop: returned to 00014 <main+2>  0702       DIG 2\n"
      "d328> next\n"
      "stop: 1 step done at 00015 <main+3>  0001       JSM 0001\n"
      "d328> quit\n");
}

// The history keeps what ran while it was on, also after it is off again.
TEST_F(MonitorCalls, HistoryListsTheExecutedAddresses) {
  // history 8 lists five lines because only five instructions ran: the breakpoint stops the
  // machine before the one at 00010, which is therefore absent. The MARK cells at 00002 do not
  // appear either, since JSM goes on at 00004. history 0 is refused, the count starting at 1. The
  // second go finishes the first call and stops in inner again, inside main's second call of sub.
  std::ofstream("s.txt") << "history\nhistory on\nhistory 3\nbreak inner+2\ngo\nhistory 8\nhistory 0\nhistory off\ngo\nhistory 2\nquit\n";
  const RunnerResult r = runRunner("--symbols c.sym --monitor-script s.txt menu:open-tape=c.txt L");
  EXPECT_EQ(r.status, 0);
  expectTranscript(r.out,
      "d328> history\n"
      "history is off: history on records the executed addresses\n"
      "d328> history on\n"
      "history on (the last 65536 addresses are kept)\n"
      "d328> history 3\n"
      "no instruction executed since history on\n"
      "d328> break inner+2\n"
      "break at 00010 <inner+2>  0707       DIG 7\n"
      "d328> go\n"
      "stop: breakpoint at 00010 <inner+2>  0707       DIG 7\n"
      "d328> history 8\n"
      "00000  1403 0011  BR 00012\n"
      "00012 <main>  0701       DIG 1\n"
      "00013 <main+1>  0001       JSM 0001\n"
      "00004 <sub+2>  0705       DIG 5\n"
      "00005 <sub+3>  0002       JSM 0002\n"
      "d328> history 0\n"
      "error: history needs on, off or [N], N 1..65536\n"
      "d328> history off\n"
      "history off (the last 65536 addresses are kept)\n"
      "d328> go\n"
      "stop: breakpoint at 00010 <inner+2>  0707       DIG 7\n"
      "d328> history 2\n"
      "00004 <sub+2>  0705       DIG 5\n"
      "00005 <sub+3>  0002       JSM 0002\n"
      "d328> quit\n");
}

}  // namespace
