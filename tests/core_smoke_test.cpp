/*
 * A short check that a new machine starts with the expected registers, memory cells, view mode and
 * window title.
 */
#include <gtest/gtest.h>

#include "core/memory.h"
#include "test_support.h"

TEST(StartUp, ResetsMemoryAndRegisters) {
  TestMachine t;
  Machine& m = t.m;
  EXPECT_EQ(m.PC, 0);
  EXPECT_EQ(readAddressWord(m, kCellSP), 32000);
  EXPECT_EQ(readAddressWord(m, kCellBD), 1024);
  EXPECT_EQ(m.memB[100], 15);
  EXPECT_EQ(m.memA[kCellXY + 3], 0);
  EXPECT_EQ(m.display.viewMode, 2);
  EXPECT_EQ(t.host.title, " D3-28-tresmo 1.2 ");
}
