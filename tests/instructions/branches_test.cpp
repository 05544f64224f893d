// The branch instructions: BR, SOBZ, ABGE, BGE, BEV, BBIC/BBIS, BMER, BKEY,
// BHIS and BNS.
#include <gtest/gtest.h>

#include "register_test_support.h"

TEST(Branches, BrBackAndForward) {
  struct Case {
    int P, A1, b, a, next;
  };
  const Case cases[] = {
      {100, 3, 0, 0, 101},     // forward d = 0
      {100, 2, 0, 0, 101},     // back d = 0
      {100, 3, 1, 0, 117},     // forward 16
      {100, 2, 1, 0, 85},      // back 16: R15 - 16
      {5, 2, 1, 0, 32758},     // back below 0 wraps
      {32760, 3, 15, 15, 248}, // forward past the end wraps
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    EXPECT_EQ(t.exec(c.P, 14, c.A1, c.b, c.a), c.next) << c.P << " " << c.A1;
    EXPECT_EQ(t.m.jumpTaken, 1);
  }
}

TEST(Branches, Sobz) {
  struct Case {
    int b, before, after, next;
    bool lamp;
  };
  const Case cases[] = {
      {3, 1, 0, 104, false},       // reaches 0: skip distance 4
      {0, 1, 0, 102, false},       // b = 0: distance 2
      {7, 1, 0, 108, false},
      {3, 5, 4, 102, false},
      {3, 0, 0xFFFF, 102, true},   // 0 - 1 = 65535, the lamp
      {3, 0x8001, 0x8000, 102, true},
      {3, 0x8000, 0x7FFF, 102, false},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(3, c.before);
    EXPECT_EQ(t.exec(100, 14, 8, c.b, 3), c.next) << c.before;
    EXPECT_EQ(t.r(3), c.after);
    EXPECT_EQ(t.lamp(), c.lamp) << c.before;
  }
}

TEST(Branches, SobzOnR15) {
  RegisterMachine t;
  EXPECT_EQ(t.exec(100, 14, 8, 3, 15, 0), 100);  // keyboard operation: stays
  EXPECT_FALSE(t.lamp());
  EXPECT_EQ(t.exec(100, 14, 8, 3, 15, 1), 102);
  EXPECT_TRUE(t.lamp());
}

TEST(Branches, Abge) {
  struct Case {
    int r1, r2, r2_after, next;
    bool lamp;
  };
  const Case cases[] = {
      {10, 9, 10, 104, false},
      {10, 10, 11, 102, false},
      {10, 32767, 32768, 102, true},
      {10, neg(3), neg(4), 102, true},  // Ra negative: the lamp, no skip
      {neg(5), 1, 2, 102, false},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(1, c.r1);
    t.r(2, c.r2);
    EXPECT_EQ(t.exec(100, 14, 9, 1, 2), c.next) << c.r1 << " " << c.r2;
    EXPECT_EQ(t.r(2), c.r2_after);
    EXPECT_EQ(t.lamp(), c.lamp);
  }
  // A lamp lit earlier keeps every ABGE from skipping.
  RegisterMachine t;
  t.r(1, 10);
  t.r(2, 9);
  t.m.overflowLamp = kLampLit;
  EXPECT_EQ(t.exec(100, 14, 9, 1, 2), 102);
  EXPECT_EQ(t.r(2), 10);
}

TEST(Branches, BgeRR) {
  struct Case {
    int b, a, rb, ra, next;
  };
  const Case cases[] = {
      {1, 2, neg(0), 0, 102},  // -0 is below +0
      {1, 2, 0, neg(0), 104},
      {1, 2, 5, 5, 104},
      {1, 2, 4, 5, 102},
      {1, 2, neg(4), neg(5), 104},
      {3, 3, 0, 0, 104},        // same register
      {15, 2, 0, 100, 104},     // R15 = 101 in keyboard operation
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(c.b, c.rb);
    if (c.a != c.b) t.r(c.a, c.ra);
    EXPECT_EQ(t.exec(100, 14, 10, c.b, c.a, 0), c.next) << c.rb << " " << c.ra;
  }
  // While a program runs R15 reads as -(P + 1).
  RegisterMachine t;
  t.r(2, 0);
  EXPECT_EQ(t.exec(100, 14, 10, 15, 2, 1), 102);
}

TEST(Branches, Bev) {
  struct Case {
    int byte, b, next;
  };
  const Case cases[] = {{0x00, 3, 104}, {0x01, 3, 102}, {0x03, 5, 106}, {0xFE, 3, 102}, {0xFF, 0, 102}};
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(4, 1234);
    writeByte(t.m, 1234, c.byte);
    EXPECT_EQ(t.exec(100, 14, 7, c.b, 4), c.next) << c.byte;
  }
}

TEST(Branches, BbicAndBbis) {
  struct Case {
    int B2, byte, next;
  };
  const Case cases[] = {
      {0, 0x7F, 104},   // BBIC 0 tests the bit of 128
      {0, 0x80, 102},
      {7, 0xFE, 104},   // BBIC 7: bit of 1
      {15, 0x01, 104},  // BBIS 7 tests the bit of 1
      {15, 0xFE, 102},
      {8, 0x80, 104},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    t.r(4, 2000);
    writeByte(t.m, 2000, c.byte);
    EXPECT_EQ(t.exec(100, 14, 15, c.B2, 4), c.next) << c.B2 << " " << c.byte;
    EXPECT_FALSE(t.lamp());
  }
  // An address that wraps lights the lamp.
  RegisterMachine t;
  writeWord(t.m, kCellBD, 0x7FF0);
  t.r(4, 0x20);
  writeByte(t.m, 16, 0x00);
  EXPECT_EQ(t.exec(100, 14, 15, 0, 4), 104);
  EXPECT_TRUE(t.lamp());
}

TEST(Branches, BmerBranchesOnceAfterATapeError) {
  RegisterMachine t;
  t.m.tapeLamp = kLampLit;
  EXPECT_EQ(t.exec(100, 14, 14, 2, 0), 133);  // P + 1 + 32
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_EQ(t.exec(100, 14, 14, 2, 0), 102);
}

TEST(Branches, BkeyPausesWithoutBranching) {
  RegisterMachine t;
  uint32_t before = t.host.now;
  t.host.shift = true;
  EXPECT_EQ(t.exec(100, 14, 11, 3, 3), 102);
  EXPECT_EQ(t.host.now - before, 10u);
  EXPECT_EQ(t.m.jumpTaken, 0);
}

TEST(Branches, BhisAndBns) {
  RegisterMachine t;
  t.s(1, 0x80);
  t.s(2, 0x7F);
  EXPECT_EQ(t.exec(100, 10, 2, 1, 2), 104);  // S1 >= S2 unsigned
  EXPECT_EQ(t.exec(100, 10, 2, 2, 1), 102);
  EXPECT_EQ(t.exec(100, 10, 2, 2, 2), 104);
  t.s(3, 0x3B);
  EXPECT_EQ(t.exec(100, 10, 9, 3, 11), 102);  // BNS #0311,S3: equal, no skip
  EXPECT_EQ(t.exec(100, 10, 9, 3, 12), 104);
  EXPECT_EQ(t.exec(100, 10, 8, 8, 0), 102);  // S1 = 0x80
  EXPECT_EQ(t.exec(100, 10, 8, 0, 0), 104);
  EXPECT_EQ(t.m.jumpTaken, 1);
}
