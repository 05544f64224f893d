// The register file and the register instructions: layout, arithmetic,
// moves, tests, bytes, immediates and counters, with R15 as PC.
#include <gtest/gtest.h>

#include "register_test_support.h"

TEST(RegisterFile, LayoutOfRSAndT) {
  RegisterMachine t;
  t.r(9, 0x1234);
  EXPECT_EQ(t.m.memB[32530], 1);
  EXPECT_EQ(t.m.memA[32530], 2);
  EXPECT_EQ(t.m.memB[32531], 3);
  EXPECT_EQ(t.m.memA[32531], 4);
  // S2 and S3 are the high and low bytes of R9.
  EXPECT_EQ(t.s(2), 0x12);
  EXPECT_EQ(t.s(3), 0x34);
  // The PC word is R15 and its bytes are S14, S15.
  writeAddressWord(t.m, kCellPCWord, 0x1ABC, 1);
  EXPECT_EQ(t.r(15), 0x9ABC);
  EXPECT_EQ(t.s(14), 0x9A);
  // T5 is split over the two rows.
  t.m.memB[32549] = 0xA;
  t.m.memA[32549] = 0xB;
  t.m.memB[32565] = 0xC;
  t.m.memA[32565] = 0xD;
  EXPECT_EQ(T(t.m, 5), 0xABCD);
}

TEST(RegisterFile, SignedView) {
  EXPECT_EQ(signedValue(0x8000), 0);
  EXPECT_TRUE(negative(0x8000));
  EXPECT_EQ(signedValue(0x8005), -5);
  EXPECT_EQ(signedValue(0x7FFF), 32767);
  EXPECT_EQ(signedWord(7, true), 0x8007);
}

TEST(RegisterFile, WordAt32767WrapsToCell0) {
  RegisterMachine t;
  t.m.memB[0] = t.m.memA[0] = 0;
  writeWord(t.m, 32767, 0xABCD);
  EXPECT_EQ(t.m.memB[32767], 0xA);
  EXPECT_EQ(t.m.memA[32767], 0xB);
  EXPECT_EQ(t.m.memB[0], 0xC);
  EXPECT_EQ(t.m.memA[0], 0xD);
  EXPECT_EQ(readWord(t.m, 32767), 0xABCD);
}

TEST(RegisterFile, WrappedMirroringIsSplitAtTheEndOfMemory) {
  RegisterMachine t;
  t.m.P0 = t.m.P3 = 5;  // P0 and P3 show one segment
  t.m.EqSeg = 3;
  writeWord(t.m, 32767, 0x1234);
  mirroredWrapped(t.m, 32767, 2);
  EXPECT_TRUE(t.host.boxes.empty());
  EXPECT_EQ(readByte(t.m, 32767 - 24576), 0x12);  // cell 32767 copied into page 0
  EXPECT_EQ(readByte(t.m, 24576), 0x34);          // cell 0 copied into page 3
}

// ADD, SUB and MUL Rb,Ra on ordinary registers.
TEST(RegisterArithmetic, Table) {
  struct Case {
    int A1, b, a, rb, ra, result;
    bool lamp;
  };
  const Case cases[] = {
      {0, 1, 2, 5, 7, 12, false},
      {0, 1, 2, neg(5), 3, neg(2), false},
      {0, 1, 2, neg(0), neg(0), neg(0), false},  // -0 + -0 = -0
      {0, 1, 2, neg(0), 0, 0, false},            // -0 + +0 = +0
      {0, 1, 2, 0, neg(0), 0, false},
      {0, 1, 2, 30000, 5000, 2232, true},  // 35000 - 32768
      {0, 1, 2, neg(30000), neg(5000), neg(2232), true},
      {1, 1, 2, 5, 7, 2, false},  // R2 := R2 - R1
      {1, 1, 2, 7, 5, neg(2), false},
      {1, 1, 2, neg(0), neg(0), 0, false},  // no two-negatives rule for SUB
      {1, 5, 5, 9, 9, 0, false},
      {1, 5, 5, neg(0), neg(0), 0, false},  // SUB R5,R5 clears -0 too
      {1, 1, 2, 30000, neg(5000), neg(2232), true},
      {2, 2, 3, 300, 200, 27232, true},  // 60000 - 32768
      {2, 2, 3, neg(3), 4, neg(12), false},
      {2, 2, 3, neg(3), neg(4), 12, false},
      {2, 2, 3, neg(0), neg(4), 0, false},
      {2, 2, 3, 1000, 1000, 16960, true},  // 1000000 mod 32768
      {2, 4, 4, neg(200), neg(200), 7232, true},  // squared, always positive
      {2, 4, 4, neg(3), neg(3), 9, false},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(c.b, c.rb);
    if (c.a != c.b) t.r(c.a, c.ra);
    EXPECT_EQ(t.exec(100, 11, c.A1, c.b, c.a), 102);
    EXPECT_EQ(t.r(c.a), c.result) << "A1=" << c.A1 << " rb=" << c.rb << " ra=" << c.ra;
    EXPECT_EQ(t.lamp(), c.lamp) << "A1=" << c.A1 << " rb=" << c.rb << " ra=" << c.ra;
    EXPECT_EQ(t.m.programMode, 1);
  }
}

// Arithmetic into R15 is a jump.
TEST(RegisterArithmetic, IntoR15Jumps) {
  struct Case {
    int A1, b, rb, mode, pc, mode_after;
    bool lamp;
  };
  const Case cases[] = {
      // ADD R3,R15 while running: R15 = -(P + 1), so +R3 goes back by R3.
      {0, 3, 10, 1, 100 + 2 - 10 - 2, 1, false},
      // ... and forward in keyboard operation, staying in keyboard operation.
      {0, 3, 10, 0, 100 + 1 + 10 - 1, 0, false},
      // A result of exactly 0 while running counts as negative: on at address 1.
      {0, 3, 101, 1, -1, 1, false},
      // A positive result ends the program mode.
      {0, 3, 300, 1, 300 - 101 - 1, 0, false},
      // SUB R3,R15: -(101) - 5 = -106.
      {1, 3, 5, 1, 105, 1, false},
      // MUL R3,R15 by -1 while running: +101, a positive result.
      {2, 3, neg(1), 1, 100, 0, false},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(c.b, c.rb);
    t.exec(100, 11, c.A1, c.b, 15, c.mode);
    EXPECT_EQ(t.m.PC, c.pc + 2) << "A1=" << c.A1 << " rb=" << c.rb;
    EXPECT_EQ(t.m.programMode, c.mode_after) << "A1=" << c.A1 << " rb=" << c.rb;
    EXPECT_EQ(t.lamp(), c.lamp);
  }
}

TEST(RegisterArithmetic, SubR15R15ContinuesAtAddress1) {
  RegisterMachine t;
  EXPECT_EQ(t.exec(500, 11, 1, 15, 15, 1), 1);
  EXPECT_EQ(t.m.programMode, 1);
}

TEST(RegisterArithmetic, MulR15R15SquaresIntoPC) {
  RegisterMachine t;
  t.exec(9, 11, 2, 15, 15, 0);  // R15 = 10: 100 - 1, then + 2
  EXPECT_EQ(t.m.PC, 101);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_FALSE(t.lamp());
  RegisterMachine u;
  u.exec(199, 11, 2, 15, 15, 0);  // 200 * 200 - 1 = 39999 -> 7231
  EXPECT_EQ(u.m.PC, 7233);
  EXPECT_TRUE(u.lamp());
}

TEST(RegisterMoves, MovAndSwa) {
  RegisterMachine t;
  t.r(6, 0x1234);
  t.exec(10, 11, 4, 6, 7);  // MOV R6,R7
  EXPECT_EQ(t.r(7), 0x1234);
  t.r(6, 0x0042);
  t.exec(10, 11, 5, 6, 7);  // MOV R7,R6 (printed with A2 first)
  EXPECT_EQ(t.r(6), 0x1234);
  t.r(7, 0x8001);
  t.exec(10, 11, 6, 6, 7);  // SWA R6,R7
  EXPECT_EQ(t.r(6), 0x8001);
  EXPECT_EQ(t.r(7), 0x1234);
  // Same register: nothing changes.
  for (int A1 : {4, 5, 6}) {
    EXPECT_EQ(t.exec(10, 11, A1, 6, 6), 12);
    EXPECT_EQ(t.r(6), 0x8001);
  }
}

TEST(RegisterMoves, MovR15ToRegister) {
  RegisterMachine t;
  t.exec(200, 11, 4, 15, 4, 1);
  EXPECT_EQ(t.r(4), 201 + 32768);
  t.exec(200, 11, 4, 15, 4, 0);
  EXPECT_EQ(t.r(4), 200);
}

TEST(RegisterMoves, MovRegisterToR15Jumps) {
  RegisterMachine t;
  t.r(4, neg(16));
  EXPECT_EQ(t.exec(200, 11, 4, 4, 15, 0), 17);
  EXPECT_EQ(t.m.programMode, 1);
  // Magnitude 0: the lamp, PC 32767 (the fetch wraps to 1).
  t.r(4, neg(0));
  EXPECT_EQ(t.exec(200, 11, 4, 4, 15, 0), 32767 + 2);
  EXPECT_TRUE(t.lamp());
  EXPECT_EQ(t.m.programMode, 1);
  fetchInstruction(t.m);
  EXPECT_EQ(t.m.lastPC, 32769);
  EXPECT_EQ(t.m.B1, t.m.memB[1]);
}

TEST(RegisterMoves, SwaWithR15) {
  RegisterMachine t;
  t.r(3, 0x8050);
  t.exec(100, 11, 6, 3, 15, 0);
  EXPECT_EQ(t.r(3), 101);  // the refreshed R15
  EXPECT_EQ(t.m.PC, 0x50 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  t.r(3, 0x8000);
  t.exec(100, 11, 6, 3, 15, 1);
  EXPECT_EQ(t.m.PC, 32767 + 2);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_TRUE(t.lamp());
}

TEST(RegisterTests, BsazAndBsa) {
  struct Case {
    int A1, b, a, rb, ra, next;
  };
  const Case cases[] = {
      {3, 0, 2, 0, 0, 102},        // BSAZ with b = 0: always P + 2
      {3, 1, 2, 0, 0, 102},        // b = 1 likewise
      {3, 3, 2, 0, 0, 104},        // +0: skip distance 4
      {3, 3, 2, 0, neg(0), 102},   // -0 does not count
      {3, 9, 2, 0, 0, 110},
      {3, 9, 15, 0, 0, 102},       // R15: never
      {7, 7, 7, 0, 5, 104},        // BSA R7,R7 always skips
      {7, 1, 2, 5, 5, 104},
      {7, 1, 2, 0, neg(0), 102},   // +0 and -0 differ
      {15, 4, 4, 0, 0, 104},       // BSA S4,S4
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(c.b, c.rb);
    if (c.a != c.b) t.r(c.a, c.ra);
    EXPECT_EQ(t.exec(100, 11, c.A1, c.b, c.a), c.next) << c.A1 << " " << c.b << " " << c.a;
    EXPECT_EQ(t.m.jumpTaken, 1);
  }
}

TEST(RegisterBytes, LogicMovesAndCompare) {
  struct Case {
    int A1, b, a, sb, sa, result_a, result_b, next;
  };
  const Case cases[] = {
      {8, 1, 2, 0xF0, 0x3C, 0x30, 0xF0, 102},   // AND
      {9, 1, 2, 0xF0, 0x3C, 0xCC, 0xF0, 102},   // XOR
      {10, 1, 2, 0xF0, 0x3A, 0xC5, 0xF0, 102},  // COM Sa
      {11, 1, 2, 0xF0, 0x3C, 0xFC, 0xF0, 102},  // OR
      {12, 1, 2, 0x12, 0x34, 0x12, 0x12, 102},  // MOV Sb,Sa
      {13, 1, 2, 0x12, 0x34, 0x34, 0x34, 102},  // MOV Sa,Sb
      {14, 1, 2, 0x12, 0x34, 0x12, 0x34, 102},  // SWA
      {15, 1, 2, 0x12, 0x12, 0x12, 0x12, 104},  // BSA equal
      {15, 1, 2, 0x12, 0x13, 0x13, 0x12, 102},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.s(c.b, c.sb);
    t.s(c.a, c.sa);
    EXPECT_EQ(t.exec(100, 11, c.A1, c.b, c.a), c.next) << c.A1;
    EXPECT_EQ(t.s(c.a), c.result_a) << c.A1;
    EXPECT_EQ(t.s(c.b), c.result_b) << c.A1;
  }
  RegisterMachine t;
  t.s(2, 0x77);
  for (int A1 : {12, 13, 14}) {
    t.exec(100, 11, A1, 2, 2);
    EXPECT_EQ(t.s(2), 0x77);
  }
}

TEST(RegisterBytes, ByteIntoR15Jumps) {
  RegisterMachine t;
  t.s(3, 0x40);
  t.exec(0x1230, 11, 12, 3, 15, 1);  // MOV S3,S15: R15 = 0x9231 -> 0x9240
  EXPECT_EQ(t.m.PC, 0x1240 + 1);
  EXPECT_EQ(t.m.programMode, 1);
}

TEST(RegisterImmediate, MovImmSAndCounters) {
  RegisterMachine t;
  t.exec(100, 13, 5, 0xA, 0xB);
  EXPECT_EQ(t.s(5), 0xAB);
  // MOV #0015,S15 writes the low byte of R15 and jumps.
  t.exec(0x0230, 13, 15, 0, 15, 1);
  EXPECT_EQ(t.m.PC, 0x020F + 1);
  EXPECT_EQ(t.m.programMode, 1);

  struct Case {
    int A1, b, before, after;
  };
  const Case cases[] = {
      {0, 15, 0xFFF5, 0x0004}, {1, 1, 0x0000, 0xFFFF}, {0, 3, 0x7FFE, 0x8001}, {1, 15, 0x8005, 0x7FF6},
  };
  for (const auto& c : cases) {
    RegisterMachine u;
    u.r(1, c.before);
    EXPECT_EQ(u.exec(100, 10, c.A1, c.b, 1), 102);
    EXPECT_EQ(u.r(1), c.after);
    EXPECT_FALSE(u.lamp());
  }
}

TEST(RegisterImmediate, CounterOnR15Jumps) {
  RegisterMachine t;
  t.exec(100, 10, 0, 10, 15, 1);  // R15 = 0x8065 + 10
  EXPECT_EQ(t.m.PC, 111 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  t.exec(100, 10, 0, 0, 15, 0);
  EXPECT_EQ(t.m.PC, 102);
  EXPECT_EQ(t.m.programMode, 0);
}

TEST(RegisterT, MovRTAndBack) {
  RegisterMachine t;
  t.r(3, 0x9ABC);
  t.exec(100, 14, 12, 3, 7);  // MOV R3,T7
  EXPECT_EQ(readByte(t.m, 32544 + 7), 0x9A);
  EXPECT_EQ(readByte(t.m, 32560 + 7), 0xBC);
  t.exec(100, 14, 13, 7, 5);  // MOV T7,R5
  EXPECT_EQ(t.r(5), 0x9ABC);
  t.exec(100, 14, 12, 15, 2, 1);  // MOV R15,T2 stores the refreshed R15
  EXPECT_EQ(T(t.m, 2), 0x8000 + 101);
  t.exec(100, 14, 13, 7, 15, 0);  // MOV T7,R15 jumps
  EXPECT_EQ(t.m.PC, 0x1ABC + 1);
  EXPECT_EQ(t.m.programMode, 1);
}

TEST(RegisterFile, EveryStoreIsMirrored) {
  RegisterMachine t;
  t.m.P2 = t.m.P3 = 15;
  t.m.EqSeg = 1;  // P2 = P3
  t.r(1, 5);
  t.r(2, 6);
  t.exec(100, 11, 0, 1, 2);
  EXPECT_EQ(readWord(t.m, rCell(2) - 8192), 11);
  t.exec(100, 13, 4, 1, 2);
  EXPECT_EQ(readByte(t.m, sCell(4) - 8192), 0x12);
}
