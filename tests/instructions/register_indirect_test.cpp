// Register-indirect instructions: effective addresses, word arithmetic,
// moves, tests and byte operations, and R15 as the target.
#include <gtest/gtest.h>

#include "register_test_support.h"

TEST(RegisterIndirect, EffectiveAddressAddsBDAndIgnoresTheSign) {
  struct Case {
    int bd, r2, cell;
  };
  const Case cases[] = {
      {0x1000, 0x0010, 4112},
      {0x1000, neg(16), 4112},
      {0x7FF0, 0x0020, 16},  // wraps without a signal
      {0x8000 | 0x0100, 0x0001, 0x0101},  // the flag bit of BD is ignored
      {0, 0x7FFF, 32767},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    writeWord(t.m, kCellBD, c.bd);
    t.r(2, c.r2);
    t.r(5, 0x4321);
    EXPECT_EQ(t.exec(100, 9, 4, 5, 2), 102);  // MOV R5,@R2
    EXPECT_EQ(readWord(t.m, c.cell), 0x4321) << c.bd << " " << c.r2;
    EXPECT_FALSE(t.lamp());
  }
}

TEST(RegisterIndirect, WordAt32767HasItsSecondCellAt0) {
  RegisterMachine t;
  t.m.P0 = t.m.P3 = 4;
  t.m.EqSeg = 3;
  t.r(2, 32767);
  t.r(5, 0xABCD);
  t.exec(100, 9, 4, 5, 2);
  EXPECT_EQ(readByte(t.m, 32767), 0xAB);
  EXPECT_EQ(readByte(t.m, 0), 0xCD);
  EXPECT_TRUE(t.host.boxes.empty());  // the mirroring does not run past the end
  EXPECT_EQ(readByte(t.m, 24576), 0xCD);
  t.exec(100, 9, 5, 6, 2);  // MOV @R2,R6 reads the same two cells
  EXPECT_EQ(t.r(6), 0xABCD);
}

TEST(RegisterIndirect, WordArithmetic) {
  struct Case {
    int A1, r1, word, result;
    bool lamp;
  };
  const Case cases[] = {
      {0, 5, 7, 12, false},
      {0, neg(0), neg(0), 0, false},  // -0 + -0 gives +0 here
      {0, 30000, 5000, 2232, true},
      {1, 5, 7, 2, false},  // word - R1
      {1, 9, 7, neg(2), false},
      {2, 200, 100, 20000, false},
      {2, neg(3), 4, neg(12), false},
      {2, 400, 100, 100, true},  // 40000: refused, memory unchanged
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(1, c.r1);
    t.r(2, 3000);
    writeWord(t.m, 3000, c.word);
    t.exec(100, 9, c.A1, 1, 2);
    EXPECT_EQ(readWord(t.m, 3000), c.result) << c.A1 << " " << c.r1 << " " << c.word;
    EXPECT_EQ(t.lamp(), c.lamp);
  }
}

TEST(RegisterIndirect, StoreIntoR15Jumps) {
  RegisterMachine t;
  t.r(4, 32542);
  t.r(3, neg(0x0200));
  t.exec(100, 9, 4, 3, 4, 0);  // MOV R3,@R4 with e = 32542
  EXPECT_EQ(t.m.PC, 0x0200 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  // A word at 32541 covers the high byte of R15.
  t.r(4, 32541);
  t.r(3, 0x0012);
  t.exec(0x1234, 9, 4, 3, 4, 1);  // R15 = 0x9235 -> high byte 0x12
  EXPECT_EQ(t.m.PC, 0x1235 + 1);
  EXPECT_EQ(t.m.programMode, 0);
  // A byte into 32543 (the low byte of R15).
  t.r(4, 32543);
  t.s(2, 0x40);
  t.exec(0x1230, 9, 12, 2, 4, 1);  // MOV S2,@R4
  EXPECT_EQ(t.m.PC, 0x1240 + 1);
}

TEST(RegisterIndirect, MovAndSwa) {
  RegisterMachine t;
  t.r(2, 500);
  writeWord(t.m, 500, 0x8123);
  t.exec(100, 9, 5, 7, 2);  // MOV @R2,R7
  EXPECT_EQ(t.r(7), 0x8123);
  t.r(7, 0x0042);
  t.exec(100, 9, 6, 7, 2);  // SWA R7,@R2
  EXPECT_EQ(t.r(7), 0x8123);
  EXPECT_EQ(readWord(t.m, 500), 0x0042);
  // MOV @R2,R15 jumps.
  writeWord(t.m, 500, 0x0300);
  t.exec(100, 9, 5, 15, 2, 1);
  EXPECT_EQ(t.m.PC, 0x0300 + 1);
  EXPECT_EQ(t.m.programMode, 0);
}

TEST(RegisterIndirect, Tests) {
  struct Case {
    int A1, b, value, reg, next;
  };
  const Case cases[] = {
      {3, 3, 0, 0, 104},          // BSAZ @R2, +0
      {3, 3, neg(0), 0, 102},     // -0 is not +0
      {3, 0, 0, 0, 102},          // skip distance 2
      {3, 7, 0, 0, 108},
      {7, 1, 0x1234, 0x1234, 104},  // BSA R1,@R2
      {7, 1, 0, neg(0), 102},
      {15, 1, 0x1234, 0x12, 104},   // BSA S1,@R2 compares the byte at e
      {15, 1, 0x1234, 0x34, 102},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(2, 700);
    writeWord(t.m, 700, c.value);
    if (c.A1 == 15)
      t.s(1, c.reg);
    else if (c.A1 == 7)
      t.r(1, c.reg);
    EXPECT_EQ(t.exec(100, 9, c.A1, c.b, 2), c.next) << c.A1 << " " << c.value;
    EXPECT_EQ(t.m.jumpTaken, 1);
  }
}

TEST(RegisterIndirect, BsazAtR15TestsTheNextWord) {
  RegisterMachine t;
  // BSAZ @R15 with B2 = 0 tests cells P + 1 (its own second byte) and P + 2.
  t.m.memB[102] = t.m.memA[102] = 0;
  EXPECT_EQ(t.exec(100, 9, 3, 0, 15), 102);  // second byte 0x0F: not zero
  // With B2 = 3 the word at 101 is 0x3F..: still no skip.
  EXPECT_EQ(t.exec(100, 9, 3, 3, 15), 102);
  // With BD = 10 the word at P + 1 + 10 is tested.
  writeWord(t.m, kCellBD, 10);
  writeWord(t.m, 111, 0);
  EXPECT_EQ(t.exec(100, 9, 3, 3, 15), 104);
}

TEST(RegisterIndirect, ByteOperations) {
  struct Case {
    int A1, s1, byte, byte_after, s1_after;
  };
  const Case cases[] = {
      {8, 0xF0, 0x3C, 0x30, 0xF0},   // AND
      {9, 0xF0, 0x3C, 0xCC, 0xF0},   // XOR
      {10, 0x00, 0x3A, 0xC5, 0x00},  // COM
      {11, 0xF0, 0x3C, 0xFC, 0xF0},  // OR
      {12, 0x77, 0x3C, 0x77, 0x77},  // MOV S1,@R2
      {13, 0x77, 0x3C, 0x3C, 0x3C},  // MOV @R2,S1
      {14, 0x77, 0x3C, 0x77, 0x3C},  // SWA
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(2, 900);
    t.s(1, c.s1);
    writeByte(t.m, 900, c.byte);
    EXPECT_EQ(t.exec(100, 9, c.A1, 1, 2), 102);
    EXPECT_EQ(readByte(t.m, 900), c.byte_after) << c.A1;
    EXPECT_EQ(t.s(1), c.s1_after) << c.A1;
  }
}
