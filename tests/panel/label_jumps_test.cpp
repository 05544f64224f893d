// Jumps to labels from the panel: T and F with a letter, one digit or a pair,
// a missing label and a program without an end.
#include <gtest/gtest.h>

#include "panel_test_support.h"

namespace {

// 0: MARK label, 2: DIG 7, 3: END
void labelledProgram(Panel& p, int label) {
  p.putByte(0, 4, 8);
  // The label is split into its two halves: 0x47 is stored as 4 and 7. MARK takes two cells, so a
  // jump to it goes on at 2.
  p.putByte(1, label / 16, label % 16);
  p.putByte(2, 7, 7);
  p.putByte(3, 5, 12);
}

TEST(PanelKeys, TTRunsJmm0407) {
  Panel p;
  labelledProgram(p, 0x47);
  // The first T only arms the jump; the second is the letter that names label 04 07.
  p.keys("T");
  EXPECT_EQ(p.m.panel.jumpArmed, 1);
  EXPECT_EQ(p.m.machineRunning, 0);
  p.keys("T");
  EXPECT_EQ(p.m.machineRunning, 1);
  EXPECT_EQ(p.m.PC, 2);
  p.run();
  EXPECT_EQ(xs(p.m), "0 700000000000 0 01");
  EXPECT_EQ(p.m.machineRunning, 0);
}

TEST(PanelKeys, FAndOneDigitRunsJmm07) {
  Panel p;
  // After F a single digit becomes the low half under a high half of 7, so F1 looks for 07 01.
  labelledProgram(p, 0x71);
  p.keys("F1");
  EXPECT_EQ(p.m.machineRunning, 1);
  EXPECT_EQ(p.m.PC, 2);
}

TEST(PanelKeys, LetterFormsJump) {
  struct Case {
    int key;
    int label;
  };
  for (Case c : {Case{'S', 0x5E}, Case{'M', 0x48}, Case{'X', 0x7F}}) {
    Panel p;
    labelledProgram(p, c.label);
    p.keys("T");
    p.key(c.key);
    EXPECT_EQ(p.m.machineRunning, 1) << c.key;
    EXPECT_EQ(p.m.PC, 2) << c.key;
  }
}

TEST(PanelKeys, FWithPairStopsAtLabel) {
  Panel p;
  labelledProgram(p, 0x3C);
  p.keys("F");
  // Shifted digits form decimal pairs: 03 and 12 give 0x3C. After F the jump leaves the machine
  // stopped at the label; after T it runs on.
  for (char c : std::string("0312")) p.key(c, true);
  EXPECT_EQ(p.m.machineRunning, 0);
  EXPECT_EQ(p.m.programMode, 0);
  EXPECT_EQ(p.m.PC, 2);
  EXPECT_EQ(p.line(2)[0], kGlyphPositive);
  EXPECT_EQ(p.line(1)[5], 0);
  EXPECT_EQ(p.m.panel.jumpArmed, 0);
}

TEST(PanelKeys, TWithPairRuns) {
  Panel p;
  labelledProgram(p, 0x3C);
  p.keys("T");
  for (char c : std::string("0312")) p.key(c, true);
  EXPECT_EQ(p.m.machineRunning, 1);
  EXPECT_EQ(p.m.PC, 2);
}

TEST(PanelKeys, JumpToMissingLabelStaysStopped) {
  Panel p;
  labelledProgram(p, 0x3C);
  p.keys("T5");
  EXPECT_EQ(p.m.machineRunning, 0);
  EXPECT_EQ(p.m.overflowLamp, kLampLit);
}

TEST(PanelKeys, ArmWithoutEndLightsLamp) {
  Panel p;
  // Overwrites all cells below 32512, so no END is left and the first T is already refused.
  for (int a = 0; a < 32512; ++a) p.putByte(a, 6, 9);
  p.keys("T");
  EXPECT_EQ(p.m.panel.jumpArmed, 0);
  EXPECT_EQ(p.m.overflowLamp, kLampLit);
}

}  // namespace
