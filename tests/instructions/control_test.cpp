// The control instructions: label search, JSM/JMM and RTS, JMP at X, skips,
// BPER, END/STOP/GO, PAUSE, MOVXN and WAIT.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "case_names.h"
#include "core/number.h"
#include "instruction_test_support.h"
#include "instructions/control.h"

namespace {

// These tests run the control instructions through exec, which takes the code's tetrads as
// arguments, and check where the counter, program mode, lamps and stack end up. Programs for the
// label search are laid out in memory first, because the search walks instruction by instruction
// from BP. Each cell is two tetrads, memB high and memA low, and this helper mirrors each write as
// the machine's memory pages require. Calls and traps push an address word with a run flag, which
// RTS and RTI use to continue or stop.
void putByte(Machine& m, int a, int b, int lo) {
  m.memB[a] = b;
  m.memA[a] = lo;
  mirrored(m, a, 1);
}
// Writes the two-byte MARK: the code 4, 8 and then the label split into tetrads, 200 becoming 12
// and 8. A search that finds it returns a + 2, the first cell after the mark.
void putMark(Machine& m, int a, int label) {
  putByte(m, a, 4, 8);
  putByte(m, a + 1, label / 16, label % 16);
}
void setBP(Machine& m, int bp) { writeAddressWord(m, kCellBP, bp, 0); }
int sp(const Machine& m) { return readAddressWord(m, kCellSP); }

// Memory from BP filled with one-byte NOP-like codes (PI) so the search walks it byte by byte.
void clearProgram(Machine& m, int from, int count) {
  // The filling must be a one-byte code. Blank cells count as two-byte codes, so the search could
  // step right over a mark at an odd distance.
  for (int a = from; a < from + count; ++a) putByte(m, a, 6, 9);
}

TEST(LabelSearch, FindsFirstMarkAfterBP) {
  TestMachine t;
  clearProgram(t.m, 0, 200);
  putMark(t.m, 10, 5);
  putMark(t.m, 20, 5);
  putMark(t.m, 30, 200);
  EXPECT_EQ(findLabel(t.m, 5), 12);
  EXPECT_EQ(findLabel(t.m, 200), 32);
  // With BP at 15 the mark at 10 lies behind the start, so the second mark with the same label, at
  // 20, is found.
  setBP(t.m, 15);
  EXPECT_EQ(findLabel(t.m, 5), 22);
  EXPECT_EQ(findLabel(t.m, 7), -1);
}

// The search steps over whole instructions: the two-byte code at 10 swallows cell 11, so the 4, 8
// there is an operand and not a mark.
TEST(LabelSearch, MarkInsideTwoByteInstructionIsNotFound) {
  TestMachine t;
  clearProgram(t.m, 0, 200);
  putByte(t.m, 10, 4, 0);  // ADD X,C whose second byte is the MARK code
  putByte(t.m, 11, 4, 8);
  putByte(t.m, 12, 0, 5);
  EXPECT_EQ(findLabel(t.m, 5), -1);
  // The same bytes one cell later are a real MARK 5.
  putByte(t.m, 10, 6, 9);
  EXPECT_EQ(findLabel(t.m, 5), 13);
}

TEST(LabelSearch, SearchStopsAtSystemArea) {
  TestMachine t;  // memory is all blank tetrads: every cell a two-byte code
  // Two-byte steps from 32510 land exactly on the mark at 32512, so the -1 comes from the limit of
  // the search and not from a missed alignment.
  setBP(t.m, 32510);
  putMark(t.m, 32512, 1);
  EXPECT_EQ(findLabel(t.m, 1), -1);
}

TEST(Control, JsmCallsAndRtsReturnsPastIt) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  putMark(t.m, 50, 40);
  t.m.PC = 7;
  t.m.programMode = 1;
  // The counter is kept both in PC and in a memory word, so tests that check the return address
  // set both.
  writeAddressWord(t.m, kCellPCWord, 7, 1);
  storeY(t.m, 9.0);
  // The label is part of the one-byte code: 2 * 16 + 8 = 40.
  exec(t.m, 2, 8);  // JSM 40: no copy of Y into Z
  EXPECT_EQ(t.m.PC, 52);
  EXPECT_EQ(sp(t.m), 31998);
  // The pushed word holds the address of the JSM itself, 7, and its flag records that a program
  // was running. RTS adds the length of the call and so continues at 8.
  EXPECT_EQ(readAddressWord(t.m, 31998), 7);
  EXPECT_EQ(addressWordFlag(t.m, 31998), 1);
  EXPECT_NE(t.m.memB[kCellZ + 1], 9);
  exec(t.m, 5, 11);  // RTS
  EXPECT_EQ(t.m.PC, 8);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(sp(t.m), 32000);
  EXPECT_EQ(t.m.jumpTaken, 1);
}

// Labels under 32 pass Y on: JSM 20, coded 1 * 16 + 4, copies it into Z, while JSM 40 in the test
// above leaves Z alone.
TEST(Control, JsmBelow32CopiesYIntoZ) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  putMark(t.m, 50, 20);
  storeY(t.m, 9.0);
  exec(t.m, 1, 4);  // JSM 20
  EXPECT_EQ(row(t.m, kCellZ, false), "0 900000000000 0 01");
  EXPECT_EQ(t.m.PC, 52);
}

TEST(Control, JsmKeyedInReturnsAndStops) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  putMark(t.m, 60, 3);
  t.m.PC = 25;
  writeAddressWord(t.m, kCellPCWord, 25, 0);
  t.m.programMode = 0;
  exec(t.m, 0, 3);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.PC, 62);
  exec(t.m, 5, 11);
  EXPECT_EQ(t.m.programMode, 0);
  // The call was pushed with flag 0, so RTS returns to 25 itself, not 26, and leaves program mode.
  EXPECT_EQ(t.m.PC, 25);
}

TEST(Control, JsmWithoutLabelStops) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  t.m.PC = 5;
  t.m.programMode = 1;
  exec(t.m, 3, 15);
  EXPECT_EQ(t.m.PC, 5);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  // Nothing is pushed when the label is missing, so the stack pointer keeps its reset value.
  EXPECT_EQ(sp(t.m), 32000);
}

TEST(Control, JsmWithStackAtBottomStaysInMemory) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  putMark(t.m, 50, 1);
  // With the pointer at 0 the push goes to 0 - 2, which wraps to 32766 and lights the overflow
  // lamp.
  writeAddressWord(t.m, kCellSP, 0, 0);
  exec(t.m, 0, 1);
  EXPECT_EQ(sp(t.m), 32766);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(Control, JmmReachesAllLabels) {
  TestMachine t;
  clearProgram(t.m, 0, 100);
  putMark(t.m, 40, 255);
  // JMM carries the label in its second byte, 15 * 16 + 15 = 255.
  exec(t.m, 4, 7, 15, 15);
  EXPECT_EQ(t.m.PC, 42);
  EXPECT_EQ(t.m.programMode, 1);
  t.m.PC = 3;
  exec(t.m, 4, 7, 0, 1);
  EXPECT_EQ(t.m.PC, 3);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(Control, RtsgoRtsiTrap) {
  TestMachine t;
  // The return word has flag 0, yet RTSGO goes on running at 100 + 1, where RTS would stop at 100.
  writeAddressWord(t.m, 31998, 100, 0);
  writeAddressWord(t.m, kCellSP, 31998, 1);
  exec(t.m, 4, 12, 7, 12);  // RTSGO
  EXPECT_EQ(t.m.PC, 101);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(sp(t.m), 32000);
  EXPECT_EQ(addressWordFlag(t.m, kCellSP), 1);  // flag kept
  // RTSI only drops the top word: the pointer moves up by 2 and the counter goes on to the next
  // cell.
  exec(t.m, 12, 12);  // RTSI
  EXPECT_EQ(sp(t.m), 32002);
  EXPECT_EQ(t.m.PC, 102);
  // TRAP takes its target from the word in cell 32256.
  writeAddressWord(t.m, 32256, 700, 0);
  t.m.PC = 300;
  exec(t.m, 12, 5);  // TRAP
  EXPECT_EQ(t.m.PC, 700);
  EXPECT_EQ(sp(t.m), 32000);
  // TRAP pushes its own address, so the RTS below continues at 300 + 1, as after a JSM.
  EXPECT_EQ(readAddressWord(t.m, 32000), 300);
  EXPECT_EQ(addressWordFlag(t.m, 32000), 1);
  exec(t.m, 5, 11);  // RTS continues after the TRAP
  EXPECT_EQ(t.m.PC, 301);
}

TEST(Control, RtsWrapsStackPointer) {
  TestMachine t;
  writeAddressWord(t.m, kCellSP, 32766, 0);
  exec(t.m, 12, 12);
  // 32766 + 2 = 32768 wraps to 0 and lights the lamp.
  EXPECT_EQ(sp(t.m), 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

struct JmpCase {
  double x;
  int pc;  // -1: stops on the instruction
};

std::string caseName(const JmpCase& c) { return "X_" + caseNumber(c.x); }

class JmpAtX : public ::testing::TestWithParam<JmpCase> {};

// The target is BP plus the integer part of X: 1000 + 12 for 12.7, and BP itself for 0.4. A
// negative X or one as large as 100000 is refused before the counter changes.
TEST_P(JmpAtX, JumpsFromBP) {
  TestMachine t;
  setBP(t.m, 1000);
  storeX(t.m, GetParam().x);
  t.m.PC = 5;
  t.m.programMode = 1;
  exec(t.m, 12, 13);
  if (GetParam().pc < 0) {
    EXPECT_EQ(t.m.PC, 5);
    EXPECT_EQ(t.m.programMode, 0);
    EXPECT_EQ(t.m.overflowLamp, kLampLit);
  } else {
    EXPECT_EQ(t.m.PC, GetParam().pc);
    EXPECT_EQ(t.m.programMode, 1);
    EXPECT_EQ(t.m.overflowLamp, kLampDark);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JmpAtX,
                         ::testing::Values(JmpCase{12.7, 1012}, JmpCase{0.4, 1000}, JmpCase{0.0, 1000},
                                           JmpCase{31000, 32000}, JmpCase{-1, -1}, JmpCase{100000, -1}), CaseName());

TEST(JmpAtX, WrapStopsWithLamp) {
  TestMachine t;
  setBP(t.m, 30000);
  storeX(t.m, 3000);
  t.m.programMode = 1;
  exec(t.m, 12, 13);
  // 30000 + 3000 = 33000 wraps to 232. Unlike a refused X, the wrapped address is still loaded
  // into the counter before the program stops.
  EXPECT_EQ(t.m.PC, 232);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

struct SkipCase {
  int B1, A1, B2, A2;
  const char* x;
  const char* y;
  bool skips;
};

std::string caseName(const SkipCase& c) { return "code_" + std::to_string(c.B1) + "_" + std::to_string(c.A1) + "_" + std::to_string(c.B2) + "_" + std::to_string(c.A2) + "_X_" + c.x + "_Y_" + c.y; }

class Skips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Skips, SkipTwoBytes) {
  const SkipCase& c = GetParam();
  TestMachine t;
  putX(t.m, c.x);
  putY(t.m, c.y);
  t.m.PC = 100;
  exec(t.m, c.B1, c.A1, c.B2, c.A2);
  // Codes that begin with 4 take two bytes here and the others one; a successful skip adds 2 more.
  const int length = c.B1 == 4 ? 2 : 1;
  EXPECT_EQ(t.m.PC, 100 + length + (c.skips ? 2 : 0));
}

// A register row reads sign, twelve mantissa digits, exponent sign and exponent, with the point
// before the first digit: 0.3 * 10^1 = 3.
const char* kThree = "0 300000000000 0 01";
const char* kMinusThree = "1 300000000000 0 01";
const char* kHalf = "0 500000000000 0 00";
// Equal in value to kHalf but with a minus on the zero exponent, which separates a comparison of
// numbers (BEQ) from a comparison of all tetrads (BSA).
const char* kHalfMinusZero = "0 500000000000 1 00";

// The comparisons ask about Y against X: with X = 3 and Y = -3, BLT skips and BGE does not. A sign
// tetrad of 2 does not count as minus for BMI.
INSTANTIATE_TEST_SUITE_P(
    Cases, Skips,
    ::testing::Values(SkipCase{5, 7, 0, 0, kThree, kThree, true},         // BGE equal
                      SkipCase{5, 8, 0, 0, kThree, kThree, false},        // BLT equal
                      SkipCase{5, 8, 0, 0, kThree, kMinusThree, true},    // BLT -3 < 3
                      SkipCase{5, 7, 0, 0, kThree, kMinusThree, false},
                      SkipCase{5, 9, 0, 0, kHalf, kHalfMinusZero, true},  // BEQ ignores E signs on 00
                      SkipCase{12, 4, 0, 0, kHalf, kHalfMinusZero, false},  // BSA does not
                      SkipCase{12, 4, 0, 0, kHalf, kHalf, true},
                      SkipCase{5, 9, 0, 0, kThree, "0 300000000000 1 01", false},
                      SkipCase{4, 12, 4, 10, kThree, kThree, true},        // BPL Y
                      SkipCase{4, 12, 4, 10, kThree, kMinusThree, false},
                      SkipCase{4, 12, 5, 10, kThree, kMinusThree, true},   // BMI Y
                      SkipCase{4, 12, 5, 10, kThree, "2 300000000000 0 01", false},
                      SkipCase{4, 12, 4, 11, kThree, kZero, true},         // BEQZ Y
                      SkipCase{4, 12, 5, 11, kThree, kZero, false},        // BNEZ Y
                      SkipCase{4, 12, 6, 10, kMinusThree, kThree, false},  // BPL X
                      SkipCase{4, 12, 7, 10, kMinusThree, kThree, true},   // BMI X
                      SkipCase{4, 12, 6, 11, kZero, kThree, true},         // BEQZ X
                      SkipCase{4, 12, 7, 11, kThree, kZero, true}), CaseName());       // BNEZ X

TEST(Control, BperSkipsOnceAndDarkensLamp) {
  TestMachine t;
  t.m.programMode = 1;
  t.m.PC = 10;
  t.m.overflowLamp = kLampLit;
  exec(t.m, 5, 10);
  // 10 + 1 for the code + 2 for the skip. The lamp is now dark, so the second BPER only moves to
  // 14.
  EXPECT_EQ(t.m.PC, 13);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
  exec(t.m, 5, 10);
  EXPECT_EQ(t.m.PC, 14);
  t.m.programMode = 0;
  t.m.overflowLamp = kLampLit;
  exec(t.m, 5, 10);
  // Outside a program BPER still darkens the lamp but leaves the counter where it is.
  EXPECT_EQ(t.m.PC, 14);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
  exec(t.m, 4, 12, 14, 9);  // SETPER
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(Control, EndStopGo) {
  TestMachine t;
  setBP(t.m, 300);
  t.m.programMode = 1;
  t.m.PC = 350;
  t.m.waitLamp = kLampLit;
  exec(t.m, 5, 12);  // END
  // END resets the counter to BP, while STOP inside a program leaves it just after itself so that
  // GO can resume there.
  EXPECT_EQ(t.m.PC, 300);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.waitLamp, kLampDark);
  exec(t.m, 5, 15);  // STOP while stopped: PC stays
  EXPECT_EQ(t.m.PC, 300);
  t.m.programMode = 1;
  t.m.ins.deviceCode = 5;
  exec(t.m, 5, 15);
  EXPECT_EQ(t.m.PC, 301);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.ins.deviceCode, 0);
  exec(t.m, 5, 14);  // GO keyed in
  // A keyed-in GO must not move the counter, or it would skip the first instruction; inside a
  // program it is simply passed over.
  EXPECT_EQ(t.m.PC, 301);
  EXPECT_EQ(t.m.machineRunning, 1);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.display.indicatorLine1[1], 23);
  exec(t.m, 5, 14);  // GO inside a program
  EXPECT_EQ(t.m.PC, 302);
}

TEST(Control, PauseStartsTimedWait) {
  TestMachine t;
  t.m.PC = 40;
  exec(t.m, 4, 12, 6, 15);
  EXPECT_EQ(t.m.PC, 40);
  EXPECT_EQ(t.m.quiet.pauseActive, 1);
  EXPECT_EQ(t.m.transferLimit, 1500u);
  uint32_t start = t.m.transferStart;
  t.host.now += 100;
  // The second pass, 100 ms later, must keep the original start time, otherwise the pause would
  // begin anew on each pass and never end.
  exec(t.m, 4, 12, 6, 15);
  EXPECT_EQ(t.m.transferStart, start);
}

TEST(Control, MovXNSetsNBit) {
  TestMachine t;
  storeX(t.m, 3.0);
  exec(t.m, 4, 12, 7, 14);
  EXPECT_EQ(t.m.nBit, 1);
  // The bit is also stored in the interrupt state cell, where it has the value 2 in the high
  // tetrad.
  EXPECT_EQ(t.m.memB[kCellIntState], 2);
  storeX(t.m, 4.0);
  exec(t.m, 4, 12, 7, 14);
  EXPECT_EQ(t.m.nBit, 0);
  EXPECT_EQ(t.m.memB[kCellIntState], 0);
}

// With waiting disabled WAIT does not hold the program: it steps on and drops the interrupt level
// and any pending request.
TEST(Control, WaitWithoutEnableClearsInterruptState) {
  TestMachine t;
  t.m.PC = 20;
  t.m.intLevel = 2;
  t.m.keyIntRequest = 1;
  t.m.memB[kCellIntRequest] = 8;
  t.m.memA[kCellIntRequest] = 6;
  exec(t.m, 12, 8);
  EXPECT_EQ(t.m.PC, 21);
  EXPECT_EQ(t.m.intLevel, 0);
  EXPECT_EQ(t.m.keyIntRequest, 0);
  EXPECT_EQ(t.m.memB[kCellIntRequest], 0);
  EXPECT_EQ(t.m.memA[kCellIntRequest], 0);
}

TEST(Control, WaitEnabledStaysAndRtiStepsOver) {
  TestMachine t;
  t.m.PC = 20;
  t.m.ins.waitEnabled = 1;
  t.m.memA[kCellIntRequest] = 4;
  exec(t.m, 12, 8);
  EXPECT_EQ(t.m.PC, 20);
  EXPECT_EQ(t.m.ins.waitPending, 1);
  // WAIT marks itself by adding 8 to the request tetrad: 4 + 8 = 12. The other bits must survive,
  // as the check after RTI shows.
  EXPECT_EQ(t.m.memA[kCellIntRequest], 12);
  // A level 2 interrupt saved the registers with the PC word at the WAIT.
  writeAddressWord(t.m, 32608 + 30, 20, 1);
  t.m.memB[32608 + 28] = 0;
  t.m.memA[32608 + 28] = 0;
  t.m.memB[32608 + 29] = 0;  // the wait cell as it was saved, wait bit set
  t.m.memA[32608 + 29] = 12;
  writeAddressWord(t.m, 32680, 0, 0);
  writeAddressWord(t.m, 32682, 1024, 0);
  t.m.intLevel = 2;
  t.m.programMode = 1;
  exec(t.m, 12, 11);  // RTI
  // The saved word points at the WAIT itself. Because the saved wait bit is set, RTI goes to 20 +
  // 1; returning to 20 would start the wait again.
  EXPECT_EQ(t.m.PC, 21);
  EXPECT_EQ(t.m.ins.waitPending, 0);
  EXPECT_EQ(t.m.intLevel, 0);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.memA[kCellIntRequest], 4);
}

// Without an interrupt RTI acts as a one-byte step that lights the lamp in a program. Keyed in, it
// does not move the counter, whereas RTII does.
TEST(Control, RtiOutsideInterrupt) {
  TestMachine t;
  t.m.PC = 10;
  t.m.programMode = 1;
  exec(t.m, 12, 11);
  EXPECT_EQ(t.m.PC, 11);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  t.m.programMode = 0;
  exec(t.m, 12, 11);
  EXPECT_EQ(t.m.PC, 11);
  exec(t.m, 12, 10);  // RTII
  EXPECT_EQ(t.m.PC, 12);
}

TEST(Control, RtiAfterOpInterrupt) {
  TestMachine t;
  t.m.opInterrupt = 1;
  t.m.nBit = 1;
  t.m.intLevel = 0;
  // Saved PC word 0x8123 -> address 0x123 with the run flag.
  t.m.memB[32544] = 8;
  t.m.memA[32544] = 1;
  // The low byte of the saved word lies 16 cells after the high byte, not next to it: 8, 1 and 2,
  // 3 together give 0x8123.
  t.m.memB[32560] = 2;
  t.m.memA[32560] = 3;
  exec(t.m, 12, 11);
  EXPECT_EQ(t.m.opInterrupt, 0);
  EXPECT_EQ(t.m.PC, 0x123);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.memB[kCellIntState], 2);
  EXPECT_EQ(readAddressWord(t.m, kCellPCWord), 0x123);
}

TEST(Control, RtiiLevels) {
  TestMachine t;
  t.m.PC = 50;
  t.m.intLevel = 4;
  // The level is read without the 8 bit, so 10 restores level 2.
  t.m.memA[32668] = 8 + 2;  // saved level 2
  exec(t.m, 12, 10);
  EXPECT_EQ(t.m.intLevel, 2);
  EXPECT_EQ(t.m.memA[kCellIntState], 2);
  EXPECT_EQ(t.m.PC, 51);
  t.m.terminal.keyReady = 1;
  exec(t.m, 12, 10);
  // From level 2 RTII returns to level 0 and also discards the key that was ready. Neither call
  // restores the counter; each just steps over its own byte.
  EXPECT_EQ(t.m.intLevel, 0);
  EXPECT_EQ(t.m.terminal.keyReady, 0);
  EXPECT_EQ(t.m.PC, 52);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
}

TEST(Control, RtiLevelFourRestoresRegistersAndBase) {
  TestMachine t;
  t.m.intLevel = 4;
  // The whole save area is filled first and the words with a meaning of their own are written over
  // it afterwards; the order cannot be swapped.
  for (int i = 0; i < 32; ++i) t.m.memB[32640 + i] = t.m.memA[32640 + i] = 3;
  writeAddressWord(t.m, 32640 + 30, 0x456, 0);  // saved PC word, no run flag
  t.m.memB[32640 + 28] = 0;
  t.m.memA[32640 + 28] = 2;  // saved level 2
  // BP and BD are not part of the 32-cell area; for level 4 they are restored from the words at
  // 32684 and 32686.
  writeAddressWord(t.m, 32684, 500, 0);
  writeAddressWord(t.m, 32686, 2048, 0);
  exec(t.m, 12, 11);
  EXPECT_EQ(t.m.PC, 0x456);
  EXPECT_EQ(t.m.intLevel, 2);
  EXPECT_EQ(t.m.memB[32512], 3);
  EXPECT_EQ(readAddressWord(t.m, kCellBP), 500);
  EXPECT_EQ(readAddressWord(t.m, kCellBD), 2048);
}

}  // namespace
