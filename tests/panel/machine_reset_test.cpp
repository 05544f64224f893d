// The machine after start-up and after the memory-keeping and the full reset.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "panel/machine_reset.h"
#include "test_support.h"

// Checks the state a new TestMachine starts in, then changes fields by hand and calls machineReset
// to see which of them survive. Keeping memory also keeps the detect switches, while a full reset
// puts memory and switches back to their starting values. The host of TestMachine records menu
// marks and the window title, so the tests need no real window.
TEST(StartUp, MachineAfterStartUp) {
  TestMachine t;
  Machine& m = t.m;
  EXPECT_EQ(m.PC, 0);
  EXPECT_EQ(readAddressWord(m, kCellSP), 32000);
  EXPECT_EQ(readAddressWord(m, kCellBD), 1024);
  EXPECT_EQ(readAddressWord(m, kCellBP), 0);
  for (int a : {0, 100, 8191, 32511, 32600})
    if (a < kCellXY) {
      EXPECT_EQ(m.memB[a], 15) << a;
      EXPECT_EQ(m.memA[a], 15) << a;
    }
  EXPECT_EQ(m.memB[32727], 7);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.memA[kCellXY + i], 0);
  EXPECT_EQ(m.memB[32545], 15);
  EXPECT_EQ(m.memA[32561], 12);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(m.display.indicatorLine1[i], 0);
    EXPECT_EQ(m.display.indicatorLine2[i], 0);
  }
  EXPECT_EQ(m.display.indicatorLine2[0], 22);
  EXPECT_EQ(m.display.viewMode, kViewMachine);
  EXPECT_TRUE(t.host.checked[MENU_MACHINE]);
  EXPECT_FALSE(t.host.checked[MENU_DISPLAY]);
  EXPECT_FALSE(t.host.enabled[MENU_CLOSE_TAPE]);
  EXPECT_EQ(t.host.title, " D3-28-tresmo 1.2 ");
  // Index 3 weighs 10 to the power -3; the comparison allows for rounding, as 0.001 has no exact
  // binary form.
  EXPECT_DOUBLE_EQ(m.digitWeight[3], 0.001);
}

TEST(Reset, MemoryKeepingResetKeepsProgramAndSwitches) {
  TestMachine t;
  Machine& m = t.m;
  m.memB[10] = 6;
  m.memA[10] = 5;
  writeAddressWord(m, kCellBP, 8, 1);  // BP = 8 with its flag bit set
  // Differs from BP = 8, so the check below shows that PC is loaded from BP and neither kept nor
  // zeroed.
  m.PC = 300;
  m.detectOP = 1;
  m.detectRare = 1;
  m.machineRunning = 1;
  m.programMode = 1;
  m.overflowLamp = m.waitLamp = m.tapeLamp = kLampLit;
  machineReset(m, ResetKind::KeepMemory);
  EXPECT_EQ(m.memB[10], 6);
  EXPECT_EQ(m.PC, 8);
  EXPECT_EQ(addressWordFlag(m, kCellBP), 0);
  EXPECT_EQ(readAddressWord(m, kCellPCWord), 8);
  EXPECT_EQ(m.detectOP, 1);
  EXPECT_EQ(m.detectRare, 1);
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(m.programMode, 0);
  EXPECT_EQ(m.overflowLamp, kLampDark);
  EXPECT_EQ(m.waitLamp, kLampDark);
  EXPECT_EQ(m.tapeLamp, kLampDark);
}

TEST(Reset, FullResetClearsEverything) {
  TestMachine t;
  Machine& m = t.m;
  // The values set here differ from the starting ones, so a field the reset passed over would fail
  // its check.
  m.memB[10] = 6;
  m.detectOP = 1;
  m.P0 = 3;
  m.EqSeg = 5;
  m.segB[3][4] = 1;
  machineReset(m, ResetKind::Full);
  EXPECT_EQ(m.memB[10], 15);
  EXPECT_EQ(m.detectOP, 0);
  EXPECT_EQ(m.P0, 12);
  EXPECT_EQ(m.EqSeg, -1);
  EXPECT_EQ(m.segB[3][4], 15);
  EXPECT_EQ(m.memMode128, 1);
}
