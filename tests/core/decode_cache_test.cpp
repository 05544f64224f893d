// The decode cache never runs an instruction that memory no longer holds:
// programs whose result depends on an instruction rewritten after it ran
// (by the program itself, through a mirror partner, by LOADP, by a monitor
// deposit, by the panel's edit mode), the flushes, and the re-decode check
// that stops a program when a writer did not name its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "channel_temp_dir.h"
#include "core/memory.h"
#include "core/register_file.h"
#include "frontend/front_end.h"
#include "instructions/dispatch_inline.h"
#include "runner_support.h"
#include "test_support.h"

namespace {

// Any entry will do where only its presence counts.
const auto& kSomeEntry = dispatch_detail::kRunTables.main[0];

void put(Machine& m, int at, int B1, int A1, int B2, int A2) {
  m.memB[at] = B1, m.memA[at] = A1, m.memB[at + 1] = B2, m.memA[at + 1] = A2;
  mirrored(m, at, 2);
}

// Three rounds of a loop whose ADD R?,R1 at 4 gets a new second byte before
// it runs: R2 (1), then R3 (10), then R4 (100) is added to R1, so R1 ends at
// 111 (a stale ADD R2,R1 would give 3). The byte comes from S5 (the low byte
// of R10), stored through R9 at BD + R9 = `target`, and R10 grows by 16 each
// round. The program:
//    0  MOV S05,@R09     2  ADD R11,R10     4  ADD R02,R01 (its byte rewritten)
//    6  SOBZ R05 00010   8  BR 00000       10  END
void loadRewritingLoop(Machine& m, int target) {
  put(m, 0, 9, 12, 5, 9);
  put(m, 2, 11, 0, 11, 10);
  put(m, 4, 11, 0, 2, 1);
  put(m, 6, 14, 8, 3, 5);
  put(m, 8, 14, 2, 0, 9);
  m.memB[10] = 5, m.memA[10] = 12;
  mirrored(m, 10, 1);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 10);
  setR(m, 4, 100);
  setR(m, 5, 3);
  setR(m, 9, (target - baseBD(m)) & 0x7FFF);
  setR(m, 10, 0x21);
  setR(m, 11, 0x10);
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
}

void runToEnd(Machine& m) {
  for (int k = 0; k < 100 && machineRunning(m); ++k) runBatch(m, 1000);
}

TEST(DecodeCache, AStoreIntoTheNextInstructionEachRoundIsSeen) {
  TestMachine t;
  loadRewritingLoop(t.m, 5);
  runToEnd(t.m);
  EXPECT_EQ(t.m.machineRunning, 0);
  EXPECT_EQ(R(t.m, 1), 111);
  EXPECT_EQ(t.m.memB[5], 4) << "the last byte stored: R4, R1";
}

// P0 = P1 (EqSeg 6): the store goes to the cell of page 1 that mirrors the
// instruction's cell in page 0.
TEST(DecodeCache, AStoreThroughAMirrorPartnerIsSeen) {
  TestMachine t;
  Machine& m = t.m;
  m.P1 = m.P0;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  ASSERT_EQ(m.EqSeg, 6);
  loadRewritingLoop(m, kPageCells + 5);
  for (int a = 0; a <= 10; ++a) ASSERT_EQ(m.memB[kPageCells + a], m.memB[a]) << "the pages show one segment";
  runToEnd(m);
  EXPECT_EQ(R(m, 1), 111);
  EXPECT_EQ(m.memB[5], 4);
}

// Each case runs DIG 1, END, then puts DIG 2 over the DIG 1 that ran and
// starts the program again: X is 2.
struct RewriteCase {
  const char* name;
  const char* tape;    // a tape file's text, or null
  const char* script;  // a monitor script, or null
  const char* tokens;
};

constexpr const char* kTwoRecords =
    "       \n       \n  701 \n  512 \n       \n       \n"
    "       \n       \n  702 \n  512 \n       \n       \n";

// The second record stops at a wrong code (1600) after its first byte: that
// byte stays in memory, not mirrored, and the END after it is the first's.
constexpr const char* kSecondWrong =
    "       \n       \n  701 \n  512 \n       \n       \n"
    "       \n       \n  702 \n  1600 \n  512 \n       \n       \n";

const RewriteCase kRewrites[] = {
    {"LoadpOverCodeThatRan", kTwoRecords, nullptr, "menu:open-tape=t.txt L S L S"},
    {"LoadpStoppedByAWrongCodeOverCodeThatRan", kSecondWrong, nullptr, "menu:open-tape=t.txt L S L S"},
    {"MonitorDepositOverAnInstructionThatRan", nullptr, "deposit 0 0701 0512\ngo\ndeposit 0 0702\ngo\nquit\n",
     "--monitor-script s.txt"},
    {"PanelEditOfAnInstructionThatRan", nullptr, nullptr,
     "V 0 7 0 1 Enter 0 5 1 2 Enter R C S V 0 7 0 2 Enter R C S"},
};

class RewrittenAfterItRan : public testing::TestWithParam<RewriteCase> {};

TEST_P(RewrittenAfterItRan, TheNewInstructionRuns) {
  ScopedTempDir dir;
  const RewriteCase& c = GetParam();
  if (c.tape) std::ofstream("t.txt") << c.tape;
  if (c.script) std::ofstream("s.txt") << c.script;
  const RunnerResult r = runRunner(std::string("--report ") + c.tokens, "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(hasLine(r.out, "x=0 200000000000 0 01")) << r.out;
  EXPECT_TRUE(hasLine(r.out, "pc=0 mode=0 running=0 steps=4")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Writers, RewrittenAfterItRan, testing::ValuesIn(kRewrites),
                         [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// A store into cell c forgets the entries at c - 1 (whose second byte it is)
// and c, nothing else; a range named past 32767 goes on at cell 0.
TEST(DecodeCache, AStoreForgetsTheEntriesThatCoverItsCells) {
  struct Case {
    int first, count;
    std::vector<int> forgotten;
  };
  const Case cases[] = {
      {100, 1, {99, 100}},
      {100, 3, {99, 100, 101, 102}},
      {0, 1, {0}},
      {32510, 1, {32509, 32510}},
      {32511, 1, {32510}},
      {32600, 4, {}},
      {32767, 3, {0, 1}},
  };
  for (const Case& c : cases) {
    auto cache = std::make_unique<DecodeCache>();
    for (const int a : {0, 1, 2, 98, 99, 100, 101, 102, 103, 32509, 32510}) cache->at[a].entry = &kSomeEntry;
    cache->forget(c.first, c.count);
    for (const int a : {0, 1, 2, 98, 99, 100, 101, 102, 103, 32509, 32510}) {
      const bool gone = std::find(c.forgotten.begin(), c.forgotten.end(), a) != c.forgotten.end();
      EXPECT_EQ(cache->at[a].entry == nullptr, gone) << "store " << c.first << "+" << c.count << ", entry " << a;
    }
  }
}

// Whatever replaces memory without naming cells flushes the cache: a reset,
// a segment switch, a change of the memory mode.
TEST(DecodeCache, FlushedWhenMemoryIsReplaced) {
  TestMachine t;
  Machine& m = t.m;
  loadRewritingLoop(m, 5);
  runToEnd(m);
  ASSERT_NE(m.decoded.at[0].entry, nullptr) << "MOV S05,@R09 was decoded";
  setMemoryMode(m, 0);
  EXPECT_EQ(m.decoded.at[0].entry, nullptr);
  loadRewritingLoop(m, 5);
  runToEnd(m);
  ASSERT_NE(m.decoded.at[0].entry, nullptr);
  clearMemory(m);
  EXPECT_EQ(m.decoded.at[0].entry, nullptr);
}

// Nothing is decoded in the system area, nor in a page that shows its segment.
TEST(DecodeCache, NothingDecodedWhereTheRegistersLive) {
  TestMachine t;
  Machine& m = t.m;
  m.P0 = m.P3;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  ASSERT_EQ(m.EqSeg, 3);
  loadRewritingLoop(m, 5);
  runBatch(m, 5);
  EXPECT_EQ(m.decoded.at[0].entry, nullptr) << "page 0 shows the system area's segment";
}

// A writer that changes code without naming its cells: the check stops the
// program at the stale instruction instead of running it.
TEST(DecodeCacheDeathTest, TheCheckStopsAtAnInstructionChangedUnnamed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TestMachine t;
        Machine& m = t.m;
        m.decoded.check = true;
        loadRewritingLoop(m, 5);
        runBatch(m, 5);  // the loop once round: ADD R02,R01 at 4 decoded
        m.memB[5] = 3;   // not named
        m.PC = 4;
        runBatch(m, 1);
      },
      "the decoded instruction at 4 is stale: decoded 11 0 2 1 \\(length 2\\), memory holds 11 0 3 1");
}

}  // namespace
