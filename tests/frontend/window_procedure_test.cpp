// The window procedure: the Esc reset question, the View menu and Exit.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/vk.h"
#include "test_support.h"
#include "frontend/front_end.h"

// A queued answer stands in for the user's click, so each half of the test queues one before the
// key event that raises the question.
TEST(WindowProcedure, EscAsksBeforeResetting) {
  TestMachine t;
  // Both values differ from what a reset leaves, 15 in the cell and 0 in PC, so a reset despite
  // the No would show.
  t.m.memB[10] = 6;
  t.m.PC = 50;
  t.host.answers = {Answer::No};
  onKeyDown(t.m, VK_ESCAPE);
  onKeyUp(t.m, VK_ESCAPE);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].text, "  RESET  Tresmo ? ");
  EXPECT_EQ(t.host.boxes[0].caption, " You are sure? ");
  EXPECT_EQ(t.m.memB[10], 6);
  EXPECT_EQ(t.m.PC, 50);

  t.host.answers = {Answer::Yes};
  t.m.display.viewMode = kViewDisplay;
  // The release alone is sent here and still resets: the question belongs to onKeyUp, not to
  // onKeyDown.
  onKeyUp(t.m, VK_ESCAPE);
  EXPECT_EQ(t.m.memB[10], 15);
  EXPECT_EQ(t.m.PC, 0);
  EXPECT_EQ(t.m.display.viewMode, kViewMachine);
  EXPECT_TRUE(t.host.checked[MENU_MACHINE]);
  EXPECT_EQ(t.host.title, " D3-28-tresmo 1.2 ");
}

TEST(WindowProcedure, ViewMenu) {
  TestMachine t;
  // Set beforehand so that the switch to the display view has something to clear; controlLock must
  // likewise follow the host's Caps Lock.
  t.m.display.keyboardShown = 1;
  t.host.capsLock = true;
  onMenu(t.m, MENU_DISPLAY);
  EXPECT_EQ(t.m.display.viewMode, kViewDisplay);
  EXPECT_EQ(t.m.display.keyboardShown, 0);
  EXPECT_EQ(t.m.terminal.controlLock, 1);
  EXPECT_TRUE(t.host.checked[MENU_DISPLAY]);
  EXPECT_FALSE(t.host.checked[MENU_MACHINE]);
  onMenu(t.m, MENU_MACHINE);
  EXPECT_EQ(t.m.display.viewMode, kViewMachine);
  EXPECT_TRUE(t.host.checked[MENU_MACHINE]);
}

TEST(WindowProcedure, ExitEndsTheLoop) {
  TestMachine t;
  EXPECT_EQ(t.m.quitRequested, 0);
  // Exit only raises a flag: onMenu still returns, and the caller has to look at quitRequested.
  onMenu(t.m, MENU_EXIT);
  EXPECT_EQ(t.m.quitRequested, 1);
}

// Which option keys survive Esc (the reset) and which come back to their
// start-up values; docs/keys.md lists the same.
TEST(WindowProcedure, EscResetPutsMostOptionsBackAndKeepsTheRest) {
  TestMachine t;
  Machine& m = t.m;
  m.display.showFps = 1;   // F
  // Options expected to come back start at a value other than the one checked below, here 0
  // against 1; otherwise a reset that skipped them would pass.
  m.xyTablo = 0;           // C
  m.skipLoadrBlocks = 0;   // L
  m.detectRare = 1;        // K
  m.detectOP = 1;          // O
  m.quiet.detectRTS = RtsDetection::OnReturn;      // R
  m.printSmall = 1;        // P
  m.printSmallMode = 0;
  m.showMinusZero = 1;     // E
  m.memMode128 = 0;        // M
  m.quiet.dwN_delay = 250;       // D
  m.pauserUsesR10 = 1;
  m.stateTetradB = 7;      // 4
  m.listingMode = 1;       // A
  m.wavDeviceOn = 1;       // U
  t.host.answers = {Answer::Yes};
  onKeyDown(m, VK_ESCAPE);
  onKeyUp(m, VK_ESCAPE);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  // Kept.
  EXPECT_EQ(m.display.showFps, 1);
  EXPECT_EQ(m.printSmall, 1);
  EXPECT_EQ(m.printSmallMode, 0);
  EXPECT_EQ(m.quiet.dwN_delay, 250u);
  EXPECT_EQ(m.stateTetradB, 7);
  // Put back.
  EXPECT_EQ(m.xyTablo, 1);
  EXPECT_EQ(m.skipLoadrBlocks, 1);
  EXPECT_EQ(m.detectRare, 0);
  EXPECT_EQ(m.detectOP, 0);
  EXPECT_EQ(m.quiet.detectRTS, RtsDetection::Off);
  EXPECT_EQ(m.showMinusZero, 0);
  EXPECT_EQ(m.memMode128, 1);
  // Goes back to 0 although dwN_delay, set next to it, keeps its 250: the two must not be reset as
  // a group.
  EXPECT_EQ(m.pauserUsesR10, 0);
  EXPECT_EQ(m.listingMode, 0);
  EXPECT_EQ(m.wavDeviceOn, 0);
}
