// The headless runner as a user calls it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner_support.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

using ::testing::HasSubstr;

namespace {

using Result = RunnerResult;
Result run(const std::string& args) { return runRunner(args); }

}  // namespace

TEST(Runner, ReportAfterStartUp) {
  Result r = run("--report");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("pc=0 mode=0 running=0 steps=0\n")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("x=0 000000000000 0 00\n"));
  EXPECT_THAT(r.out, HasSubstr("line2=22,0,0,0,0,0,0,0,0,0,0,0,0,23,23,23\n"));
  EXPECT_THAT(r.out, HasSubstr("lamps=tape:0 op:0 wait:0\ntape=0 dwC=0\n"));
}

TEST(Runner, UsageErrorsExitWithTwo) {
  for (const char* args : {"--bogus", "NoSuchKey", "menu:nothing", "--steps", "--steps x", "--answers y,q",
                           "--answer ok"}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_THAT(r.out, HasSubstr("d328-run: ")) << args;
  }
}

TEST(Runner, BoxesGoToStderrWithTheirAnswers) {
  Result r = run("--answers n Esc");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("box:  You are sure?  |   RESET  Tresmo ?  -> no\n")) << r.out;
}

TEST(Runner, HelpListsTokens) {
  Result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("usage: d328-run"));
}

TEST(Runner, CtrlStaysHeldAcrossConsecutiveCtrlTokens) {
  // Ctrl held, 06 09: the one-byte code 6 9 (PI) runs once.
  Result r = run("--report Ctrl+0 Ctrl+6 Ctrl+0 Ctrl+9");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("x=0 314159265359 0 01\n")) << r.out;
  // A token between the pairs releases Ctrl and abandons the code.
  Result s = run("--report Ctrl+0 Ctrl+6 Shift Ctrl+0 Ctrl+9");
  EXPECT_THAT(s.out, HasSubstr("x=0 000000000000 0 00\n")) << s.out;
}

TEST(Runner, StepLimitStopsARunningProgram) {
  // Ctrl 05 14 keys in GO: the program at 0 (all cells 15 15) runs until the limit.
  Result r = run("--report --steps 50 Ctrl+0 Ctrl+5 Ctrl+1 Ctrl+4");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("running=0 steps=50\n")) << r.out;
}

TEST(Runner, IntThenResKeyedOnThePanelGivesZero) {
  // 12.7, then the codes 06 08 (INT) and 07 14 (RES) keyed with Ctrl.
  Result r = run("--report 1 2 . 7 Ctrl+0 Ctrl+6 Ctrl+0 Ctrl+8 Ctrl+0 Ctrl+7 Ctrl+1 Ctrl+4");
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("x=0 000000000000 0 00\n")) << r.out;
}

TEST(Runner, NumberDialogIsLoggedLikeEveryBox) {
  // Option key D: "Change delay?" Yes, "Change dwN_delay?" Yes, the dialog
  // takes 250, then No to the next round and No to the PAUSER question.
  const std::string dialog =
      "box: Input  integer  positive  number  or  zero | Cycles before sleep 1 ms\\n(  no  delay  if  zero  ) -> ";
  Result given = run("--answers y,y,n,n --number 250 menu:display F1 D");
  EXPECT_EQ(given.status, 0);
  const size_t second = given.out.find("|  No delay:   dwN_delay = 0 .  -> yes\n");
  const size_t logged = given.out.find(dialog + "250\n");
  const size_t third = given.out.find("|  dwN_delay = 250  ( cycles before sleep 1 ms )  -> no\n");
  ASSERT_NE(logged, std::string::npos) << given.out;
  ASSERT_NE(second, std::string::npos) << given.out;
  ASSERT_NE(third, std::string::npos) << given.out;
  EXPECT_LT(second, logged);
  EXPECT_LT(logged, third);

  Result cancelled = run("--answers y,y,n,n menu:display F1 D");
  EXPECT_THAT(cancelled.out, HasSubstr(dialog + "cancel\n")) << cancelled.out;
}
