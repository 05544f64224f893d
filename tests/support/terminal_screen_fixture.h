#pragma once
// A started machine whose terminal screen the tests write to, with the cursor
// placed by ESC Y and the rows read back as text.
#include <gtest/gtest.h>

#include <string>

#include "devices/terminal/terminal_screen.h"
#include "devices/terminal/terminal_text.h"
#include "test_support.h"

struct Screen : ::testing::Test {
  TestMachine tm;
  Machine& m = tm.m;
  TerminalState& t = m.terminal;

  void put(const std::string& s) {
    for (unsigned char c : s) putTerminalChar(m, c);
  }
  void at(int row, int col) {
    // ESC Y works only with ESC sequences on.
    int esc = t.escMode;
    t.escMode = 1;
    put(std::string{27, 'Y', static_cast<char>(32 + row), static_cast<char>(32 + col)});
    t.escMode = esc;
  }
  std::string row(int r) { return terminalRowUtf8(m, r); }
  void expectCursor(int row, int col) {
    EXPECT_EQ(t.cursorRow, row);
    EXPECT_EQ(t.cursorCol, col);
    EXPECT_EQ(t.cursorPos, row * 80 + col);
  }
};
