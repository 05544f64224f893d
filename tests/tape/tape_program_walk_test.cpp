// The walk over a program in memory: VERX checksums, the end cell, and the
// panel's checksum key.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core/indicator.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instructions/dispatch.h"
#include "instructions/handlers.h"
#include "panel/work_mode.h"
#include "tape/program_walk.h"
#include "tape/tape_io.h"
#include "tape_instruction_support.h"
#include "tape_test_support.h"

// The program walk starts at BP plus an offset, adds up the B and A tetrads of each cell and stops
// at the END, whose own tetrads are not added: 605 gives 6 + 5 = 11. It leaves the END's address
// in programEnd, and VERX puts the sum in X while the checksum key shows it on the indicator. A
// missing END or a value outside the tetrad range lights the overflow lamp.
TEST(TapeVerx, ChecksumOfASmallProgram) {
  TapeMachine t;
  t.setBP(500);
  t.setCell(500, 605);
  t.setCell(501, 512);
  storeX(t.m, 0);
  exec(t, 10, 12, 1, 0);
  EXPECT_EQ(t.m.dbl_X, 11.0);
  EXPECT_EQ(t.m.programEnd, 501);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
  EXPECT_EQ(t.m.PC, 11);
}

TEST(TapeVerx, TwoByteInstructionsCountBothBytes) {
  TapeMachine t;
  t.setBP(500);
  t.setCell(500, 412);  // 4 12 | 5 12: the second byte is no END
  t.setCell(501, 512);
  t.setCell(502, 301);
  t.setCell(503, 512);
  storeX(t.m, 0);
  EXPECT_EQ(programChecksum(t.m, 0), 4 + 12 + 5 + 12 + 3 + 1);
  EXPECT_EQ(t.m.programEnd, 503);
}

TEST(TapeVerx, NoEndLightsTheLamp) {
  TapeMachine t;
  for (int a = 0; a < 32512; ++a) t.setCell(a, 0);
  // Zero cells add nothing, so the sum shows that the walk reached the last cell, 32511, before
  // giving up.
  t.setCell(32511, 1);
  storeX(t.m, 0);
  exec(t, 10, 12, 1, 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_NEAR(t.m.dbl_X, 12.0 + 1.0 + 1.0, 1e-9);  // the VERX itself and cell 32511
}

// A tetrad of 16 discards the sum so far and X gets six nines with a minus sign, stored as digits
// 1 to 6 of the register.
TEST(TapeVerx, BadTetradGivesMinus999999) {
  TapeMachine t;
  t.setBP(500);
  t.setCell(500, 605);
  t.m.memB[501] = 16;
  storeX(t.m, 0);
  exec(t, 10, 12, 1, 0);
  EXPECT_NEAR(t.m.dbl_X, -999999.0, 1e-6);
  EXPECT_EQ(t.m.memA[kCellXY + 1], 9);
  EXPECT_EQ(t.m.memA[kCellXY + 6], 9);
  EXPECT_EQ(t.m.memA[kCellXY + 7], 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

// Cell 32511 is too late for an END: programEnd becomes 32767 and the lamp lights. The 5 set
// beforehand shows that the old value is replaced.
TEST(TapeProgramWalk, EndInCell32511CountsAsMissing) {
  TapeMachine t;
  for (int a = 32500; a < 32511; ++a) t.setCell(a, 0);
  t.setCell(32511, 512);
  t.setBP(32500);
  t.m.programEnd = 5;
  findProgramEnd(t.m, 0);
  EXPECT_EQ(t.m.programEnd, 32767);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}


// The sum is 6 + 5 + 7 + 9 = 27. A digit with the point is its value plus 10, and zeros fill the
// rest of the twelve places. The key also moves the program counter to the END's cell, both in PC
// and in its word in memory.
TEST(TapeChecksumKey, ShowsTheSumWithAPoint) {
  TapeMachine t;
  t.setCell(0, 605);
  t.setCell(1, 709);
  t.setCell(2, 512);
  checksumKey(t.m);
  const int* l2 = t.m.display.indicatorLine2;
  EXPECT_EQ(l2[0], kGlyphBlank);
  EXPECT_EQ(l2[1], 2);
  EXPECT_EQ(l2[2], 7 + 10);  // 27 with the point after its last digit
  EXPECT_EQ(l2[3], 0);
  EXPECT_EQ(l2[12], 0);
  EXPECT_EQ(l2[13], kGlyphBlank);
  EXPECT_EQ(t.m.PC, 2);
  EXPECT_EQ(readAddressWord(t.m, kCellPCWord), 2);
}

TEST(TapeChecksumKey, BadTetradShowsDashes) {
  TapeMachine t;
  t.m.memA[0] = 20;
  t.m.PC = 7;
  checksumKey(t.m);
  const int* l2 = t.m.display.indicatorLine2;
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(l2[i], 22);
  EXPECT_EQ(l2[0], kGlyphBlank);
  EXPECT_EQ(t.m.PC, 7);
}

// Each 101 counts 2, yet without an END the partial sum is not shown.
TEST(TapeChecksumKey, NoEndShowsZeros) {
  TapeMachine t;
  for (int a = 0; a < 32512; ++a) t.setCell(a, 101);
  checksumKey(t.m);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(t.m.display.indicatorLine2[i], 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}
