// The tape through the headless runner: the menu opens it, the panel keys L, Z,
// Left and S use it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner_support.h"

#include <array>
#include <cstdio>

#include "tape_test_support.h"

using ::testing::HasSubstr;

namespace {

std::string run(const std::string& args) { return runnerReport(args); }

bool has(const std::string& out, const std::string& line) { return hasLine(out, line); }

}  // namespace

TEST(TapeRunner, LoadAndStartAProgramFromTheTape) {
  TempDir dir;
  // DIG 1, DIG 2, END: the run leaves 12 in X.
  std::string p = dir.file("prog.txt", recordText({701, 702, 512}));
  std::string out = run("menu:open-tape=" + p + " L S");
  EXPECT_TRUE(has(out, "x=0 120000000000 0 02")) << out;
  EXPECT_TRUE(has(out, "lamps=tape:0 op:0 wait:0")) << out;
  EXPECT_TRUE(has(out, "tape=1 dwC=" + std::to_string(16 + 7 + 7 + 6))) << out;
  EXPECT_THAT(out, HasSubstr(" running=0 steps=3\n")) << out;  // DIG, DIG, END
}

TEST(TapeRunner, KeyedProgramIsWrittenByZ) {
  TempDir dir;
  std::string p = dir.file("empty.txt", "");
  std::string out = run("menu:open-tape=" + p + " V 0 7 0 3 Enter 0 5 1 2 Enter R Z");
  EXPECT_EQ(readFile(p), recordText({703, 512})) << out;
  EXPECT_TRUE(has(out, "lamps=tape:0 op:0 wait:0")) << out;
}

TEST(TapeRunner, RewindAndLoadAgain) {
  TempDir dir;
  std::string p = dir.file("two.txt", recordText({701, 512}) + recordText({702, 512}));
  // Two loads reach the second record; Left rewinds, and the third load is the first record again.
  std::string out = run("menu:open-tape=" + p + " L L Left L S");
  EXPECT_TRUE(has(out, "x=0 100000000000 0 01")) << out;
}

TEST(TapeRunner, TapeWithAnotherNameIsClosedByL) {
  TempDir dir;
  std::string p = dir.file("prog.Txt", recordText({701, 512}));
  std::string out = run("menu:open-tape=" + p + " L");
  EXPECT_TRUE(has(out, "tape=0 dwC=0")) << out;
  EXPECT_TRUE(has(out, "lamps=tape:1 op:0 wait:0")) << out;
}
