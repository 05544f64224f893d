// Stepping backwards: step K then back K gives the saved state that was
// there before, byte for byte; going back part of the way gives the state a
// run straight to that point gives; reverse-go goes back to the last
// breakpoint or watch hit; an instruction that reached outside the machine
// (here a PAUSE, which waits on the clock) is named when a step back crosses
// it. Scripted sessions checked line by line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "channel_temp_dir.h"
#include "monitor_transcript.h"
#include "runner_support.h"

namespace {

// A loop that runs for ever: 0 ADD R02,R01, 2 SOBZ R03, 4 BR 0, 6 SUB R01,R01,
// 8 MOV R04,R03, 10 BR 0; recording starts before its first step.
const std::string kLoop = "deposit 0 1100 0201 1408 0303 1402 0005 1101 0101 1104 0403 1402 0011\nset R1 0\nset R2 1\nset R3 32767\nset R4 32767\nset PC 0\nrecord on\nstep\n";

// The temporary stream is destroyed at the end of its own statement, so s.txt is flushed and
// closed before the runner opens it. The name is relative: a test needs its ScopedTempDir before
// it calls this, and a second call in one test overwrites the first script.
std::string monitorRun(const std::string& script, const std::string& tokens = "") {
  std::ofstream("s.txt") << script;
  const RunnerResult r = runRunner("--monitor-script s.txt " + tokens, "2>/dev/null");
  // EXPECT rather than ASSERT, because ASSERT_* needs a function that returns void and this one
  // returns the transcript. Standard error is dropped above, so the returned text holds standard
  // output alone.
  EXPECT_EQ(r.status, 0) << r.out;
  return r.out;
}

TEST(MonitorBack, StepThenBackGivesTheSavedStateByteForByte) {
  ScopedTempDir dir;
  // kLoop ends with one step after record on, so before.st is taken one instruction into the
  // recording, and back 1000 has to stop there rather than at the recording's start.
  monitorRun(kLoop + "save state before.st\nstep 1000\nback 1000\nsave state after.st\nquit\n");
  const std::string before = readWholeFile("before.st");
  // The size check keeps two empty results from comparing equal and passing for nothing.
  ASSERT_GT(before.size(), 100u);
  // The comparison sits inside EXPECT_TRUE so that a failure prints the short message; EXPECT_EQ
  // would print both state files.
  EXPECT_TRUE(before == readWholeFile("after.st")) << "the saved states differ";
}

TEST(MonitorBack, BackPartOfTheWayIsTheRunStraightThere) {
  ScopedTempDir dir;
  // With the step at the end of kLoop this saves the state after 1 + 2500 = 2501 instructions. The
  // second session arrives at the same count by 1 + 5000 - 2500.
  monitorRun(kLoop + "step 2500\nsave state straight.st\nquit\n");
  const std::string out = monitorRun(kLoop + "step 5000\nback 2500\nsave state back.st\nquit\n");
  // The loop runs three instructions a round (0, 2, 4) while R03 counts down from 32767. 2501 = 3
  // * 833 + 2, so two instructions of a round are done and the BR at 00004 is next.
  EXPECT_NE(out.find("stop: back 2500 to 00004  1402 0005  BR 00000\n"), std::string::npos) << out;
  const std::string straight = readWholeFile("straight.st");
  ASSERT_GT(straight.size(), 100u);
  EXPECT_TRUE(straight == readWholeFile("back.st")) << "the saved states differ";
}

// Ten million instructions back, across two runs.
TEST(MonitorBack, TenMillionInstructionsBack) {
  ScopedTempDir dir;
  monitorRun(kLoop + "step 2000000\nsave state straight.st\nquit\n");
  // 1 + 6000000 + 6000000 - 10000000 = 2000001 instructions, the same count as the straight run
  // above. Going back 10 M undoes the whole second step command and 4 M of the first, so the
  // recording must carry on from one command to the next.
  const std::string out = monitorRun(kLoop + "step 6000000\nstep 6000000\nback 10000000\nsave state back.st\nquit\n");
  EXPECT_NE(out.find("stop: back 10000000 to "), std::string::npos) << out;
  EXPECT_TRUE(readWholeFile("straight.st") == readWholeFile("back.st")) << "the saved states differ";
}

// Factorial runs six instructions before it first reaches loop and six a round, so the three go
// commands stop after 6, 12 and 18 instructions. reverse-go leads back to 12 and then 6, and the
// next go is at 12 again, which is why back 100 is refused with a reach of 12. Two more reverse-go
// commands lead to 6 and, with no earlier hit, to the start of the recording at 0.
TEST(MonitorBack, ReverseGoToTheLastBreakpointHit) {
  ScopedTempDir dir;
  const std::string source = std::string(D328_SOURCE_DIR) + "/examples/factorial.s";
  // The label table written here is what lets the script say break loop. ASSERT ends the test if
  // the assembler fails, since without f.txt there is no program to run.
  ASSERT_EQ(std::system((std::string(D328_ASM) + " " + source + " -o f.txt --symbols f.sym").c_str()), 0);
  expectTranscript(monitorRun("back\nrecord on\nbreak loop\ngo\ngo\ngo\nreverse-go\nreverse-go\ngo\nback 100\nreverse-go\nreverse-go\nrecord off\nback\nquit\n", "--symbols f.sym menu:open-tape=f.txt L"),
      "d328> back\n"
      "error: nothing is recorded: record on keeps what runs from then on\n"
      "d328> record on\n"
      "record on: back and reverse-go reach the instructions run from now on (at least 10 M back)\n"
      "d328> break loop\n"
      "break at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> go\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> go\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> go\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> reverse-go\n"
      "stop: back at the breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> reverse-go\n"
      "stop: back at the breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> go\n"
      "stop: breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> back 100\n"
      "error: back reaches 12 instructions at most (the recording begins there)\n"
      "d328> reverse-go\n"
      "stop: back at the breakpoint at 00011 <loop>  0405 0101  MOV C11,X\n"
      "d328> reverse-go\n"
      "stop: back at the start of the recording, 00000  0701       DIG 1\n"
      "d328> record off\n"
      "record off\n"
      "d328> back\n"
      "error: nothing is recorded: record on keeps what runs from then on\n"
      "d328> quit\n");
}

// A watch stops right after the instruction that changed the value, and reverse-go comes back to
// that same point: PC is past the MUL, at 00015, not on it. The first round multiplies 1 by 1 and
// leaves C10 as it was, so it makes no stop; the changes are the first store of 1, then 2, then 6.
// From the stop at 6, reverse-go finds the change to 2 and then the store of 1.
TEST(MonitorBack, ReverseGoToTheLastChangeOfAWatch) {
  ScopedTempDir dir;
  const std::string source = std::string(D328_SOURCE_DIR) + "/examples/factorial.s";
  ASSERT_EQ(std::system((std::string(D328_ASM) + " " + source + " -o f.txt --symbols f.sym").c_str()), 0);
  expectTranscript(monitorRun("record on\nwatch C10\ngo\ngo\ngo\nreverse-go\nreverse-go\nquit\n", "--symbols f.sym menu:open-tape=f.txt L"),
      "d328> record on\n"
      "record on: back and reverse-go reach the instructions run from now on (at least 10 M back)\n"
      "d328> watch C10\n"
      "watch C10\n"
      "d328> go\n"
      "stop: watch C10 changed from F FFFFFFFFFFFF F FF to 0 100000000000 0 01 by 00001  0404 0100  MOV X,C10\n"
      "      now at 00003  0404 0101  MOV X,C11\n"
      "d328> go\n"
      "stop: watch C10 changed from 0 100000000000 0 01 to 0 200000000000 0 01 by 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "      now at 00015 <loop+4>  0405 0102  MOV C12,X\n"
      "d328> go\n"
      "stop: watch C10 changed from 0 200000000000 0 01 to 0 600000000000 0 01 by 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "      now at 00015 <loop+4>  0405 0102  MOV C12,X\n"
      "d328> reverse-go\n"
      "stop: back at the last change of a watch: watch C10 changed from 0 100000000000 0 01 to 0 200000000000 0 01 by 00013 <loop+2>  0402 0100  MUL X,C10\n"
      "      now at 00015 <loop+4>  0405 0102  MOV C12,X\n"
      "d328> reverse-go\n"
      "stop: back at the last change of a watch: watch C10 changed from F FFFFFFFFFFFF F FF to 0 100000000000 0 01 by 00001  0404 0100  MOV X,C10\n"
      "      now at 00003  0404 0101  MOV X,C11\n"
      "d328> quit\n");
}

// PC is still 00000 after 3 and after 20 more steps, so the steps run the PAUSE again and again
// and the BR at 00002 is not reached. That is why the note counts 20 of 20 and then 3 of 3 undone
// instructions. back 20 followed by back 3 undoes the 23 recorded steps exactly.
TEST(MonitorBack, WhatReachedOutsideIsNamed) {
  ScopedTempDir dir;
  expectTranscript(monitorRun("deposit 0 0412 0615 1402 0003\nset PC 0\nrecord on\nstep 3\nstep 20\nback 20\nback 3\nquit\n"),
      "d328> deposit 0 0412 0615 1402 0003\n"
      "00000  0412 0615  PAUSE   <- PC\n"
      "00002  1402 0003  BR 00000\n"
      "d328> set PC 0\n"
      "PC=00000\n"
      "d328> record on\n"
      "record on: back and reverse-go reach the instructions run from now on (at least 10 M back)\n"
      "d328> step 3\n"
      "stop: 3 steps done at 00000  0412 0615  PAUSE\n"
      "d328> step 20\n"
      "stop: 20 steps done at 00000  0412 0615  PAUSE\n"
      "d328> back 20\n"
      "stop: back 20 to 00000  0412 0615  PAUSE\n"
      "(20 of the instructions undone reached outside the machine: what they printed, wrote to the tape or a WAV file, showed or waited for is not undone)\n"
      "d328> back 3\n"
      "stop: back 3 to 00000  0412 0615  PAUSE\n"
      "(3 of the instructions undone reached outside the machine: what they printed, wrote to the tape or a WAV file, showed or waited for is not undone)\n"
      "d328> quit\n");
}

}  // namespace
