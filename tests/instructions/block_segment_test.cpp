// The block instructions (MOVBR/MOVBL, ADDBR/ADDBL, DIVR) and ONSEGM, the
// segment switch.
#include <gtest/gtest.h>

#include <vector>

#include "register_test_support.h"

namespace {

// These tests execute one block instruction at a time and compare memory, registers, the lamp and
// the notices shown. The instructions share one code and differ in the tetrad A2, for which these
// constants stand. For moves and additions, run() loads the source address i, the destination j
// and the count, and put() and bytes() fill and read the memory around it. The BR forms start at i
// and j and go up; the BL forms take the last addresses and go down. DIVR and ONSEGM load their
// own registers and call exec() directly.
constexpr int ADDBL = 0, DIVR = 3, MOVBL = 4, ONSEGM = 6, ADDBR = 8, MOVBR = 12;

struct BlockMachine : RegisterMachine {
  // R10 holds i, R9 holds j and R12 the count. The result is the next instruction's address, P + 2
  // unless the block changes PC. P must be kept clear of the data.
  int run(int A2, int i, int j, int count, int P = 100) {
    r(10, i);
    r(9, j);
    r(12, count);
    return exec(P, 4, 12, 15, A2);
  }
  void put(int at, const std::vector<int>& v) {
    for (size_t k = 0; k < v.size(); ++k) writeByte(m, at + static_cast<int>(k), v[k]);
  }
  std::vector<int> bytes(int at, int n) const {
    std::vector<int> v;
    for (int k = 0; k < n; ++k) v.push_back(readByte(m, at + k));
    return v;
  }
};

}  // namespace

TEST(BlockInstructions, MovbrAndMovblCopy) {
  BlockMachine t;
  t.put(1000, {1, 2, 3, 4});
  EXPECT_EQ(t.run(MOVBR, 1000, 2000, 4), 102);
  EXPECT_EQ(t.bytes(2000, 4), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(t.r(12), 0xFFFF);
  t.put(3000, {9, 8, 7});
  t.run(MOVBL, 3002, 4002, 3);  // ending at i and j
  EXPECT_EQ(t.bytes(4000, 3), std::vector<int>({9, 8, 7}));
  EXPECT_TRUE(t.host.boxes.empty());  // detectRare is off
}

TEST(BlockInstructions, OverlapFillsAndIsNoticed) {
  BlockMachine t;
  t.m.detectRare = 1;
  t.host.defaultAnswer = Answer::Yes;
  t.put(100 + 1000, {5, 6, 7, 8, 9});
  // Each byte is stored before the next is read: the 5 from 1100 goes to 1101, which is the next
  // source, and so fills the block.
  t.run(MOVBR, 1100, 1101, 4);
  EXPECT_EQ(t.bytes(1100, 5), std::vector<int>({5, 5, 5, 5, 5}));
  ASSERT_EQ(t.host.boxes.size(), 2u);
  EXPECT_EQ(t.host.boxes[0].caption, "Command MOV BR detected. Show again?");
  EXPECT_EQ(t.host.boxes[1].caption, "Overlapped addr in MOV BR detected. Show again?");
  EXPECT_EQ(t.host.boxes[1].text,
            "init source-addr i = 1100 ,  init receiv-addr j = 1101  bytes m = 4 . Show again?");

  BlockMachine u;
  u.m.detectRare = 1;
  u.put(100, {1, 2, 3, 4, 5});
  // The instruction goes to 500 because the data lies at 100, the default P. Going down, the 5 at
  // 104 is spread to 103 and on to 100.
  u.run(MOVBL, 104, 103, 4, 500);
  EXPECT_EQ(u.bytes(100, 5), std::vector<int>({5, 5, 5, 5, 5}));
  ASSERT_EQ(u.host.boxes.size(), 2u);
  EXPECT_EQ(u.host.boxes[1].caption, "Overlapped addr in MOV BL detected. Show again?");
  EXPECT_EQ(u.host.boxes[1].text,
            "final source-addr i = 104 ,  final receiv-addr j = 103  bytes m = 4 . Show again?");
}

TEST(BlockInstructions, AddbrCarries) {
  struct Case {
    std::vector<int> i, j, sum;
    int carry_in, carry_out;
  };
  // The lowest address holds the least significant byte. In the first row 255 + 1 gives 0 with a
  // carry into the next byte; the last is 0x1234 + 0x5678 = 0x68AC.
  const Case cases[] = {
      {{255, 0}, {1, 0}, {0, 1}, 0, 0},
      {{255, 255}, {1, 0}, {0, 0}, 0, 1},
      {{0, 0}, {0, 0}, {1, 0}, 1, 0},
      {{0x34, 0x12}, {0x78, 0x56}, {0xAC, 0x68}, 0, 0},
  };
  for (const auto& c : cases) {
    BlockMachine t;
    t.put(1000, c.i);
    t.put(2000, c.j);
    t.s(1, c.carry_in ? 0x80 : 0);  // any nonzero S1 is a carry
    t.run(ADDBR, 1000, 2000, 2);
    EXPECT_EQ(t.bytes(2000, 2), c.sum);
    // S1 comes back as exactly 0 or 1, whatever nonzero value stood for the carry before.
    EXPECT_EQ(t.s(1), c.carry_out);
    EXPECT_EQ(t.bytes(1000, 2), c.i);
  }
}

TEST(BlockInstructions, AddblAddsMostSignificantFirst) {
  BlockMachine t;
  t.put(1000, {0, 255});
  t.put(2000, {0, 1});
  // The addresses point at the low bytes: 0x00FF + 0x0001 = 0x0100. S1 is an input too, so the
  // second addition relies on the 0 left by this one.
  t.run(ADDBL, 1001, 2001, 2);
  EXPECT_EQ(t.bytes(2000, 2), std::vector<int>({1, 0}));
  EXPECT_EQ(t.s(1), 0);
  t.put(1000, {255, 255});
  t.put(2000, {0, 1});
  t.run(ADDBL, 1001, 2001, 2);
  EXPECT_EQ(t.bytes(2000, 2), std::vector<int>({0, 0}));
  EXPECT_EQ(t.s(1), 1);
}

TEST(BlockInstructions, AddblOverlapMovesTheDestination) {
  BlockMachine t;
  t.m.detectRare = 1;
  t.put(1000, {0, 0, 0, 1, 2, 3});
  t.s(1, 0);
  // Here 1004 < 1005 < 1007, so the sum goes to 1000..1002, where zeros were, and the source stays
  // whole.
  t.run(ADDBL, 1005, 1004, 3);  // j < i < j + m: j := i - m = 1002
  EXPECT_EQ(t.bytes(1000, 6), std::vector<int>({1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(t.host.captions().back(), "Overlapped addr in ADD BL detected. Show again?");
  // A moved destination below cell 0 is refused.
  BlockMachine u;
  u.put(0, {7, 7, 7});
  // The same rule gives j = 2 - 3 = -1, so the block is refused with the lamp.
  u.run(ADDBL, 2, 1, 3);
  EXPECT_TRUE(u.lamp());
  EXPECT_EQ(u.bytes(0, 3), std::vector<int>({7, 7, 7}));
}

TEST(BlockInstructions, BlocksPastTheEndsAreRefused) {
  struct Case {
    int A2, i, j, count;
  };
  // Each block misses by a few cells at most: 32765 with 4 bytes would reach 32768, and 2 going
  // down with 4 bytes would reach -1.
  const Case cases[] = {
      {MOVBR, 1000, 32765, 4},  // destination past 32767
      {MOVBR, 32765, 1000, 4},  // source past 32767
      {ADDBR, 1000, 32767, 2},
      {MOVBL, 1000, 2, 4},      // destination below 0
      {MOVBL, 2, 1000, 4},
      {ADDBL, 1, 1000, 3},
  };
  for (const auto& c : cases) {
    BlockMachine t;
    t.m.P0 = t.m.P3 = 3;
    t.m.EqSeg = 3;
    for (int a = 0; a < 8; ++a) writeByte(t.m, a, 0x11);
    for (int a = 32700; a < 32760; ++a) writeByte(t.m, a, 0x22);
    const auto low = t.bytes(0, 8);
    const auto high = t.bytes(32700, 40);
    t.run(c.A2, c.i, c.j, c.count);
    EXPECT_TRUE(t.lamp()) << c.A2 << " " << c.i << " " << c.j;
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_EQ(t.bytes(0, 8), low);
    EXPECT_EQ(t.bytes(32700, 40), high);
    // A block that is carried out leaves 0xFFFF in R12, so the kept count shows that the refusal
    // came first.
    EXPECT_EQ(t.r(12), c.count);  // nothing written
  }
}

TEST(BlockInstructions, R12AllOnesAlsoForAnEmptyBlock) {
  for (int A2 : {ADDBL, MOVBL, ADDBR, MOVBR}) {
    BlockMachine t;
    t.put(2000, {1});
    EXPECT_EQ(t.run(A2, 1000, 2000, 0), 102);
    EXPECT_EQ(t.r(12), 0xFFFF);
    EXPECT_EQ(t.bytes(2000, 1), std::vector<int>({1}));
  }
}

TEST(BlockInstructions, BlockOverThePCWordJumps) {
  BlockMachine t;
  t.put(1000, {0x80, 0x40});
  // Cell 32542 is the PC word. The bytes make 0x8040: the top bit sets program mode, and address
  // 64 gives PC 65.
  t.run(MOVBR, 1000, 32542, 2, 500);
  EXPECT_EQ(t.m.PC, 0x40 + 1);
  EXPECT_EQ(t.m.programMode, 1);
}

TEST(BlockInstructions, Divr) {
  struct Case {
    int n, d, q, r;
  };
  // The quotient is cut toward zero and the remainder takes the dividend's sign: -7 / 2 gives -3
  // and -1. A zero result is +0, even from -1 / 2 or -0 / 5.
  const Case cases[] = {
      {neg(7), 2, neg(3), neg(1)}, {7, 2, 3, 1}, {7, neg(2), neg(3), 1}, {neg(7), neg(2), 3, neg(1)},
      {6, 3, 2, 0}, {neg(1), 2, 0, neg(1)}, {neg(0), 5, 0, 0}, {32767, 1, 32767, 0},
  };
  for (const auto& c : cases) {
    BlockMachine t;
    t.r(9, c.n);
    t.r(10, c.d);
    EXPECT_EQ(t.exec(100, 4, 12, 15, DIVR), 102);
    EXPECT_EQ(t.r(10), c.q) << c.n << "/" << c.d;
    EXPECT_EQ(t.r(9), c.r) << c.n << "/" << c.d;
    EXPECT_FALSE(t.lamp());
  }
  BlockMachine t;
  t.r(9, 7);
  // Minus zero counts as a zero divisor too: the lamp lights and both registers keep their values.
  t.r(10, neg(0));
  t.exec(100, 4, 12, 15, DIVR);
  EXPECT_TRUE(t.lamp());
  EXPECT_EQ(t.r(9), 7);
  EXPECT_EQ(t.r(10), neg(0));
}

TEST(Onsegm, In32KModeOnlyClearsEqSeg) {
  BlockMachine t;
  setMemoryMode(t.m, 0);
  t.m.EqSeg = 5;
  t.r(10, 0x1234);
  EXPECT_EQ(t.exec(100, 4, 12, 15, ONSEGM), 102);
  EXPECT_EQ(t.m.EqSeg, -1);
  // R10 is kept here, while a real switch clears it.
  EXPECT_EQ(t.r(10), 0x1234);
}

TEST(Onsegm, SwitchKeepingP3ContinuesWithTheNextInstruction) {
  BlockMachine t;
  t.m.memB[10] = 0x5;  // a mark in segment 12 (page 0)
  t.r(10, 0xFE0D);     // P3 = 15, P2 = 14, P1 = 0, P0 = 13
  // P3 is 15 before and after, so the PC word is not taken from another segment and execution goes
  // on at 202.
  EXPECT_EQ(t.exec(200, 4, 12, 15, ONSEGM), 202);
  EXPECT_EQ(t.m.P0, 13);
  EXPECT_EQ(t.m.P1, 0);
  EXPECT_EQ(t.m.P3, 15);
  EXPECT_EQ(t.m.EqSeg, -1);
  EXPECT_EQ(t.r(10), 0);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.segB[12][10], 0x5);  // page 0 was stored into its segment
  // And back: page 0 shows segment 12 again.
  t.r(10, 0xFEDC);
  // The low tetrad C puts segment 12 back in page 0, so the mark must reappear in memB.
  t.exec(202, 4, 12, 15, ONSEGM);
  EXPECT_EQ(t.m.memB[10], 0x5);
}

TEST(Onsegm, SwitchOfP3TakesThePCWordOfTheNewSegment) {
  BlockMachine t;
  // Segment 3's system area holds a PC word 0x8400 (running, address 1024).
  t.m.segB[3][kCellPCWord - 24576] = 0x8;
  t.m.segA[3][kCellPCWord - 24576] = 0x4;
  t.m.segB[3][kCellPCWord + 1 - 24576] = 0;
  t.m.segA[3][kCellPCWord + 1 - 24576] = 0;
  t.r(10, 0x3EDC);
  // The instruction is given in keyboard operation (last argument 0); the running bit of the new
  // PC word turns program mode on. Its address 1024 becomes PC 1025.
  EXPECT_EQ(t.exec(200, 4, 12, 15, ONSEGM, 0), 1024 + 1);
  EXPECT_EQ(t.m.programMode, 1);
  EXPECT_EQ(t.m.P3, 3);
}
