// Memory: address words, EqSeg sharing patterns, mirrored writes across the
// pages of a segment and the segment switch.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/register_file.h"
#include "instructions/run_loop.h"
#include "test_support.h"

TEST(AddressWord, WritesAndReadsWithFlag) {
  TestMachine t;
  writeAddressWord(t.m, 200, 0x7D00, 1);
  EXPECT_EQ(t.m.memB[200], 7 + 8);
  EXPECT_EQ(t.m.memA[200], 13);
  EXPECT_EQ(readAddressWord(t.m, 200), 32000);
  EXPECT_EQ(addressWordFlag(t.m, 200), 1);
  // A word at the last cell takes its second byte from cell 0.
  t.m.memB[32767] = 1;
  t.m.memA[32767] = 2;
  t.m.memB[0] = 3;
  t.m.memA[0] = 4;
  EXPECT_EQ(readAddressWord(t.m, 32767), 0x1234);
}

TEST(ClassifyEqSeg, RecognisesEverySharingPattern) {
  struct Case {
    int p0, p1, p2, p3, eq;
  };
  const Case cases[] = {{1, 2, 3, 4, -1}, {1, 2, 3, 3, 1},  {1, 2, 3, 2, 2},  {1, 2, 3, 1, 3},
                        {1, 2, 2, 4, 4},  {1, 2, 1, 4, 5},  {1, 1, 3, 4, 6},  {1, 2, 2, 2, 7},
                        {1, 2, 1, 1, 8},  {1, 1, 3, 1, 9},  {1, 1, 1, 4, 10}, {5, 5, 5, 5, 11},
                        {5, 6, 5, 6, 12}, {5, 6, 6, 5, 13}, {5, 5, 6, 6, 14}};
  for (const auto& c : cases)
    EXPECT_EQ(classifyEqSeg(c.p0, c.p1, c.p2, c.p3), c.eq) << c.p0 << c.p1 << c.p2 << c.p3;
}

TEST(MirrorWrite, CopiesToPagesOfTheSameSegment) {
  TestMachine t;
  Machine& m = t.m;
  m.memB[100] = 3;
  m.memA[100] = 4;
  m.EqSeg = 1;  // P2 = P3 only: page 0 shares with nobody
  mirrorWrite(m, 100, 1);
  EXPECT_EQ(m.memB[8292], 15);
  m.EqSeg = 11;
  mirrorWrite(m, 100, 1);
  for (int a : {8292, 16484, 24676}) {
    EXPECT_EQ(m.memB[a], 3) << a;
    EXPECT_EQ(m.memA[a], 4) << a;
  }
  EXPECT_TRUE(t.host.boxes.empty());
}

// Every way of giving the four pages segments that makes some pages share one:
// the segment of each page and the EqSeg that the classification gives.
template <typename F>
void forEverySharing(F f) {
  for (int code = 0; code < 256; ++code) {
    const int seg[4] = {code & 3, (code >> 2) & 3, (code >> 4) & 3, (code >> 6) & 3};
    const int eq = classifyEqSeg(seg[0], seg[1], seg[2], seg[3]);
    if (eq >= 1) f(seg, eq);
  }
}

// Whether the two cells at offset in page j hold 1 2 3 4.
bool pairStored(const Machine& m, int j, int offset) {
  const int to = j * 8192 + offset;
  return m.memB[to] == 1 && m.memA[to] == 2 && m.memB[to + 1] == 3 && m.memA[to + 1] == 4;
}

// A store of two cells in page k, mirrored by mirrorWrite, by the word form
// mirrorCellPair or by the stored-word form (which takes the word's value
// instead of reading the cells back), reaches exactly the pages that show k's
// segment.
TEST(MirrorWrite, ReachesExactlyThePagesOfTheSameSegmentForEverySharing) {
  enum class Form { Write, Pair, StoredWord };
  forEverySharing([](const int* seg, int eq) {
    for (int k = 0; k < 4; ++k)
      for (Form form : {Form::Write, Form::Pair, Form::StoredWord}) {
        TestMachine t;
        Machine& m = t.m;
        m.EqSeg = eq;
        const int at = k * 8192 + 4000;
        m.memB[at] = 1, m.memA[at] = 2, m.memB[at + 1] = 3, m.memA[at + 1] = 4;
        if (form == Form::Pair)
          mirrorCellPair(m, at);
        else if (form == Form::StoredWord)
          mirrorStoredWord(m, at, 0x1234);
        else
          mirrorWrite(m, at, 2);
        for (int j = 0; j < 4; ++j)
          EXPECT_EQ(pairStored(m, j, 4000), seg[j] == seg[k])
              << "segments " << seg[0] << seg[1] << seg[2] << seg[3] << ", store in page " << k << ", page " << j
              << ", form " << int(form);
        EXPECT_EQ(m.c_P, k);
        EXPECT_EQ(m.c_PP, k);
      }
  });
}

// The register instructions store their result and their counter through the
// stored-word form: with pages 1 and 3 on one segment, a loop of ADD, SOBZ,
// SUB, MOV and BR leaves page 1's copy of every register equal to page 3's
// after every instruction, through SOBZ's count, its skip at zero and the
// restart.
TEST(MirrorWrite, RegisterLoopKeepsBothPagesOfItsSegmentEqual) {
  TestMachine t;
  Machine& m = t.m;
  m.P1 = m.P3;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  ASSERT_GT(m.EqSeg, 0);
  // 0: ADD R2,R1  2: SOBZ R3 (+4)  4: BR back to 0  6: SUB R1,R1  8: MOV R4,R3  10: BR back to 0
  const int program[][4] = {{11, 0, 2, 1}, {14, 8, 3, 3}, {14, 2, 0, 5}, {11, 1, 1, 1}, {11, 4, 4, 3}, {14, 2, 0, 11}};
  for (int i = 0; i < 6; ++i) {
    m.memB[2 * i] = program[i][0], m.memA[2 * i] = program[i][1];
    m.memB[2 * i + 1] = program[i][2], m.memA[2 * i + 1] = program[i][3];
  }
  const int start[] = {0, 0x8001, 3, 3};  // R1..R4; R2 = -1, so that R1 carries the sign bit
  for (int n = 1; n <= 4; ++n) {
    setR(m, n, start[n - 1]);
    mirrorR(m, n);
  }
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
  bool skipped = false;
  for (int step = 0; step < 60; ++step) {
    executeOneInstruction(m);
    skipped = skipped || m.PC == 6;
    for (int cell = kCellR + 2; cell < kCellR + 10; ++cell) {
      ASSERT_EQ(m.memB[cell - 2 * 8192], m.memB[cell]) << "cell " << cell << ", step " << step;
      ASSERT_EQ(m.memA[cell - 2 * 8192], m.memA[cell]) << "cell " << cell << ", step " << step;
    }
  }
  EXPECT_TRUE(skipped);
  EXPECT_EQ(R(m, 1) & 0x8000, 0x8000);  // R1 has counted below zero
}

// The PC word goes straight into the partner pages of the system page: the
// same cells as a store followed by mirrorWrite would reach.
TEST(MirrorWrite, PCWordReachesThePagesThatShareTheSystemPage) {
  forEverySharing([](const int* seg, int eq) {
    TestMachine t;
    Machine& m = t.m;
    m.EqSeg = eq;
    m.programMode = 0;
    writePCWord(m, 0x1234);  // tetrads 1 2 3 4
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(pairStored(m, j, kCellPCWord - 3 * 8192), seg[j] == seg[3])
          << "segments " << seg[0] << seg[1] << seg[2] << seg[3] << ", page " << j;
    EXPECT_EQ(m.c_P, 3);
    EXPECT_EQ(m.c_PP, 3);
  });
}

TEST(MirrorWrite, SplitsWritesAcrossPages) {
  TestMachine t;
  Machine& m = t.m;
  for (int a = 8190; a < 8194; ++a) m.memB[a] = m.memA[a] = a - 8190;
  m.EqSeg = 12;  // P0 = P2, P1 = P3
  mirrorWrite(m, 8190, 4);
  EXPECT_EQ(m.memA[24574], 0);
  EXPECT_EQ(m.memA[24575], 1);
  EXPECT_EQ(m.memA[24576], 2);
  EXPECT_EQ(m.memA[24577], 3);
  EXPECT_EQ(m.memA[16382], 15);  // P0's partner is P2 = 16384..: 8190 -> 24574
}

TEST(MirrorWrite, PastTheLastCellIsRefused) {
  struct Case {
    int addr;
    const char* text;
    bool lampFromWrap;
  };
  const Case cases[] = {
      {32766, "Addr1 = 32766 ,  Num1 = 3 ,  Addr1+Num1 = 32769 .  Updated Pages not found", false},
      {-2, "Addr1 = 32766 ,  Num1 = 3 ,  Addr1+Num1 = 32769 .  Updated Pages not found", true},
  };
  for (const auto& c : cases) {
    TestMachine t;
    t.m.EqSeg = 11;
    t.m.programMode = 1;
    int before = t.m.memB[32766 - 8192];
    mirrorWrite(t.m, c.addr, 4);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].text, c.text);
    EXPECT_EQ(t.host.boxes[0].caption, "Tresmo Error detected");
    EXPECT_EQ(t.host.boxes[0].icon, Icon::Exclamation);
    EXPECT_EQ(t.m.overflowLamp, kLampLit);
    EXPECT_EQ(t.m.programMode, 0);
    EXPECT_EQ(t.m.memB[32766 - 8192], before);
  }
}

// The boxes of a write across pages come during the write: the machine ends
// by the answer (No makes the write, Yes stops the program without it).
TEST(MirrorWrite, BoxesDuringTheWriteDecideHowItEnds) {
  struct Case {
    const char* name;
    int addr, num, programMode;
    std::vector<Answer> answers;
    int mirrored, programModeAfter, overflowLamp;
  };
  const Case cases[] = {
      {"PastTheLastCell", 32766, 4, 1, {Answer::Ok}, 0, 0, kLampLit},
      {"FourPagesNo", 100, 30000, 1, {Answer::No}, 3, 1, kLampDark},
      {"FourPagesYes", 100, 30000, 1, {Answer::Yes}, 0, 0, kLampDark},
      {"FourPagesNoProgramStopped", 100, 30000, 0, {Answer::No, Answer::Ok}, 0, 0, kLampLit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine t(false);
    Machine& m = t.m;
    t.host.answers.assign(c.answers.begin(), c.answers.end());
    m.EqSeg = 11;
    m.programMode = c.programMode;
    m.memB[100] = 3;
    mirrorWrite(m, c.addr, c.num);
    EXPECT_EQ(t.host.boxes.size(), c.answers.size());
    EXPECT_EQ(m.memB[100 + kPageCells], c.mirrored);
    EXPECT_EQ(m.programMode, c.programModeAfter);
    EXPECT_EQ(m.overflowLamp, c.overflowLamp);
  }
}

TEST(MirrorWrite, FourPagesAsksFirst) {
  TestMachine t;
  t.m.EqSeg = 11;
  t.m.programMode = 1;
  t.host.answers = {Answer::Yes};
  mirrorWrite(t.m, 100, 30000);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Save in 4 pages detected. STOP?");
  EXPECT_EQ(t.m.programMode, 0);
}

TEST(Segments, SwitchBringsInOtherSegments) {
  TestMachine t;
  Machine& m = t.m;
  m.memB[10] = 6;  // page 0 shows segment 12
  // Request: P0 := 5, P1 := 5, P2 := 14, P3 := 15.
  m.memB[kCellPageMapRequest] = 15;
  m.memA[kCellPageMapRequest] = 14;
  m.memB[kCellPageMapRequest + 1] = 5;
  m.memA[kCellPageMapRequest + 1] = 5;
  switchSegments(m);
  EXPECT_EQ(m.P0, 5);
  EXPECT_EQ(m.P1, 5);
  EXPECT_EQ(m.EqSeg, 6);
  EXPECT_EQ(m.memB[10], 15);       // segment 5 is still blank
  EXPECT_EQ(m.segB[12][10], 6);    // segment 12 kept what page 0 held
  EXPECT_EQ(m.memB[kCellPageMapRequest], 0);
  // Back to segment 12 on page 0.
  m.memA[kCellPageMapRequest + 1] = 12;
  m.memB[kCellPageMapRequest + 1] = 13;
  m.memB[kCellPageMapRequest] = 15;
  m.memA[kCellPageMapRequest] = 14;
  switchSegments(m);
  EXPECT_EQ(m.memB[10], 6);
  EXPECT_EQ(m.EqSeg, -1);
}

TEST(Segments, ThirtyTwoKModeOnlyClearsEqSeg) {
  TestMachine t;
  t.m.P0 = 3;
  t.m.EqSeg = 5;
  setMemoryMode(t.m, 0);
  EXPECT_EQ(t.m.P0, 12);
  EXPECT_EQ(t.m.P3, 15);
  EXPECT_EQ(t.m.EqSeg, -1);
  t.m.memB[kCellPageMapRequest + 1] = 1;
  t.m.EqSeg = 4;
  switchSegments(t.m);
  EXPECT_EQ(t.m.EqSeg, -1);
  EXPECT_EQ(t.m.P1, 13);
  setMemoryMode(t.m, 1);
  EXPECT_EQ(t.m.memMode128, 1);
  EXPECT_EQ(t.m.P0, 12);
}
