// The jump tables and the stack: JMTT/JMTF, JSTT/JSTF, PUSH and POP, R15 and
// the wrap at the end of memory.
#include <gtest/gtest.h>

#include "register_test_support.h"

TEST(JumpTables, JmttAndJmtf) {
  struct Case {
    int A1, table, word, next;
  };
  const Case cases[] = {
      {10, 32000, 0x0456, 0x0456},
      {10, 32000, 0x8123, 0x0123},  // the sign bit is dropped without a lamp
      {11, 32256, 0x0789, 0x0789},
  };
  for (const auto& c : cases) {
    RegisterMachine t;
    writeWord(t.m, c.table + 0x24, c.word);
    EXPECT_EQ(t.exec(100, 10, c.A1, 2, 4, 0), c.next);
    EXPECT_EQ(t.m.programMode, 1);  // JMT sets the program mode
    EXPECT_FALSE(t.lamp());
    EXPECT_EQ(t.m.jumpTaken, 1);
  }
}

TEST(JumpTables, JsttPushesOnR13) {
  RegisterMachine t;
  t.r(13, 32000);
  writeWord(t.m, 32004, 0x0600);
  EXPECT_EQ(t.exec(100, 10, 13, 0, 4, 1), 0x0600);
  EXPECT_EQ(readWord(t.m, 31998), 101 + 32768);
  EXPECT_EQ(t.r(13), 31998);
  EXPECT_FALSE(t.lamp());
  // RTS returns right after the JSTT.
  EXPECT_EQ(t.exec(0x0600, 5, 11, 0, 0, 1), 102);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.r(13), 32000);
}

TEST(JumpTables, JsttSignBitLightsTheLampJstfDoesNot) {
  RegisterMachine t;
  t.r(13, neg(2000));
  writeWord(t.m, 32000 + 6, 0x8123);
  writeWord(t.m, 32256 + 6, 0x8123);
  EXPECT_EQ(t.exec(100, 10, 14, 0, 6, 0), 0x0123);  // JSTF
  EXPECT_FALSE(t.lamp());
  EXPECT_EQ(t.r(13), neg(1998));  // R13 keeps its sign
  EXPECT_EQ(readWord(t.m, 1998), 101);  // called in keyboard operation
  EXPECT_EQ(t.exec(100, 10, 13, 0, 6, 0), 0x0123);  // JSTT
  EXPECT_TRUE(t.lamp());
}

TEST(JumpTables, StackWrapsBelowZero) {
  RegisterMachine t;
  t.r(13, 1);
  writeWord(t.m, 32000, 0x0100);
  t.exec(100, 10, 13, 0, 0, 1);
  EXPECT_EQ(t.r(13), 32767);
  EXPECT_TRUE(t.lamp());
  EXPECT_EQ(readByte(t.m, 32767), 0x80);  // return word 0x8065 split over 32767 and 0
  EXPECT_EQ(readByte(t.m, 0), 0x65);
}

TEST(JumpTables, PushAndPop) {
  RegisterMachine t;
  t.r(2, 0x1234);
  t.r(5, 0);
  EXPECT_EQ(t.exec(100, 10, 12, 2, 5), 102);  // MOV R2,-(R5)
  EXPECT_EQ(t.r(5), 32766);
  EXPECT_EQ(readWord(t.m, 32766), 0x1234);
  EXPECT_TRUE(t.lamp());

  RegisterMachine u;
  u.r(5, neg(100));
  writeWord(u.m, 100, 0x4321);
  EXPECT_EQ(u.exec(200, 10, 15, 2, 5), 202);  // MOV (R5)+,R2
  EXPECT_EQ(u.r(2), 0x4321);
  EXPECT_EQ(u.r(5), neg(102));
  EXPECT_FALSE(u.lamp());

  // A pop from 32766 wraps the pointer to 0 with the lamp.
  u.r(5, 32766);
  u.exec(200, 10, 15, 2, 5);
  EXPECT_EQ(u.r(5), 0);
  EXPECT_TRUE(u.lamp());
}

TEST(JumpTables, PopFromR15SkipsTheNextByte) {
  RegisterMachine t;
  t.m.memB[102] = 0xA;
  t.m.memA[102] = 0xB;
  EXPECT_EQ(t.exec(100, 10, 15, 4, 15), 104);  // MOV (R15)+,R4
  EXPECT_EQ(t.r(4), 0x4FAB);                   // cells 101 and 102
}

TEST(JumpTables, PushIntoR15Jumps) {
  RegisterMachine t;
  t.r(5, 32544);  // the push lands on 32542
  t.r(2, neg(0x0300));
  t.exec(100, 10, 12, 2, 5, 0);
  EXPECT_EQ(t.m.PC, 0x0300 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  // Pushing R15 through R15: v = P + 1 - 2, execution continues at v + 1.
  RegisterMachine u;
  u.exec(100, 10, 12, 15, 15, 1);
  EXPECT_EQ(u.m.PC, 99 + 1);
  EXPECT_EQ(readWord(u.m, 99), 0x8000 + 101);  // R15 refreshed before the push
}

TEST(JumpTables, PushAndPopRoundTrip) {
  RegisterMachine t;
  t.r(6, 5000);
  for (int v : {0x0001, 0x8002, 0xFFFF}) {
    t.r(1, v);
    t.exec(100, 10, 12, 1, 6);
  }
  EXPECT_EQ(t.r(6), 4994);
  for (int v : {0xFFFF, 0x8002, 0x0001}) {
    t.exec(100, 10, 15, 3, 6);
    EXPECT_EQ(t.r(3), v);
  }
  EXPECT_EQ(t.r(6), 5000);
}

// A word at 32767 has its second cell at 0, for pushes and pops alike.
TEST(JumpTables, WordAt32767WrapsToCell0) {
  RegisterMachine t;
  t.m.P0 = t.m.P3 = 9;
  t.m.EqSeg = 3;
  t.r(2, 0xBEEF);
  t.r(5, 1);
  t.exec(100, 10, 12, 2, 5);  // MOV R2,-(R5): v = 32767
  EXPECT_EQ(t.r(5), 32767);
  EXPECT_EQ(readByte(t.m, 32767), 0xBE);
  EXPECT_EQ(readByte(t.m, 0), 0xEF);
  EXPECT_EQ(readByte(t.m, 24576), 0xEF);  // both pieces mirrored, no box
  EXPECT_TRUE(t.host.boxes.empty());
  t.exec(100, 10, 15, 3, 5);  // MOV (R5)+,R3 from 32767
  EXPECT_EQ(t.r(3), 0xBEEF);
  EXPECT_EQ(t.r(5), 1);
  EXPECT_TRUE(t.lamp());
}
