#pragma once
// A started machine whose front panel keys are pressed as the window presses
// them, with the program cells and indicator lines at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/indicator.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/vk.h"
#include "instruction_test_support.h"
#include "panel/panel_keys.h"
#include "frontend/front_end.h"

// Presses keys as the window does: modifiers down first, up last.
struct Panel {
  TestMachine t;
  Machine& m = t.m;

  void key(int vk, bool shift = false, bool ctrl = false) {
    t.host.shift = shift;
    t.host.ctrl = ctrl;
    onKeyDown(m, vk);
    onKeyUp(m, vk);
    t.host.shift = t.host.ctrl = false;
  }
  // Letters and digits as characters; '.' the point key, '-' the minus key.
  void keys(const std::string& s) {
    for (char c : s) {
      if (c == ' ') continue;
      if (c == '.') key(VK_OEM_PERIOD);
      else if (c == '-') key(VK_OEM_MINUS);
      else key(c);
    }
  }
  // Ctrl held over several digits, released at the end.
  void ctrlDigits(const std::string& digits) {
    t.host.ctrl = true;
    onKeyDown(m, VK_CONTROL);
    for (char c : digits) {
      onKeyDown(m, c);
      onKeyUp(m, c);
    }
    t.host.ctrl = false;
    onKeyUp(m, VK_CONTROL);
  }
  void run() {
    for (int i = 0; i < 100000 && m.machineRunning; ++i) idlePass(m);
  }
  void putByte(int a, int b, int lo) {
    m.memB[a] = b;
    m.memA[a] = lo;
  }
  std::vector<int> line(int n) const {
    const int* l = n == 1 ? m.display.indicatorLine1 : m.display.indicatorLine2;
    return std::vector<int>(l, l + 16);
  }
};
