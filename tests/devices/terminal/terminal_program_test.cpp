// A program that talks to the terminal: greets with OUTOWS to device 241,
// reads two typed keys with INPS and answers, all through the run loop and
// the keyboard as the user works them.
#include <gtest/gtest.h>

#include <string>

#include "core/vk.h"
#include "devices/channel/channel_common.h"
#include "devices/terminal/terminal_text.h"
#include "instructions/channel_input.h"
#include "test_support.h"
#include "frontend/front_end.h"

namespace {

struct TerminalProgram : ::testing::Test {
  TestMachine tm;
  Machine& m = tm.m;
  int at = 100;

  void code(int B1, int A1, int B2, int A2) {
    m.memB[at] = B1, m.memA[at] = A1, m.memB[at + 1] = B2, m.memA[at + 1] = A2;
    at += 2;
  }
  void movS(int n, int value) { code(13, n, value / 16, value % 16); }
  void say(int c) {
    movS(3, c);
    code(4, 12, 14, 7);  // OUTOWS: S3 to the device in S2, skips on success
    movS(15, 0);         // skipped
  }
  void run(int passes = 200) {
    for (int i = 0; i < passes && m.machineRunning && !waitingForTerminalKey(m); ++i) idlePass(m);
  }
  void press(int vk) {
    onKeyDown(m, vk);
    onKeyUp(m, vk);
    run();
  }
};

TEST_F(TerminalProgram, GreetsReadsTypedKeysAndAnswers) {
  movS(2, 241);
  say('H');
  say('I');
  movS(9, 2);
  code(15, 0, 15, 1);  // INPS 241: two keys into the buffer at BD + R10
  say('!');
  m.memB[at] = 5, m.memA[at] = 12;  // END

  m.display.viewMode = kViewDisplay;
  press(VK_F1 + 4);  // F5: on line
  ASSERT_EQ(m.terminal.onLine, 1);
  m.PC = 100;
  m.programMode = 1;
  m.machineRunning = 1;
  run();
  EXPECT_EQ(terminalRowUtf8(m, 0), "HI");
  EXPECT_TRUE(waitingForTerminalKey(m));

  press('O');
  EXPECT_EQ(m.machineRunning, 1);
  press(VK_SHIFT);  // capitals
  press('K');
  EXPECT_FALSE(waitingForTerminalKey(m));
  EXPECT_EQ(terminalRowUtf8(m, 0), "HI!");  // no local echo on line
  int buf = channel::bufferAddress(m);  // BD + R10
  EXPECT_EQ(channel::cellByte(m, buf), 'o');
  EXPECT_EQ(channel::cellByte(m, buf + 1), 'K');
}

TEST_F(TerminalProgram, ReadsTheScreenSentBackWithRS) {
  movS(2, 241);
  say('A');
  say('B');
  say(27);  // ESC E: no ESC sequences, so RS acts
  say('E');
  say(30);  // RS: the terminal sends its page
  movS(9, 4);
  code(15, 0, 15, 1);  // INPS 241: four codes
  say('!');
  m.memB[at] = 5, m.memA[at] = 12;  // END

  m.display.viewMode = kViewDisplay;
  press(VK_F1 + 4);  // F5: on line
  m.PC = 100;
  m.programMode = 1;
  m.machineRunning = 1;
  run();
  EXPECT_EQ(terminalRowUtf8(m, 0), "AB!");
  int buf = channel::bufferAddress(m);
  EXPECT_EQ(channel::cellByte(m, buf), 'A');
  EXPECT_EQ(channel::cellByte(m, buf + 1), 'B');
  EXPECT_EQ(channel::cellByte(m, buf + 2), 10);
  EXPECT_EQ(channel::cellByte(m, buf + 3), 13);
}

}  // namespace
