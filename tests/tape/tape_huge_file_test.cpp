// Huge tape files: positions past 2 GiB (sparse files, so that the test stays
// small on disk), the refusal of files beyond the position range, and long
// operations that keep the window answering and stop at Esc.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/vk.h"
#include "disasm/disassembler.h"
#include "frontend/front_end.h"
#include "instruction_test_support.h"
#include "instructions/handlers.h"
#include "tape/tape_io.h"
#include "tape/tape_progress.h"
#include "tape_test_support.h"

using ::testing::HasSubstr;

namespace {

constexpr int64_t k2GiB = int64_t{1} << 31;
constexpr int64_t kHugeSize = 3 * (k2GiB / 2);  // 3 GiB

// A file of `size` bytes that holds nothing but what pieces put at their
// offsets; false when the file system will not make it sparse.
bool makeSparse(const std::string& path, int64_t size,
                std::initializer_list<std::pair<int64_t, std::string>> pieces = {}) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ftruncate(fd, size) == 0;
  for (const auto& [at, text] : pieces)
    ok = ok && pwrite(fd, text.data(), text.size(), at) == static_cast<ssize_t>(text.size());
  struct stat st {};
  ok = ok && fstat(fd, &st) == 0 && st.st_blocks * 512 < size / 2;
  close(fd);
  if (!ok) unlink(path.c_str());
  return ok;
}

std::string readAt(const std::string& path, int64_t at, size_t n) {
  std::string s(n, '\0');
  int fd = open(path.c_str(), O_RDONLY);
  ssize_t got = fd >= 0 ? pread(fd, s.data(), n, at) : -1;
  if (fd >= 0) close(fd);
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return s;
}

struct HugeTape : ::testing::Test {
  TapeMachine t;
  Machine& m = t.m;
  std::string path = (t.dir.path / "huge.txt").string();

  void open() {
    t.host.files.push_back(path);
    openTape(m);
  }
};

TEST_F(HugeTape, LoadpReadsARecordAcrossTheTwoGiBMark) {
  const std::string record = "  605 \n  512 \n";
  if (!makeSparse(path, kHugeSize, {{k2GiB - 6, record}})) GTEST_SKIP() << "no sparse files here";
  open();
  ASSERT_EQ(m.tape.openedFileIn, 1);
  m.tape.dwC = k2GiB - 6;
  op::loadpAt(m, 100);
  EXPECT_EQ(m.tapeLamp, kLampDark);
  EXPECT_EQ(t.cell(100), 605);
  EXPECT_EQ(t.cell(101), 512);
  EXPECT_EQ(m.tape.dwC, k2GiB + 7);  // one character after the END's code
}

TEST_F(HugeTape, SavexPastTwoGiBWritesThereAndLoadpReadsItBack) {
  // L Z Z L on a tape beyond 2 GiB: the position passes INT_MAX and stays right.
  if (!makeSparse(path, kHugeSize)) GTEST_SKIP() << "no sparse files here";
  open();
  t.setCell(0, 605);
  t.setCell(1, 512);
  const int64_t start = k2GiB - 30;
  m.tape.dwC = start;
  exec(m, 12, 3);  // SAVEX
  const std::string record = recordText({605, 512});
  EXPECT_EQ(m.tape.dwC, start + static_cast<int64_t>(record.size()));
  EXPECT_GT(m.tape.dwC, int64_t{INT32_MAX});
  EXPECT_EQ(readAt(path, start, record.size()), record);
  exec(m, 12, 3);  // SAVEX again, wholly past 2 GiB
  EXPECT_EQ(readAt(path, start + static_cast<int64_t>(record.size()), record.size()), record);
  // Written, and the write limit of 10^8 bytes has long been passed.
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_EQ(m.overflowLamp, kLampLit);

  m.tape.dwC = start + static_cast<int64_t>(record.size());
  t.setCell(500, 0);
  op::loadpAt(m, 500);
  EXPECT_EQ(t.cell(500), 605);
  EXPECT_EQ(t.cell(501), 512);
  EXPECT_EQ(m.tape.dwC, start + static_cast<int64_t>(2 * record.size()) - 17);
}

TEST_F(HugeTape, AFileBeyondThePositionRangeIsRefusedOnOpen) {
  if (!makeSparse(path, kTapeSizeLimit + 1)) GTEST_SKIP() << "no sparse file of 1 TiB here";
  open();
  EXPECT_EQ(m.tape.openedFileIn, 0);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Error");
  EXPECT_THAT(t.host.boxes[0].text, HasSubstr("larger than 1 TiB"));
}

TEST_F(HugeTape, AWriteFarPastTheEndOfACutFileIsRefused) {
  t.openTapeWith(recordText({605, 512}));
  m.tape.dwC = kTapeSizeLimit - 10;
  exec(m, 4, 12, 11, 3);  // SAVER 3
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_EQ(m.tape.dwC, kTapeSizeLimit - 10);
  EXPECT_EQ(readFile(t.dir.path / "tape.txt"), recordText({605, 512}));
}

// Long operations: the window's events are pumped at least every 100 ms of
// the host's clock (which here moves one tick per look at it).
struct LongTapeOperation : HugeTape {
  std::vector<uint32_t> pumpTicks;

  void watchPumps() {
    t.host.tickStep = 1;
    t.host.onPump = [this] { pumpTicks.push_back(t.host.now); };
  }
  uint32_t longestGap(uint32_t from) const {
    uint32_t gap = 0, last = from;
    for (uint32_t tick : pumpTicks) gap = std::max(gap, tick - last), last = tick;
    return std::max(gap, t.host.now - last);
  }
};

TEST_F(LongTapeOperation, ForwOverAHugeRecordPumpsEvents) {
  if (!makeSparse(path, 4 << 20, {{0, "  605 \n  605 \n"}})) GTEST_SKIP() << "no sparse files here";
  open();
  watchPumps();
  const uint32_t start = t.host.now;
  exec(m, 4, 12, 12, 9);  // FORW: no END in 4 MiB
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_GT(pumpTicks.size(), 10u);
  EXPECT_LE(longestGap(start), 100u);
}

TEST_F(LongTapeOperation, TheTapeCheckOverManyBlocksPumpsEvents) {
  std::string blocks;
  for (int i = 0; i < 1500; ++i) blocks += blockText([](int c) { return c % 16; });
  t.openTapeWith(blocks + recordText({605, 512}));
  watchPumps();
  const uint32_t start = t.host.now;
  t.host.answers.push_back(Answer::Yes);  // list the tape file
  runDisassembler(m);
  EXPECT_EQ(t.host.boxes.back().text, "  Unsupported  file format:  256-bytes-blocks  found.");
  EXPECT_GT(pumpTicks.size(), 10u);
  EXPECT_LE(longestGap(start), 100u);
}

struct EscDuringLoadp : LongTapeOperation {
  // L pressed in the Machine view on a record without END that fills 16 MiB;
  // Esc comes with the third pump.
  void pressLWithEscOnThirdPump() {
    if (!makeSparse(path, 16 << 20, {{0, "  605 \n  605 \n"}})) GTEST_SKIP() << "no sparse files here";
    open();
    onMenu(m, MENU_MACHINE);
    watchPumps();
    t.host.onPump = [this] {
      pumpTicks.push_back(t.host.now);
      if (pumpTicks.size() == 3) {
        onKeyDown(m, VK_ESCAPE);
        onKeyUp(m, VK_ESCAPE);
      }
      onKeyDown(m, 'Z');  // other keys wait while the tape is busy
    };
    onKeyDown(m, 'L');
    onKeyUp(m, 'L');
  }
};

TEST_F(EscDuringLoadp, StopsTheLoadAndAsksTheResetQuestion) {
  t.host.answers.push_back(Answer::Yes);
  pressLWithEscOnThirdPump();
  if (IsSkipped()) return;
  EXPECT_EQ(pumpTicks.size(), 3u);
  ASSERT_FALSE(t.host.boxes.empty());
  EXPECT_EQ(t.host.boxes.back().caption, " You are sure? ");
  EXPECT_EQ(m.tape.openedFileIn, 0);
  EXPECT_EQ(m.tape.dwC, 0);
  EXPECT_EQ(m.tape.busy, 0);
}

TEST_F(EscDuringLoadp, AnsweringNoLeavesTheTapeStoppedEarlyWithItsLamp) {
  t.host.answers.push_back(Answer::No);
  pressLWithEscOnThirdPump();
  if (IsSkipped()) return;
  EXPECT_EQ(m.tape.openedFileIn, 1);
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_GT(m.tape.dwC, 14);
  EXPECT_LT(m.tape.dwC, 1 << 20);
  EXPECT_EQ(m.tape.abortRequested, 1);
  // Z waited: nothing was saved over the tape.
  EXPECT_EQ(readAt(path, 0, 14), "  605 \n  605 \n");
}

}  // namespace
