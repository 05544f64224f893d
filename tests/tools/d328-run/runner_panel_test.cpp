// The front panel driven through the headless runner's key tokens.
#include <gtest/gtest.h>

#include "runner_support.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

std::string runReport(const std::string& args) { return runnerReport(args); }

bool has(const std::string& out, const std::string& line) { return hasLine(out, line); }

// Keys that store the bytes of a program from PC in edit mode (code pairs then Enter).
std::string program(std::initializer_list<const char*> codes) {
  std::string s = "V";
  for (const char* c : codes) {
    s += ' ';
    for (const char* q = c; *q; ++q) {
      s += *q;
      s += ' ';
    }
    s += "Enter";
  }
  return s;
}

}  // namespace

TEST(RunnerPanel, KeyInAndMultiply) {
  std::string out = runReport("1 2 . 5 Up 4 Shift+8");
  EXPECT_TRUE(has(out, "y=0 500000000000 0 02")) << out;
  EXPECT_TRUE(has(out, "x=0 400000000000 0 01")) << out;
  EXPECT_TRUE(has(out, "line1=23,5,10,0,0,0,0,0,0,0,0,0,0,23,23,23")) << out;
  EXPECT_TRUE(has(out, "pc=0 mode=0 running=0 steps=0")) << out;
}

TEST(RunnerPanel, EditModeStoresAndMovesPC) {
  std::string out = runReport(program({"0512", "0609"}));
  EXPECT_TRUE(has(out, "pc=2 mode=0 running=0 steps=0")) << out;
  // Line 2: relative address 00002 and the (blank) byte there: tetrads 15 15.
  EXPECT_TRUE(has(out, "line2=23,0,0,0,0,2,23,23,1,5,23,1,5,23,23,23")) << out;
}

TEST(RunnerPanel, ProgramKeyedInRunsToEnd) {
  // DIG 6, MOV X,Y, DIG 7, ADD X,Y, END; back to 0 and start.
  std::string out =
      runReport(program({"0706", "0604", "0707", "0600", "0512"}) + " N 0 0 0 0 0 R S");
  EXPECT_TRUE(has(out, "pc=0 mode=0 running=0 steps=5")) << out;
  EXPECT_TRUE(has(out, "y=0 130000000000 0 02")) << out;
  EXPECT_TRUE(has(out, "line1=23,1,13,0,0,0,0,0,0,0,0,0,0,23,23,23")) << out;
  EXPECT_TRUE(has(out, "line2=23,17,0,0,0,0,0,0,0,0,0,0,0,23,23,23")) << out;
}

TEST(RunnerPanel, TTRunsJmm0407) {
  // MARK 0407, DIG 9, END.
  std::string out = runReport(program({"0408", "0407", "0709", "0512"}) + " R T T");
  EXPECT_TRUE(has(out, "x=0 900000000000 0 01")) << out;
  EXPECT_TRUE(has(out, "pc=0 mode=0 running=0 steps=2")) << out;
}

TEST(RunnerPanel, InsertAndDeleteShiftTheProgram) {
  // DIG 1, DIG 2, END; insert GO before DIG 2, then delete it again and run.
  std::string keyed = program({"0701", "0702", "0512"}) + " N 0 0 0 0 1 Insert";
  std::string out = runReport(keyed + " N 0 0 0 0 1");
  EXPECT_TRUE(has(out, "line2=23,0,0,0,0,1,23,23,0,5,23,1,4,23,23,23")) << out;
  out = runReport(keyed + " Delete N 0 0 0 0 0 R S");
  EXPECT_TRUE(has(out, "x=0 120000000000 0 02")) << out;
}
