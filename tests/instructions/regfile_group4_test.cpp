// The register-file instructions of group 4: packed moves, SWA, JMP/JSR
// through BP, CMD, MOVRX/MOVDRX, MOVXR, base registers and signs.
#include <gtest/gtest.h>

#include <vector>

#include "core/number.h"
#include "register_test_support.h"

namespace {

std::vector<int> xTetrads(const Machine& m) {
  return std::vector<int>(&m.memA[kCellXY], &m.memA[kCellXY] + 16);
}
double xValue(Machine& m) {
  readX(m);
  return m.dbl_X;
}

}  // namespace

TEST(RegfileGroup4, PackedMovesRoundTrip) {
  RegisterMachine t;
  storeX(t.m, -1234.5678);
  storeY(t.m, 6.02e23);
  const auto x = xTetrads(t.m);
  t.r(3, 1000);
  t.exec(100, 4, 12, 2, 3);  // MOV X,(R3)
  // t1..t12 two per cell, then t0 t13, then t14 t15.
  EXPECT_EQ(readByte(t.m, 1000), 16 * x[1] + x[2]);
  EXPECT_EQ(readByte(t.m, 1006), 16 * x[0] + x[13]);
  EXPECT_EQ(readByte(t.m, 1007), 16 * x[14] + x[15]);
  t.r(4, neg(2000));  // the sign of the register is ignored
  t.exec(100, 4, 12, 0, 4);  // MOV Y,(R4)
  storeX(t.m, 0);
  storeY(t.m, 0);
  t.exec(100, 4, 12, 3, 3);  // MOV (R3),X
  EXPECT_EQ(xTetrads(t.m), x);
  t.exec(100, 4, 12, 1, 4);  // MOV (R4),Y
  readY(t.m);
  EXPECT_DOUBLE_EQ(t.m.dbl_Y, 6.02e23);
}

TEST(RegfileGroup4, PackedMoveAbove32760Wraps) {
  RegisterMachine t;
  t.m.P0 = t.m.P3 = 7;
  t.m.EqSeg = 3;
  storeX(t.m, 42);  // t1 = 4, t2 = 2, t15 = 2, all else 0
  for (int c = 0; c < 4; ++c) writeByte(t.m, c, 0xEE);
  t.r(3, 32764);
  t.exec(100, 4, 12, 2, 3);  // MOV X,(R3): cells 32764..32767, then 0..3
  EXPECT_TRUE(t.host.boxes.empty());
  EXPECT_FALSE(t.lamp());
  EXPECT_EQ(readByte(t.m, 32764), 0x42);
  // The top cells are X's own: writing them changed t12..t15 before they
  // were packed into cells 1 and 3.
  EXPECT_EQ(readByte(t.m, 0), 0x00);
  EXPECT_EQ(readByte(t.m, 1), 0x02);
  EXPECT_EQ(readByte(t.m, 3), 0x00);
  EXPECT_EQ(readByte(t.m, 24576 + 1), 0x02);  // mirrored in both pieces
  EXPECT_EQ(readByte(t.m, 32764 - 24576), 0x42);
}

TEST(RegfileGroup4, SwaRAndSwaS) {
  RegisterMachine t;
  t.r(2, 0x1234);
  t.exec(100, 4, 12, 8, 2);
  EXPECT_EQ(t.r(2), 0x3412);
  t.s(5, 0xA7);
  t.exec(100, 4, 12, 9, 5);
  EXPECT_EQ(t.s(5), 0x7A);
  // SWA R15 jumps to the swapped address: R15 = 0x0201 -> 0x0102.
  t.exec(0x0200, 4, 12, 8, 15, 0);
  EXPECT_EQ(t.m.PC, 0x0102 + 1);
}

TEST(RegfileGroup4, JmpAndJsrThroughBP) {
  RegisterMachine t;
  writeAddressWord(t.m, kCellBP, 100, 0);
  t.r(5, neg(20));
  EXPECT_EQ(t.exec(300, 4, 13, 0, 5, 1), 120);  // JMP @R5: the sign is ignored
  EXPECT_EQ(t.m.jumpTaken, 0);
  EXPECT_EQ(t.exec(300, 4, 13, 0, 15, 1), 401);  // JMP @R15: BP + P + 1
  writeAddressWord(t.m, kCellBP, 32760, 0);
  t.r(5, 20);
  EXPECT_EQ(t.exec(300, 4, 13, 0, 5, 1), 12);
  EXPECT_TRUE(t.lamp());
}

TEST(RegfileGroup4, JsrPushesTheReturnWord) {
  RegisterMachine t;
  writeAddressWord(t.m, kCellBP, 100, 0);
  writeAddressWord(t.m, kCellSP, 32000, 0);
  t.r(5, 20);
  EXPECT_EQ(t.exec(300, 4, 13, 1, 5, 0), 120);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(readAddressWord(t.m, kCellSP), 31998);
  EXPECT_EQ(readWord(t.m, 31998), 301);  // called in keyboard operation
}

TEST(RegfileGroup4, CmdExecutesTheRegister) {
  RegisterMachine t;
  storeX(t.m, 2);
  storeY(t.m, 5);
  t.r(0, 0x6000);  // ADD X,Y and a byte
  EXPECT_EQ(t.exec(300, 4, 13, 2, 0), 302);
  readY(t.m);
  EXPECT_DOUBLE_EQ(t.m.dbl_Y, 7.0);
  // A two-byte instruction: ADD #5,R2.
  t.r(0, 0xA052);
  t.r(2, 10);
  EXPECT_EQ(t.exec(300, 4, 13, 2, 0), 302);
  EXPECT_EQ(t.r(2), 15);
  // A jump: BR forward by 16 from P.
  t.r(0, 0xE310);
  EXPECT_EQ(t.exec(300, 4, 13, 2, 0), 317);
}

TEST(RegfileGroup4, CmdNamingItselfIsBounded) {
  RegisterMachine t;
  t.r(0, 0x4D20);  // CMD R0 inside R0
  EXPECT_EQ(t.exec(300, 4, 13, 2, 0), 302);
  EXPECT_TRUE(t.lamp());
  // Two registers naming each other stop at the nesting bound.
  RegisterMachine u;
  u.r(1, 0x4D22);  // CMD R2
  u.r(2, 0x4D21);  // CMD R1
  EXPECT_EQ(u.exec(300, 4, 13, 2, 1), 302);
  EXPECT_TRUE(u.lamp());
  EXPECT_EQ(u.m.ins.cmdDepth, 0);
}

TEST(RegfileGroup4, MovRXReadsTetradsAsDigits) {
  struct Case {
    int word;
    double x;
    int bad;
  };
  const Case cases[] = {{0x0123, 123, 0}, {0x8045, -45, 0}, {0x0000, 0, 0}, {0x8000, 0, 0},
                        {0x1020, 1020, 0}, {0x7FFF, 0, 1}};
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(2, c.word);
    t.m.entryActive = 1;
    t.exec(100, 4, 13, 3, 2);
    EXPECT_EQ(t.m.xBadDigit, c.bad) << c.word;
    EXPECT_EQ(t.m.entryActive, 0);
    if (!c.bad) {
      EXPECT_DOUBLE_EQ(xValue(t.m), c.x) << c.word;
      EXPECT_DOUBLE_EQ(t.m.dbl_X, c.x) << c.word;
    }
  }
  RegisterMachine t;
  t.r(2, 0x8000);
  t.exec(100, 4, 13, 3, 2);
  EXPECT_EQ(t.m.memA[kCellXY], 0);  // zero loses the sign as well
}

TEST(RegfileGroup4, MovdRXReadsTheSignedValue) {
  struct Case {
    int word;
    double x;
  };
  const Case cases[] = {{neg(100), -100}, {1, 1}, {32767, 32767}, {0, 0}, {9, 9}, {10000, 10000}};
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(2, c.word);
    t.exec(100, 4, 13, 4, 2);
    EXPECT_DOUBLE_EQ(xValue(t.m), c.x) << c.word;
    EXPECT_DOUBLE_EQ(t.m.dbl_X, c.x) << c.word;
  }
  RegisterMachine t;
  t.r(2, neg(0));
  t.exec(100, 4, 13, 4, 2);
  EXPECT_EQ(xTetrads(t.m), std::vector<int>({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // MOVD R15,X: P + 1 while running.
  t.exec(100, 4, 13, 4, 15, 1);
  EXPECT_DOUBLE_EQ(xValue(t.m), -101);
}

TEST(RegfileGroup4, MovXRAndMovhXR) {
  struct Case {
    int B2;
    double x;
    int before, after;
    bool lamp;
  };
  const Case cases[] = {
      {11, 1234, 0x5555, 0x1234, false},
      {11, 99999, 0x5555, 0x5555, true},
      {11, -7, 0x5555, 0x8007, false},
      {11, 0.5, 0x5555, 0x0000, false},
      {11, -0.5, 0x5555, 0x8000, false},
      {11, 9876, 0x5555, 0x9876 - 0x8000 + 0x0000, true},  // t1 of 8 or more
      {11, -9876, 0x5555, 0x9876, true},
      {12, 1234.9, 0x5555, 0x04D2, false},
      {12, -7, 0x5555, 0x8007, false},
      {12, 40000, 0x5555, 0x5555, true},
      {12, 32767, 0x5555, 0x7FFF, false},
      {12, 123456, 0x5555, 0x5555, true},
      {12, -0.25, 0x5555, 0x0000, false},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    storeX(t.m, c.x);
    t.r(4, c.before);
    t.exec(100, 4, 13, c.B2, 4);
    EXPECT_EQ(t.r(4), c.after) << c.B2 << " " << c.x;
    EXPECT_EQ(t.lamp(), c.lamp) << c.B2 << " " << c.x;
  }
}

TEST(RegfileGroup4, MovXRIntoR15Jumps) {
  RegisterMachine t;
  storeX(t.m, -300);
  t.exec(100, 4, 13, 11, 15, 0);  // MOV X,R15: tetrads 8 3 0 0
  EXPECT_EQ(t.m.PC, 0x0300 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  storeX(t.m, 300);
  t.exec(100, 4, 13, 12, 15, 1);  // MOVH X,R15
  EXPECT_EQ(t.m.PC, 300 + 1);
  EXPECT_EQ(t.m.programMode, 0);
}

TEST(RegfileGroup4, BaseRegisters) {
  RegisterMachine t;
  t.r(3, 0x8123);
  t.exec(100, 4, 13, 5, 3);  // MOV R3,BD
  EXPECT_EQ(readWord(t.m, kCellBD), 0x8123);
  t.exec(100, 4, 13, 6, 3);  // MOV R3,BP
  EXPECT_EQ(readWord(t.m, kCellBP), 0x8123);
  writeWord(t.m, kCellBD, 0x0456);
  t.exec(100, 4, 13, 13, 7);  // MOV BD,R7
  EXPECT_EQ(t.r(7), 0x0456);
  t.exec(100, 4, 13, 14, 8);  // MOV BP,R8
  EXPECT_EQ(t.r(8), 0x8123);
  t.exec(100, 4, 13, 14, 15, 0);  // MOV BP,R15 jumps
  EXPECT_EQ(t.m.PC, 0x0123 + 1);
  EXPECT_EQ(t.m.programMode, 1);
}

TEST(RegfileGroup4, MovSMAndBack) {
  struct Case {
    int s, m_high, m_low, wait_enabled, key, printer, back;
  };
  const Case cases[] = {
      {0x00, 0, 0, 0, 0, 0, 0x00},
      {0x08, 8, 4, 1, 1, 0, 0x08},
      {0x01, 1, 4, 1, 0, 0, 0x01},
      {0x10, 0, 6, 1, 0, 1, 0x10},
      {0x20, 0, 5, 1, 0, 0, 0x20},
      {0x33, 3, 7, 1, 0, 1, 0x33},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.s(6, c.s);
    t.exec(100, 4, 13, 7, 6);
    EXPECT_EQ(t.m.memB[kCellIntRequest], c.m_high) << c.s;
    EXPECT_EQ(t.m.memA[kCellIntRequest], c.m_low) << c.s;
    EXPECT_EQ(t.m.ins.waitEnabled, c.wait_enabled) << c.s;
    EXPECT_EQ(t.m.keyIntRequest, c.key) << c.s;
    EXPECT_EQ(t.m.printerIntRequest, c.printer) << c.s;
    t.exec(100, 4, 13, 15, 7);  // MOV M,S7
    EXPECT_EQ(t.s(7), c.back) << c.s;
  }
}

TEST(RegfileGroup4, SignOperations) {
  RegisterMachine t;
  t.r(3, neg(5));
  t.exec(100, 4, 13, 8, 3);  // ABS R3
  EXPECT_EQ(t.r(3), 5);
  t.exec(100, 4, 13, 9, 3);  // NEG R3
  EXPECT_EQ(t.r(3), neg(5));
  EXPECT_EQ(t.exec(100, 4, 13, 10, 3), 102);  // CLR R3
  EXPECT_EQ(t.r(3), 0);
  t.exec(100, 4, 13, 8, 15, 1);  // ABS R15 ends the run
  EXPECT_EQ(t.m.programMode, 0);
  t.exec(100, 4, 13, 9, 15, 0);  // NEG R15 starts it
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.exec(100, 4, 13, 10, 15, 1), 1);  // CLR R15
  EXPECT_EQ(t.m.programMode, 0);
}
