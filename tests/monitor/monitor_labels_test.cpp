// The monitor's labels, set and deposit, driven by scripts through d328-run:
// d328-asm --symbols writes the label table, the monitor reads it (symbols
// FILE, --symbols) and takes labels for addresses and names them in its
// lines, the trace names them too; set writes every kind of register;
// deposit reaches the system area and says so. Transcripts are checked line
// by line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "channel_temp_dir.h"
#include "monitor_transcript.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace {

// The factorial example assembled here, with its label table.
void assembleFactorial() {
  // The source is read from the source tree, while f.txt and f.sym are written under relative
  // names, so the calling test must have its ScopedTempDir already.
  const std::string source = std::string(D328_SOURCE_DIR) + "/examples/factorial.s";
  // ASSERT_EQ needs a void function and on failure leaves only this helper; the calling test
  // carries on.
  ASSERT_EQ(std::system((std::string(D328_ASM) + " " + source + " -o f.txt --symbols f.sym").c_str()), 0);
}

TEST(MonitorLabels, TheAssemblerWritesTheLabelsByAddress) {
  ScopedTempDir dir;
  assembleFactorial();
  // The whole file is compared, so this also fixes the format that the monitor's symbols command
  // reads: a name, one space, a five-digit address and a line end, lowest address first.
  EXPECT_EQ(readWholeFile("f.sym"), "loop 00011\ndone 00023\n") << "labels only, by address";
}

TEST(MonitorLabels, LabelsSetAndDepositInASession) {
  ScopedTempDir dir;
  assembleFactorial();
  // go 0 stops at the breakpoint on 00000 before anything runs, and the plain go after it leaves
  // that address and runs on to loop+2. The refused lines (a second breakpoint on one address, an
  // unknown label, BD 70000, Q, X 1E200, two codes from the last cell) print an error and the
  // session continues.
  std::ofstream("s.txt") << "symbols f.sym\nbreak 0\ngo 0\nbreak loop+2\nbreak loop+2\nbreak nowhere\ngo\nset X -1.5E-3\nset C12 2\nset R8 3\nset S1 7\nset T0 65244\nset SP 31000\nset PC done\nset BD 70000\nset Q 1\nset X 1E200\ndeposit 32767 0003\ndeposit 32767 1 2\nregisters\nquit\n";
  const RunnerResult r = runRunner("--monitor-script s.txt menu:open-tape=f.txt L");
  EXPECT_EQ(r.status, 0);
  // The closing registers command shows where the set commands landed: S1's 7 stands in R08 over
  // the 3 set just before, and SP's 31000 in R13. BD is still 01024 after the refused 70000. set
  // PC moves PC to 00023, while R15 and the PC word keep the 13 of the last stop.
  expectTranscript(r.out,
      "d328> symbols f.sym\n"
      "2 labels from f.sym\n"
      "d328> break 0\n"
      "break at 00000  0701       DIG 1\n"
      "d328> go 0\n"
      "stop: breakpoint at 00000  0701       DIG 1\n"
      "d328> break loop+2\n"
      "break at 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "d328> break loop+2\n"
      "error: already a breakpoint at 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "d328> break nowhere\n"
      "error: no label nowhere\n"
      "d328> go\n"
      "stop: breakpoint at 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "d328> set X -1.5E-3\n"
      "X  1 150000000000 1 02\n"
      "d328> set C12 2\n"
      "C12  0 200000000000 0 01\n"
      "d328> set R8 3\n"
      "R8=00003\n"
      "d328> set S1 7\n"
      "S1=00007\n"
      "d328> set T0 65244\n"
      "T0=65244\n"
      "d328> set SP 31000\n"
      "SP=31000\n"
      "d328> set PC done\n"
      "PC=00023\n"
      "d328> set BD 70000\n"
      "error: BD takes 0..32767, not 70000\n"
      "d328> set Q 1\n"
      "error: set knows X, Y, Z, C0-C165, R0-R15, S0-S15, T0-T15, PC, SP, BP, BD, not Q\n"
      "d328> set X 1E200\n"
      "error: 1E200 is beyond the machine's numbers\n"
      "d328> deposit 32767 0003\n"
      "32767  0003       JSM 0003\n"
      "(into the system area 32512-32767: registers and the machine's own cells)\n"
      "d328> deposit 32767 1 2\n"
      "error: deposit reaches past the last cell (32767): 2 codes from 32767\n"
      "d328> registers\n"
      "X  1 150000000000 1 03\n"
      "Y  0 000000000000 0 00\n"
      "Z  F FFFFFFFFFFFF F FF\n"
      "C10  0 100000000000 0 01\n"
      "C11  0 100000000000 0 01\n"
      "C12  0 200000000000 0 01\n"
      "R 00=65535 01=65535 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=00007 09=65535 10=65535 11=65535 12=65535 13=31000 14=00000 15=32781\n"
      "T 00=65244 01=65244 02=65535 03=65535 04=65535 05=65535 06=65535 07=65535\n"
      " 08=65535 09=65535 10=65535 11=65535 12=65535 13=65535 14=65535 15=65535\n"
      "PC=00023 mode=0 running=0  BP=00000 BD=01024 SP=31000  PC word 0800 0013\n"
      "lamps: tape dark, overflow dark, wait dark\n"
      "d328> quit\n");
}

TEST(MonitorLabels, TheTraceAndTheRunnersSymbolsOption) {
  ScopedTempDir dir;
  assembleFactorial();
  RunnerResult r = runRunner("--symbols f.sym --trace t.txt menu:open-tape=f.txt L S");
  EXPECT_EQ(r.status, 0);
  const std::string trace = readWholeFile("t.txt");
  // The label comes last on a trace line, after X. An address between labels is named by the label
  // below it plus the distance, as 00013 is loop+2 in the next check.
  EXPECT_THAT(trace, HasSubstr("00011  E. 0405 0101  MOV C11,X                  X=0 100000000000 0 01  <loop>\n"));
  EXPECT_THAT(trace, HasSubstr("  MUL X,C10                  X=0 100000000000 0 01  <loop+2>\n"));
  // X is already 1 on the line of DIG 1, so a trace line shows X as the instruction left it.
  EXPECT_THAT(trace, ::testing::StartsWith("00000  Я. 0701       DIG 1                      X=0 100000000000 0 01\n"))
      << "no label below 00011";
  // The script serves as a malformed label table too: its first line, list done 1, has three words
  // where NAME ADDRESS is wanted. The same list before and after the two failed symbols commands
  // shows that a failed read leaves the loaded labels in force. No tape is loaded here, so the
  // cells at done read 1515.
  std::ofstream("s.txt") << "list done 1\nsymbols missing.sym\nsymbols s.txt\nlist done 1\n";
  r = runRunner("--symbols f.sym --monitor-script s.txt");
  expectTranscript(r.out,
                   "d328> list done 1\n"
                   "00023 <done>  1515 1515  OUTARV 1515\n"
                   "d328> symbols missing.sym\n"
                   "error: cannot read missing.sym: No such file or directory\n"
                   "d328> symbols s.txt\n"
                   "error: s.txt: line 1: needs NAME ADDRESS\n"
                   "d328> list done 1\n"
                   "00023 <done>  1515 1515  OUTARV 1515\n");
  std::ofstream("bad.sym") << "loop 00011\n9lives 00012\n";
  // Standard error is joined to the output here so that the runner's message can be compared. A
  // bad table given as an option ends the runner with status 1, whereas in a session it is only an
  // error line.
  r = runRunner("--symbols bad.sym", "2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "d328-run: bad.sym: line 2: not a label name: 9lives\n");
}

}  // namespace
