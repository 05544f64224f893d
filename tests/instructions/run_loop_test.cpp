// The run loop: stops, overflow and the OP interrupt, keyboard and printer
// interrupts, timed transfers, throttling, detection questions, quiet passes.
#include <gtest/gtest.h>

#include <string>

#include "core/memory.h"
#include "core/number.h"
#include "instructions/dispatch.h"
#include "instructions/opcodes.h"
#include "instructions/run_loop.h"
#include "instructions/run_road.h"
#include "test_support.h"
#include "frontend/front_end.h"

namespace {

// A program of MARK instructions (two bytes, nothing executed) from cell 0.
void fillWithMarks(Machine& m, int count) {
  for (int i = 0; i < count; ++i) {
    m.memB[2 * i] = 4;
    m.memA[2 * i] = 8;
    m.memB[2 * i + 1] = 0;
    m.memA[2 * i + 1] = 0;
  }
}

void startRunning(Machine& m) {
  m.programMode = 1;
  m.machineRunning = 1;
}

}  // namespace

TEST(RunLoop, StopsInTheSamePassWhenProgramModeDrops) {
  TestMachine t;
  fillWithMarks(t.m, 4);
  storeY(t.m, 5);
  t.m.machineRunning = 1;  // programMode stays 0: the instruction leaves it at 0
  idlePass(t.m);
  EXPECT_EQ(t.m.machineRunning, 0);
  EXPECT_EQ(t.m.PC, 2);
  EXPECT_EQ(t.m.display.indicatorLine1[1], 15);  // Y = 5 shown on line 1
  EXPECT_EQ(t.m.showWhileRunning, 1);
  EXPECT_EQ(readAddressWord(t.m, kCellPCWord), 2);
}

TEST(RunLoop, FirstOverflowIsRecordedInT0Once) {
  TestMachine t;
  fillWithMarks(t.m, 8);
  startRunning(t.m);
  idlePass(t.m);  // PC word now holds 2
  t.m.overflowLamp = kLampLit;
  idlePass(t.m);
  EXPECT_EQ(t.m.opLatched, 1);
  EXPECT_EQ(t.m.memB[32726], 1);
  EXPECT_EQ(t.m.memA[32560], 2);  // T0 low byte: address 2 with the run bit in the high byte
  EXPECT_EQ(t.m.memB[32544], 8);
  idlePass(t.m);
  EXPECT_EQ(t.m.memA[32560], 2);  // not overwritten by a second OP
}

TEST(RunLoop, OverflowWithNBitEntersTheOpInterrupt) {
  TestMachine t;
  fillWithMarks(t.m, 8);
  t.m.memB[8] = 3;  // vector 0x30
  t.m.memA[8] = 0;
  startRunning(t.m);
  t.m.nBit = 1;
  t.m.overflowLamp = kLampLit;
  idlePass(t.m);
  EXPECT_EQ(t.m.PC, 0x30);
  EXPECT_EQ(t.m.opInterrupt, 1);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
  EXPECT_EQ(t.m.memA[32560], 2);  // T0: the instruction after the one that caused it
  EXPECT_EQ(readAddressWord(t.m, kCellPCWord), 0x30);
  EXPECT_EQ(addressWordFlag(t.m, kCellPCWord), 1);
}

TEST(RunLoop, KeyboardInterruptSavesRegistersAndJumps) {
  TestMachine t;
  fillWithMarks(t.m, 8);
  t.m.memB[4] = 2;  // vector 0x25
  t.m.memA[4] = 5;
  t.m.memB[32512] = 9;  // R0 high byte, saved at 32608
  t.m.memB[kCellIntRequest] = 8;
  t.m.terminal.keyReady = 1;
  startRunning(t.m);
  idlePass(t.m);
  EXPECT_EQ(t.m.PC, 0x25);
  EXPECT_EQ(t.m.intLevel, 2);
  EXPECT_EQ(t.m.memA[kCellIntState], 2);
  EXPECT_EQ(t.m.memB[32608], 9);
  EXPECT_EQ(t.m.memA[32680 + 2], 4);  // BD (1024) copied

  // While level 2 is in service a second request is not taken.
  int pc = t.m.PC;
  t.m.memB[pc] = 4;
  t.m.memA[pc] = 8;
  idlePass(t.m);
  EXPECT_EQ(t.m.PC, pc + 2);
}

TEST(RunLoop, PrinterInterruptWaitsForAPassWithoutJump) {
  TestMachine t;
  // BPL Y (a jump-flag instruction) at 0, then MARKs.
  fillWithMarks(t.m, 8);
  t.m.memB[0] = 4;
  t.m.memA[0] = 12;
  t.m.memB[1] = 4;
  t.m.memA[1] = 10;
  t.m.memB[3] = 4;  // vector 0x40
  t.m.memA[3] = 0;
  t.m.memA[kCellIntRequest] = 2;
  t.m.printer.printerActive = 1;
  startRunning(t.m);
  idlePass(t.m);
  EXPECT_EQ(t.m.intLevel, 0);
  EXPECT_NE(t.m.PC, 0x40);
  t.m.PC = 2;
  idlePass(t.m);
  EXPECT_EQ(t.m.intLevel, 4);
  EXPECT_EQ(t.m.PC, 0x40);
}

TEST(RunLoop, TimedTransferEndsAfterItsLimit) {
  TestMachine t;
  fillWithMarks(t.m, 100);
  startRunning(t.m);
  t.m.quiet.transferActive = 1;
  t.m.transferStart = t.host.now;
  t.m.transferLimit = 5;
  int passes = 0;
  while (t.m.quiet.transferActive && passes < 100) {
    int pc = t.m.PC;
    idlePass(t.m);
    t.m.PC = pc;  // keep waiting on the same instruction
    ++passes;
  }
  EXPECT_EQ(t.m.quiet.transferActive, 0);
  EXPECT_GT(passes, 1);
  EXPECT_EQ(t.m.waitLamp, kLampDark);
}

TEST(RunLoop, ThrottleSleepsEveryNInstructions) {
  for (unsigned delay : {0u, 1u, 3u}) {
    TestMachine t;
    fillWithMarks(t.m, 100);
    startRunning(t.m);
    t.m.quiet.dwN_delay = delay;
    uint32_t before = t.host.now;
    for (int i = 0; i < 6; ++i) executeOneInstruction(t.m);
    EXPECT_EQ(t.host.now - before, delay ? 6 / delay : 0) << delay;
  }
}

TEST(RunLoop, OpDetectionQuestion) {
  struct Case {
    Answer answer;
    int running, detectOP;
  };
  const Case cases[] = {{Answer::Yes, 1, 1}, {Answer::No, 0, 1}, {Answer::Cancel, 1, 0}};
  for (const auto& c : cases) {
    TestMachine t;
    fillWithMarks(t.m, 8);
    startRunning(t.m);
    t.m.opLatched = 1;
    t.m.detectOP = 1;
    t.m.overflowLamp = kLampLit;
    t.host.answers = {c.answer};
    idlePass(t.m);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].caption,
              " OP detected.  Continue (Yes)?  (Stop machine - No,  Disable 'OP detect' - Cancel) ");
    EXPECT_EQ(t.host.boxes[0].text,
              "   before OP  PC = 0 ,   OP at PC = 0   B1A1 = 408   B2A2 = 0 ,   next PC = 2     ");
    EXPECT_EQ(t.m.machineRunning, c.running);
    EXPECT_EQ(t.m.detectOP, c.detectOP);
  }
}

TEST(RunLoop, StepModeShowsNextTwoBytes) {
  TestMachine t;
  fillWithMarks(t.m, 8);
  t.m.memB[2] = 7;  // one-byte DIG at 2: the question still shows two bytes
  t.m.memA[2] = 1;
  startRunning(t.m);
  t.m.quiet.detectRTS = RtsDetection::StepMode;
  t.host.answers = {Answer::Cancel};
  idlePass(t.m);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].text,
            " former PC = 0 ,  last PC = 0 ,  next PC = 2 code = 701  0 ,  dbl_X = 0  dbl_Y = 0");
  EXPECT_EQ(t.m.machineRunning, 0);
  EXPECT_EQ(t.m.quiet.detectRTS, RtsDetection::Off);
}

TEST(RunLoop, StoppedMachineSleepsAndRedraws) {
  TestMachine t;
  uint32_t before = t.host.now;
  int frames = t.host.framesDrawn;
  idlePass(t.m);
  EXPECT_GE(t.host.now - before, 20u);
  EXPECT_EQ(t.host.framesDrawn, frames + 1);
}

// The run loop executes BR and SOBZ through their register forms, other
// callers through the handlers of the opcode table. Both roads give the same
// PC, registers, lamp and mode.
struct BranchCase {
  const char* name;
  int at, b1, a1, b2, a2;
  int counter;  // value of the register that SOBZ counts
  int mode;     // programMode
};

class RunLoopBranchForms : public ::testing::TestWithParam<BranchCase> {};

TEST_P(RunLoopBranchForms, MatchTheHandlers) {
  const BranchCase& c = GetParam();
  auto prepare = [&](Machine& m) {
    m.memB[c.at] = c.b1, m.memA[c.at] = c.a1;
    m.memB[wrapAddress(c.at + 1)] = c.b2, m.memA[wrapAddress(c.at + 1)] = c.a2;
    for (int n = 0; n < 15; ++n) writeAddressWord(m, kCellR + 2 * n, c.counter, 0);
    m.PC = c.at;
    m.programMode = c.mode;
    m.machineRunning = 1;
  };
  TestMachine loop, handler;
  prepare(loop.m);
  prepare(handler.m);
  executeOneInstruction(loop.m);
  fetchInstruction(handler.m);
  const OpEntry& e = opEntry(c.b1, c.a1, c.b2, c.a2);
  ASSERT_TRUE(e.flags & OP_OWN_PC);
  e.handler(handler.m);
  if (e.flags & OP_JUMP) handler.m.jumpTaken = 1;
  EXPECT_EQ(loop.m.PC, wrapAddress(handler.m.PC));
  EXPECT_EQ(loop.m.overflowLamp, handler.m.overflowLamp);
  EXPECT_EQ(loop.m.programMode, handler.m.programMode);
  EXPECT_EQ(loop.m.jumpTaken, handler.m.jumpTaken);
  for (int cell = kCellR; cell < kCellR + 30; ++cell) {
    EXPECT_EQ(loop.m.memB[cell], handler.m.memB[cell]) << cell;
    EXPECT_EQ(loop.m.memA[cell], handler.m.memA[cell]) << cell;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RunLoopBranchForms,
    ::testing::Values(BranchCase{"BackWithinMemory", 300, 14, 2, 1, 5, 0, 1},
                      BranchCase{"BackPastCellZero", 4, 14, 2, 2, 0, 0, 1},
                      BranchCase{"ForwardWithinMemory", 300, 14, 3, 0, 9, 0, 1},
                      BranchCase{"ForwardPastTheLastCell", 32760, 14, 3, 1, 0, 0, 1},
                      BranchCase{"SobzCountsOn", 300, 14, 8, 3, 2, 5, 1},
                      BranchCase{"SobzSkipsAtZero", 300, 14, 8, 3, 2, 1, 1},
                      BranchCase{"SobzSkipsTwoWhenBIsZero", 300, 14, 8, 0, 2, 1, 1},
                      BranchCase{"SobzBelowZeroLightsTheLamp", 300, 14, 8, 3, 2, 0, 1},
                      BranchCase{"SobzOnR15WhileRunning", 300, 14, 8, 3, 15, 5, 1},
                      BranchCase{"SobzOnR15FromTheKeyboard", 300, 14, 8, 3, 15, 5, 0},
                      BranchCase{"SobzAtTheLastCell", 32767, 14, 8, 3, 2, 1, 1}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

// The run loop reads the states that make a pass other than quiet partly as
// one block of neighbouring fields. Each of them alone must be seen.
struct QuietCase {
  const char* name;
  void (*set)(Machine& m);
};

class RunLoopQuietPass : public ::testing::TestWithParam<QuietCase> {};

TEST_P(RunLoopQuietPass, EachStateAloneEndsTheQuiet) {
  TestMachine t;
  startRunning(t.m);
  t.m.overflowLamp = kLampDark;
  ASSERT_TRUE(run_detail::quietPass(t.m));
  GetParam().set(t.m);
  EXPECT_FALSE(run_detail::quietPass(t.m));
}

INSTANTIATE_TEST_SUITE_P(
    States, RunLoopQuietPass,
    ::testing::Values(QuietCase{"ProgramModeOff", [](Machine& m) { m.programMode = 0; }},
                      QuietCase{"OverflowLampLit", [](Machine& m) { m.overflowLamp = kLampLit; }},
                      QuietCase{"WaitLampHeld", [](Machine& m) { m.quiet.waitLampHold = 1; }},
                      QuietCase{"TransferActive", [](Machine& m) { m.quiet.transferActive = 1; }},
                      QuietCase{"PauseActive", [](Machine& m) { m.quiet.pauseActive = 1; }},
                      QuietCase{"Throttle", [](Machine& m) { m.quiet.dwN_delay = 3; }},
                      QuietCase{"ThrottleHighBitOnly", [](Machine& m) { m.quiet.dwN_delay = 0x80000000u; }},
                      QuietCase{"RtsDetection", [](Machine& m) { m.quiet.detectRTS = RtsDetection::OnReturn; }},
                      QuietCase{"StepMode", [](Machine& m) { m.quiet.detectRTS = RtsDetection::StepMode; }},
                      QuietCase{"TerminalSending",
                                [](Machine& m) {
                                  m.terminal.onLine = 1;
                                  m.terminal.transmitMode = 1;
                                }}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });
