// Breakpoints with conditions, counts and ignore counts, watches with
// conditions, ranges that name the cell that changed, show breaks with ids
// and hits, and delete: scripted sessions on the factorial example, their
// transcripts checked line by line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "channel_temp_dir.h"
#include "monitor_transcript.h"
#include "runner_support.h"

namespace {

// Runs whole monitor sessions and compares everything they print with an expected transcript.
// SetUp assembles the example into f.txt and its symbols into f.sym; session then writes the
// commands to s.txt, starts the runner on all three and returns its output for expectTranscript.
// The file names are relative, so the assembler, the script stream and the runner must share one
// current folder. Addresses, codes and register values of the example are written into the
// transcripts, so a change to factorial.s changes them too.
class MonitorStops : public ::testing::Test {
 protected:
  // Built before SetUp runs and destroyed after the test body, so it outlives every file use in
  // between.
  ScopedTempDir dir;
  void SetUp() override {
    const std::string source = std::string(D328_SOURCE_DIR) + "/examples/factorial.s";
    // A fatal failure in SetUp keeps the test body from running, so no session starts without its
    // program.
    ASSERT_EQ(std::system((std::string(D328_ASM) + " " + source + " -o f.txt --symbols f.sym").c_str()), 0);
  }
  std::string session(const std::string& script) {
    // The unnamed stream closes at the end of this statement, which puts the script on disk before
    // the runner opens it.
    std::ofstream("s.txt") << script;
    const RunnerResult r = runRunner("--symbols f.sym --monitor-script s.txt menu:open-tape=f.txt L");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
    // string.
    EXPECT_EQ(r.status, 0);
    return r.out;
  }
};

// break loop if R8 = 3 stops once, with R8 = 3 (08=00003); the next go runs
// to the END. count 4 with one hit ignored stops at the fourth round (R8 = 7).
TEST_F(MonitorStops, ConditionsCountsIgnoreAndDelete) {
  // C11 counts up while R8 counts down, their sum being 11. At R8 = 3, C11 is 8 and C10 is 7! =
  // 5040; at R8 = 7, C11 is 4 and C10 is 3! = 6. Refused commands use up no id and deleted ids are
  // not given again, so the second breakpoint is 2 and the watches are 3 and 4. R8 is still 7 when
  // go 0 restarts, so the first store to C10 already meets R8 < 8. The changes to 2 and 6 come at
  // R8 = 9 and 8 and are neither reported nor counted as hits.
  expectTranscript(session("break loop if R8 = 3\ngo\nregisters\nlist loop 1\ngo\nshow breaks\nbreak loop count 4\ndelete 1\nbreak loop count 4\nignore 2 1\ngo 0\nregisters\nbreak loop+2 if Q = 1\nbreak loop+2 if R8 =\nbreak loop if R8 = 3 count 0\ndelete all\nwatch 4-10\nwatch C10 if R8 < 8\ngo 0\ngo\nshow breaks\ndelete 3\ngo\nquit\n"),
      "d328> break loop if R8 = 3\n"
      "break at 00011 <loop>  0405 0101  MOV C11,X  if R8 = 3\n"
      "d328> go\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> registers\n"
      "X  0 100000000000 0 01\n"
      "Y  0 000000000000 0 00\n"
      "Z  F FFFFFFFFFFFF F FF\n"
      "C10  0 504000000000 0 04\n"
      "C11  0 800000000000 0 01\n"
      "C12  0 100000000000 0 01\n"
      "R 00=65535 01=65535 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=00003 09=65535 10=65535 11=65535 12=65535 13=32000 14=00000 15=32779\n"
      "T 00=65535 01=65244 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=65535 14=65535 15=65535\n"
      "PC=00011 mode=0 running=0  BP=00000 BD=01024 SP=32000  PC word 0800 0011\n"
      "lamps: tape dark, overflow dark, wait dark\n"
      "d328> list loop 1\n"
      "00011 <loop>  0405 0101  MOV C11,X   <- PC\n"
      "d328> go\n"
      "stop: the machine stopped at 00000  0701       DIG 1\n"
      "d328> show breaks\n"
      "1   break 00011 <loop>  0405 0101  MOV C11,X  if R8 = 3  hits 1\n"
      "d328> break loop count 4\n"
      "error: already a breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> delete 1\n"
      "breakpoint 1 at 00011 deleted\n"
      "d328> break loop count 4\n"
      "break at 00011 <loop>  0405 0101  MOV C11,X  count 4\n"
      "d328> ignore 2 1\n"
      "breakpoint 2 passes over its next 1 hits\n"
      "d328> go 0\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> registers\n"
      "X  0 100000000000 0 01\n"
      "Y  0 100000000000 0 02\n"
      "Z  F FFFFFFFFFFFF F FF\n"
      "C10  0 600000000000 0 01\n"
      "C11  0 400000000000 0 01\n"
      "C12  0 100000000000 0 01\n"
      "R 00=65535 01=65535 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=00007 09=65535 10=65535 11=65535 12=65535 13=32000 14=00000 15=32779\n"
      "T 00=65535 01=65244 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=65535 14=65535 15=65535\n"
      "PC=00011 mode=0 running=0  BP=00000 BD=01024 SP=32000  PC word 0800 0011\n"
      "lamps: tape dark, overflow dark, wait dark\n"
      "d328> break loop+2 if Q = 1\n"
      "error: in the condition: no register or label Q\n"
      "d328> break loop+2 if R8 =\n"
      "error: in the condition: an operand is expected here\n"
      "d328> break loop if R8 = 3 count 0\n"
      "error: count needs N, 1..1000000000\n"
      "d328> delete all\n"
      "no breakpoints or watches\n"
      "d328> watch 4-10\n"
      "watch 00004-00010\n"
      "d328> watch C10 if R8 < 8\n"
      "watch C10  if R8 < 8\n"
      "d328> go 0\n"
      "stop: watch C10 changed from 0 600000000000 0 01 to 0 100000000000 0 01 by 00001  0404 0100  MOV X,C10\n"
      "      now at 00003  0404 0101  MOV X,C11\n"
      "d328> go\n"
      "stop: watch C10 changed from 0 600000000000 0 01 to 0 240000000000 0 02 by 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "      now at 00015 <loop+4>  0405 0102  MOV C12,X\n"
      "d328> show breaks\n"
      "3   watch 00004-00010  hits 0\n"
      "4   watch C10  if R8 < 8  hits 2\n"
      "d328> delete 3\n"
      "watch 3 00004-00010 deleted\n"
      "d328> go\n"
      "stop: watch C10 changed from 0 240000000000 0 02 to 0 120000000000 0 03 by 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "      now at 00015 <loop+4>  0405 0102  MOV C12,X\n"
      "d328> quit\n");
}

TEST_F(MonitorStops, ARangeWatchNamesTheCellThatChanged) {
  // The range takes in the PC word at 32542 and 32543, so each instruction changes it. The first
  // step changes both cells: the lower one is named and the count added. The second moves PC from
  // 1 to 3 and changes 32543 alone, so no count appears.
  expectTranscript(session("watch 32512-32543\ngo\ngo\nquit\n"),
      "d328> watch 32512-32543\n"
      "watch 32512-32543\n"
      "d328> go\n"
      "stop: watch 32512-32543: 32542 changed from 0000 to 0800 (2 cells changed) by 00000  0701       DIG 1\n"
      "      now at 00001  0404 0100  MOV X,C10\n"
      "d328> go\n"
      "stop: watch 32512-32543: 32543 changed from 0001 to 0003 by 00001  0404 0100  MOV X,C10\n"
      "      now at 00003  0404 0101  MOV X,C11\n"
      "d328> quit\n");
}

TEST_F(MonitorStops, FindGivesThePlacesOfTheCodes) {
  // Both ends of a range belong to it: END at 31 is missed by 0-30 and found by 0-31. The whole
  // sequence must fit, so the pair starting at done is dropped from loop-done, its second code
  // lying one cell beyond. 0799 is refused because its low part, 99, exceeds 15.
  expectTranscript(session("find 0405 0101\nfind 0405 0101 loop-done\nfind 0512 0-30\nfind 0512 0-31\nfind 0799\nfind 0405 20-10\nfind 0x10-0x20\n"),
      "d328> find 0405 0101\n"
      "00011 <loop>  0405 0101  MOV C11,X\n"
      "00023 <done>  0405 0101  MOV C11,X\n"
      "d328> find 0405 0101 loop-done\n"
      "00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> find 0512 0-30\n"
      "not found in 00000-00030\n"
      "d328> find 0512 0-31\n"
      "00031 <done+8>  0512       END\n"
      "d328> find 0799\n"
      "error: not a code: 0799 (100 * high + low, each 0..15)\n"
      "d328> find 0405 20-10\n"
      "error: the range ends before it begins: 20-10\n"
      "d328> find 0x10-0x20\n"
      "error: find needs CODE... [ADDR-ADDR]\n");
}

}  // namespace
