// A register program on a tape file, loaded with L and started with S through
// the headless runner.
#include <gtest/gtest.h>

#include "runner_support.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string runReport(const std::string& args) { return runnerReport(args); }

bool has(const std::string& out, const std::string& line) { return hasLine(out, line); }

}  // namespace

TEST(RegistersRunner, SobzLoopSumsIntoMemoryAndRunsToEnd) {
  const std::string tape = std::string(D328_FIXTURES) + "/registers/sobz_sum.txt";
  const std::string out = runReport("menu:open-tape=" + tape + " L S");
  // 5 set-up instructions, 10 passes of the loop (the last without the branch), 3 to the END.
  EXPECT_TRUE(has(out, "pc=0 mode=0 running=0 steps=37")) << out;
  EXPECT_TRUE(has(out, "x=0 550000000000 0 02")) << out;  // 10 + 9 + ... + 1
  EXPECT_TRUE(has(out, "lamps=tape:0 op:0 wait:0")) << out;
}
