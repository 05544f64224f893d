// A program on a tape file greets on the terminal with OUTOWS, reads four
// typed keys with INPS and echoes them with OUTS, run by the headless runner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner_support.h"
#include "case_names.h"
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

using ::testing::HasSubstr;

namespace {

std::string runner(const std::string& args) { return runnerScreen(args); }

const std::string kLoad =
    std::string("menu:open-tape=") + D328_FIXTURES + "/channels/greet_echo.txt L S";

struct GreetCase {
  std::string args;
  std::string screen;  // the screen lines the runner prints
  std::string state;   // the first report line
  std::string lamps;
};

std::string caseName(const GreetCase& c) { return c.args; }

class GreetEcho : public ::testing::TestWithParam<GreetCase> {};

TEST_P(GreetEcho, ScreenIsWhatTheProgramWrote) {
  const GreetCase& c = GetParam();
  std::string out = runner("--report " + c.args);
  EXPECT_EQ(out.substr(0, c.screen.size()), c.screen) << out;
  EXPECT_THAT(out, HasSubstr(c.state)) << out;
  EXPECT_THAT(out, HasSubstr(c.lamps)) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GreetEcho,
    ::testing::Values(
        // On line: the greeting, then the program waits for keys.
        GreetCase{"menu:display F5 menu:machine " + kLoad, "HELLO,\npc=", "mode=1 running=1",
                  "lamps=tape:0 op:0 wait:1"},
        // Four typed keys come back after the greeting; the program ends.
        GreetCase{"menu:display F5 menu:machine " + kLoad + " menu:display type:ABCD", "HELLO, ABCD\npc=",
                  "mode=0 running=0", "wait:0"},
        // Keys typed one token at a time reach the same buffer.
        GreetCase{"menu:display F5 menu:machine " + kLoad + " menu:display type:AB type:C type:D",
                  "HELLO, ABCD\npc=", "running=0", "wait:0"},
        // Off line the first OUTOWS waits with the wait lamp lit until the step limit.
        GreetCase{"--steps 100 " + kLoad, "pc=12 mode=0", "steps=100", "wait:1"}), CaseName());

}  // namespace
