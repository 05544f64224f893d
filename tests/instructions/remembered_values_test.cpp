// What the machine remembers between instructions besides the decoded ones
// (the doubles of X and Y, the label search's walk, the marks of the watched
// cells) never outlives a store: programs whose result depends on a store
// into X's and Y's cells, over a label, or into a watched cell through a
// mirror partner, LOADP or a monitor deposit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "channel_temp_dir.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/register_file.h"
#include "frontend/front_end.h"
#include "monitor/debug_stops.h"
#include "runner_support.h"
#include "test_support.h"

namespace {

void putByte(Machine& m, int at, int B, int A) {
  m.memB[at] = B, m.memA[at] = A;
  mirrored(m, at, 1);
}

// MOV S05,@R09 at `at`: the byte S5 (the second cell of R10) into cell
// BD + R9 = target.
void putStoreByte(Machine& m, int at, int target, int B, int A) {
  putByte(m, at, 9, 12);
  putByte(m, at + 1, 5, 9);
  setR(m, 10, 16 * B + A);
  setR(m, 9, (target - baseBD(m)) & 0x7FFF);
}

void start(Machine& m) {
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
}

std::string rowText(const Machine& m, bool x) {
  int t[16];
  x ? getX(m, t) : getY(m, t);
  return tetradRowText(t);
}

// ADD X,Y with X = 2 and Y = 3 (Y = 5), then a byte into cell 32753, whose
// tetrads are the first digits of Y (high) and X (low), then ADD X,Y again:
// Y is the first digit stored into Y plus the one stored into X, both at
// exponent 1. A double of X or Y kept from before the store would add 2 or 5.
//    0  ADD X,Y     1  MOV S05,@R09     3  ADD X,Y     4  END
struct XYStoreCase {
  int yDigit, xDigit;
  const char* yRow;
};

TEST(RememberedValues, AStoreIntoTheCellsOfXAndYIsRead) {
  const XYStoreCase cases[] = {
      {5, 2, "0 700000000000 0 01"},    // the same tetrads again
      {9, 2, "0 110000000000 0 02"},   // Y's digit changed
      {5, 7, "0 120000000000 0 02"},   // X's digit changed
      {9, 7, "0 160000000000 0 02"},   // both
  };
  for (const XYStoreCase& c : cases) {
    TestMachine t;
    Machine& m = t.m;
    storeX(m, 2.0);
    storeY(m, 3.0);
    putByte(m, 0, 6, 0);
    putStoreByte(m, 1, kCellXY + 1, c.yDigit, c.xDigit);
    putByte(m, 3, 6, 0);
    putByte(m, 4, 5, 12);
    start(m);
    runBatch(m, 100);
    EXPECT_EQ(m.machineRunning, 0);
    EXPECT_EQ(rowText(m, false), c.yRow) << "Y digit " << c.yDigit << ", X digit " << c.xDigit;
    EXPECT_EQ(rowText(m, true), "0 " + std::to_string(c.xDigit) + "00000000000 0 01");
  }
}

// Two jumps to label 1; between them a store into the program's first
// instructions:
//    0  JMM 01      2  MARK 02     4  DIG 7     5  END      6..9  PI
//   10  MARK 01    12  MOV S05,@R09 (the store)   14  JMM 01   16..19  PI
//   20  MARK 01    22  DIG 5      23  END
// The first JMM finds the MARK at 10. After the store the second JMM finds
// the first MARK 01 after BP as the cells now stand; a walk remembered from
// before the store would jump to 12 again and go round for ever.
struct LabelStoreCase {
  const char* what;
  int target;  // the cell stored, in page 0
  int B, A;
  const char* x;  // X at the END reached
};

const LabelStoreCase kLabelStores[] = {
    {"the MARK found is renamed: the next one", 11, 0, 3, "0 500000000000 0 01"},
    {"an earlier MARK takes the label", 3, 0, 1, "0 700000000000 0 01"},
    {"a two-byte instruction swallows the MARK", 9, 4, 0, "0 500000000000 0 01"},
};

void loadLabelProgram(Machine& m, int target, int B, int A) {
  writeAddressWord(m, kCellBP, 0, 0);
  for (int a = 0; a < 24; ++a) putByte(m, a, 6, 9);
  putByte(m, 0, 4, 7), putByte(m, 1, 0, 1);
  putByte(m, 2, 4, 8), putByte(m, 3, 0, 2);
  putByte(m, 4, 7, 7), putByte(m, 5, 5, 12);
  putByte(m, 10, 4, 8), putByte(m, 11, 0, 1);
  putStoreByte(m, 12, target, B, A);
  putByte(m, 14, 4, 7), putByte(m, 15, 0, 1);
  putByte(m, 20, 4, 8), putByte(m, 21, 0, 1);
  putByte(m, 22, 7, 5), putByte(m, 23, 5, 12);
  start(m);
}

TEST(RememberedValues, AStoreOverALabelIsSeenByTheNextSearch) {
  for (const LabelStoreCase& c : kLabelStores) {
    TestMachine t;
    loadLabelProgram(t.m, c.target, c.B, c.A);
    runBatch(t.m, 1000);
    EXPECT_EQ(t.m.machineRunning, 0) << c.what;
    EXPECT_EQ(rowText(t.m, true), c.x) << c.what;
  }
}

// P0 = P1 (EqSeg 6): the store goes to page 1's copy of the cell.
TEST(RememberedValues, AStoreOverALabelThroughAMirrorPartnerIsSeen) {
  for (const LabelStoreCase& c : kLabelStores) {
    TestMachine t;
    Machine& m = t.m;
    m.P1 = m.P0;
    m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
    ASSERT_EQ(m.EqSeg, 6);
    loadLabelProgram(m, kPageCells + c.target, c.B, c.A);
    runBatch(m, 1000);
    EXPECT_EQ(m.machineRunning, 0) << c.what;
    EXPECT_EQ(rowText(m, true), c.x) << c.what;
  }
}

// A watch and a program of one store, MOV S05,@R09 at 0, then END at 2.
struct WatchCase {
  const char* what;
  int eqSegPages;  // 0: no page shares; 1: P1 = P0; 3: P0 = P3
  int first, last;
  int target;      // the store's cell (-1: the program is ADD R11,R10 instead)
  bool stops;
};

const WatchCase kWatches[] = {
    {"the cell itself", 0, 100, 100, 100, true},
    {"the cell beside it", 0, 101, 101, 100, false},
    {"a range of a thousand cells", 0, 50, 1049, 100, true},
    {"through page 1's copy", 1, 100, 100, kPageCells + 100, true},
    {"page 1's copy watched", 1, kPageCells + 100, kPageCells + 100, 100, true},
    {"beside page 1's copy", 1, 100, 100, kPageCells + 101, false},
    {"a register that the program adds to", 0, kCellR + 20, kCellR + 21, -1, true},
    // Page 0 shows the system area's segment: R10's cells appear at 7956.
    {"page 0's copy of a register", 3, 7956, 7957, -1, true},
};

TEST(RememberedValues, AWatchStopsAfterTheStoreThatChangedIt) {
  for (const WatchCase& c : kWatches) {
    TestMachine t;
    Machine& m = t.m;
    if (c.eqSegPages == 1) m.P1 = m.P0;
    if (c.eqSegPages == 3) m.P0 = m.P3;
    m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
    if (c.target >= 0) {
      putStoreByte(m, 0, c.target, 2, 1);
    } else {
      putByte(m, 0, 11, 0), putByte(m, 1, 11, 10);  // ADD R11,R10
      setR(m, 11, 3);
    }
    putByte(m, 2, 5, 12);
    DebugStops stops;
    stops.describe = describeStop;
    stops.watches.push_back(Watch{c.first, c.last, 0, "w", {}});
    armDebugStops(m, stops);
    start(m);
    const uint64_t ran = runBatch(m, 100);
    disarmDebugStops(m, stops);
    EXPECT_EQ(stops.stopCount, c.stops ? 1u : 0u) << c.what;
    EXPECT_EQ(m.machineRunning, 0) << c.what;
    EXPECT_EQ(ran, c.stops ? 1u : 2u) << c.what << ": stopped after the store, or by END";
    EXPECT_EQ(m.PC, c.stops ? 2 : 0) << c.what;
    if (c.stops) EXPECT_NE(stops.lastStop.find(" by 00000 "), std::string::npos) << c.what << ": " << stops.lastStop;
  }
}

// The same tetrads stored again change nothing: the watch does not stop,
// however its cell was written.
TEST(RememberedValues, AWatchIsNotStoppedByAStoreOfTheSameTetrads) {
  TestMachine t;
  Machine& m = t.m;
  putByte(m, 100, 2, 1);
  putStoreByte(m, 0, 100, 2, 1);
  putByte(m, 2, 5, 12);
  DebugStops stops;
  stops.watches.push_back(Watch{100, 100, 0, "w", {}});
  armDebugStops(m, stops);
  start(m);
  EXPECT_EQ(runBatch(m, 100), 2u) << "the store and END";
  disarmDebugStops(m, stops);
  EXPECT_EQ(stops.stopCount, 0u);
}

// Through the runner's monitor: a deposit, LOADP, a program's store.
struct RunnerCase {
  const char* name;
  const char* script;
  bool tape;
  const char* stopLine;  // a line the output must hold ("" for none)
  const char* report;
};

constexpr const char* kTape =
    "       \n       \n  701 \n  512 \n       \n       \n"
    "       \n       \n  702 \n  512 \n       \n       \n";

const RunnerCase kRunnerCases[] = {
    // JMM 01, MARK 01, DIG 1, END, MARK 01, DIG 2, END; then the first MARK's
    // label byte becomes 03: the second run reaches DIG 2.
    {"DepositOverALabelThatWasSearched",
     "deposit 0 0407 0001 0408 0001 0701 0512 0408 0001 0702 0512\ngo\ndeposit 3 0003\ngo\nquit\n", false, "",
     "x=0 200000000000 0 01"},
    // The deposit into the watched cell is not the program's change; the
    // program's store of the same byte changes nothing, its store of
    // another byte stops the run after it.
    {"DepositIntoAWatchedCellThenTheProgramsStores",
     "set BD 0\nset R9 40\nset S5 18\ndeposit 0 0912 0509 0512\nwatch 40\ndeposit 40 0102\ngo\nset S5 52\ngo\nquit\n",
     false, "stop: watch 00040 changed from 0102 to 0304 by 00000  0912 0509  MOV S05,@R09", "pc=2 mode=0 running=0 steps=3"},
    // LOADP at 0 loads DIG 1, END from the tape into cells 1 and 2.
    {"LoadpIntoAWatchedCell", "deposit 0 0513\nwatch 1\ngo\nquit\n", true,
     "stop: watch 00001 changed from 1515 to 0701 by 00000  0513       LOADP", "pc=1 mode=0 running=0 steps=1"},
    {"LoadpBesideAWatchedCell", "deposit 0 0513\nwatch 5\ngo\nquit\n", true, "", "pc=0 mode=0 running=0 steps=3"},
};

class RememberedThroughTheMonitor : public testing::TestWithParam<RunnerCase> {};

TEST_P(RememberedThroughTheMonitor, TheRunSeesTheStore) {
  ScopedTempDir dir;
  const RunnerCase& c = GetParam();
  std::ofstream("s.txt") << c.script;
  if (c.tape) std::ofstream("t.txt") << kTape;
  const RunnerResult r =
      runRunner(std::string("--report ") + (c.tape ? "menu:open-tape=t.txt " : "") + "--monitor-script s.txt", "2>/dev/null");
  EXPECT_EQ(r.status, 0);
  if (*c.stopLine) EXPECT_TRUE(hasLine(r.out, c.stopLine)) << r.out;
  if (!*c.stopLine) EXPECT_EQ(r.out.find("stop: watch"), std::string::npos) << r.out;
  EXPECT_TRUE(hasLine(r.out, c.report)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Writers, RememberedThroughTheMonitor, testing::ValuesIn(kRunnerCases),
                         [](const testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

}  // namespace
