// The front panel's keys: numbers and operators, mode keys, edit mode, Ctrl
// codes, stop, overflow and the checksum key.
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
#include "panel_test_support.h"

namespace {

// Presses keys on a simulated panel and reads the outcome from registers, memory, lamps and
// display lines. In work mode a key calculates at once; in edit mode digit pairs become codes
// stored at PC; with Ctrl held, pairs form a code that is executed directly. Programs are either
// put into memory by putByte or keyed in, then started with S or a jump. Each test builds its own
// Panel, so no state passes from one to the next.
constexpr int B = kGlyphBlank;

TEST(PanelKeys, KeyInNumbersAndMultiply) {
  Panel p;
  p.keys("12.5");
  p.key(VK_UP);
  p.keys("4");
  // Shift+8 multiplies: 12.5 * 4 = 50 goes to Y, stored as 0.5 with exponent 2, and X keeps its 4.
  p.key('8', true);
  EXPECT_EQ(ys(p.m), "0 500000000000 0 02");
  EXPECT_EQ(xs(p.m), "0 400000000000 0 01");
  // The digit before the decimal point is shown as its value plus 10, so 50 appears as 5 and then
  // 10 (a 0 with the point).
  std::vector<int> fifty = {B, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, B, B};
  EXPECT_EQ(p.line(1), fifty);
  EXPECT_EQ(p.m.PC, 0);  // operations keyed in do not move PC
}

TEST(PanelKeys, ShiftOperatorsAndFunctions) {
  struct Case {
    int vk;
    double y, x;  // after 9 Up 4 Shift+key
    bool yResult;
  };
  // With Y = 9 and X = 4, the first four keys take both numbers, write Y and leave X alone. The
  // other four work on X only: root, square, reciprocal and power of ten.
  const Case cases[] = {{VK_OEM_PLUS, 13, 4, true}, {VK_OEM_MINUS, 5, 4, true}, {VK_OEM_4, 36, 4, true},
                        {VK_OEM_1, 2.25, 4, true},  {'R', 9, 2, false},          {'Q', 9, 16, false},
                        {'I', 9, 0.25, false},      {'D', 9, 10000, false}};
  for (const Case& c : cases) {
    Panel p;
    p.keys("9");
    p.key(VK_UP);
    p.keys("4");
    p.key(c.vk, true);
    readX(p.m);
    readY(p.m);
    EXPECT_DOUBLE_EQ(p.m.dbl_Y, c.y) << c.vk;
    EXPECT_DOUBLE_EQ(p.m.dbl_X, c.x) << c.vk;
    EXPECT_EQ(p.m.panel.panelMode, 1);
  }
}

TEST(PanelKeys, PointExponentAndNeg) {
  Panel p;
  p.keys("5E");
  p.keys("03");
  // After E the minus turns the sign of the exponent, not of the number. The keyed exponent joins
  // the stored 0.5 as it stands, giving 0.5 with exponent -3.
  p.keys("-");
  EXPECT_EQ(xs(p.m), "0 500000000000 1 03");
  p.key(VK_DOWN);  // MOV Y,X ends the entry
  EXPECT_EQ(p.m.entryActive, 0);
}

TEST(PanelKeys, HeldNegActsOnce) {
  Panel p;
  p.keys("7");
  onKeyDown(p.m, VK_OEM_MINUS);
  onKeyDown(p.m, VK_OEM_MINUS);  // auto-repeat
  onKeyDown(p.m, VK_OEM_MINUS);
  onKeyUp(p.m, VK_OEM_MINUS);
  EXPECT_EQ(xs(p.m), "1 700000000000 0 01");
  // The release above ended the held press, so this one negates again.
  p.keys("-");
  EXPECT_EQ(xs(p.m), "0 700000000000 0 01");
}

TEST(PanelKeys, ModeKeysShowMode) {
  Panel p;
  // Glyph 54 marks the mode in force and 55 the other one; index 0 belongs to R and index 1 to V.
  EXPECT_EQ(p.m.display.keyGlyph[0], 54);
  p.key('V');
  EXPECT_EQ(p.m.panel.panelMode, 2);
  EXPECT_EQ(p.m.display.keyGlyph[0], 55);
  EXPECT_EQ(p.m.display.keyGlyph[1], 54);
  p.key('R');
  EXPECT_EQ(p.m.panel.panelMode, 1);
  EXPECT_EQ(p.m.display.keyGlyph[0], 54);
  EXPECT_EQ(p.m.display.keyGlyph[1], 55);
}

TEST(PanelKeys, EditModeStoresCodesAndAdvances) {
  Panel p;
  p.key('W');
  p.keys("0512");
  EXPECT_EQ(p.m.display.switchGlyph[0], 43);  // B1 = 5 = 0101 shown after the first pair
  p.key(VK_RETURN);
  EXPECT_EQ(p.m.memB[0], 5);
  EXPECT_EQ(p.m.memA[0], 12);
  EXPECT_EQ(p.m.PC, 1);
  std::vector<int> l2 = p.line(2);
  EXPECT_EQ(std::vector<int>(l2.begin() + 1, l2.begin() + 6), (std::vector<int>{0, 0, 0, 0, 1}));
  // Enter without a code only advances; Backspace goes back.
  p.key(VK_RETURN);
  EXPECT_EQ(p.m.PC, 2);
  p.key(VK_BACK);
  // B steps back just as Backspace does, which takes PC from 2 to 0.
  p.key('B');
  EXPECT_EQ(p.m.PC, 0);
  l2 = p.line(2);
  // The code is shown as two decimal pairs, 05 at positions 8 and 9 and 12 at 11 and 12.
  EXPECT_EQ(l2[8], 0);
  EXPECT_EQ(l2[9], 5);
  EXPECT_EQ(l2[11], 1);
  EXPECT_EQ(l2[12], 2);
  // At address 0 there is nothing to go back to, so PC stays.
  p.key(VK_BACK);
  EXPECT_EQ(p.m.PC, 0);
}

TEST(PanelKeys, EditModeDropsBadPairs) {
  Panel p;
  p.key('V');
  p.m.memB[0] = 6;
  p.m.memA[0] = 9;
  p.keys("1605");
  p.key(VK_RETURN);
  EXPECT_EQ(p.m.memB[0], 6);  // 16 was dropped; only "05" remains, no full code
  EXPECT_EQ(p.m.PC, 1);
}

TEST(PanelKeys, RelativeAddressFromBase) {
  Panel p;
  writeAddressWord(p.m, kCellBP, 100, 0);
  p.key('V');
  p.keys("N-00010");
  EXPECT_EQ(p.m.PC, 90);
  std::vector<int> l2 = p.line(2);
  EXPECT_EQ(std::vector<int>(l2.begin(), l2.begin() + 6), (std::vector<int>{kGlyphMinus, 0, 0, 0, 1, 0}));
  EXPECT_EQ(readAddressWord(p.m, kCellPCWord), 90);
  std::vector<int> l1 = p.line(1);
  EXPECT_EQ(l1[1], 0);
  EXPECT_EQ(l1[2], 0);
  EXPECT_EQ(l1[7], 0);
  EXPECT_EQ(l1[8], 5);   // 90 = 0x5A
  EXPECT_EQ(l1[10], 1);
  EXPECT_EQ(l1[11], 0);
  // Counted from BP again, 100 + 12 = 112; from the current PC it would be 102.
  p.keys("N00012");
  EXPECT_EQ(p.m.PC, 112);
}

TEST(PanelKeys, InsertAndDeleteShiftTheProgram) {
  Panel p;
  // 0: DIG 1, 1: DIG 2, 2: DIG 3, 3: END
  p.putByte(0, 7, 1);
  p.putByte(1, 7, 2);
  p.putByte(2, 7, 3);
  p.putByte(3, 5, 12);
  p.key('V');
  p.key(VK_RETURN);  // PC 1
  // Insert puts a GO at PC and moves everything from there through END up one cell, so programEnd
  // goes from 3 to 4.
  p.key(VK_INSERT);
  EXPECT_EQ(p.m.memB[1], 5);
  EXPECT_EQ(p.m.memA[1], 14);  // GO
  EXPECT_EQ(p.m.memA[2], 2);
  EXPECT_EQ(p.m.memA[3], 3);
  EXPECT_EQ(p.m.memA[4], 12);
  EXPECT_EQ(p.m.programEnd, 4);
  p.key(VK_DELETE);
  EXPECT_EQ(p.m.memA[1], 2);
  EXPECT_EQ(p.m.memA[2], 3);
  EXPECT_EQ(p.m.memA[3], 12);
  EXPECT_EQ(p.m.memA[4], 12);  // the byte at the old END stays
  EXPECT_EQ(p.m.PC, 1);
}

TEST(PanelKeys, InsertAtEndMovesOnlyTheEnd) {
  Panel p;
  p.putByte(0, 7, 1);
  p.putByte(1, 5, 12);
  p.key('V');
  p.key(VK_RETURN);
  // PC stands on END itself, so END is the one cell that moves.
  p.key(VK_INSERT);
  EXPECT_EQ(p.m.memB[1], 5);
  EXPECT_EQ(p.m.memA[1], 14);
  EXPECT_EQ(p.m.memB[2], 5);
  EXPECT_EQ(p.m.memA[2], 12);
  EXPECT_EQ(p.m.memA[0], 1);
}

TEST(PanelKeys, InsertWithoutEndDoesNothing) {
  Panel p;
  for (int a = 0; a < 32512; ++a) p.putByte(a, 6, 9);
  p.key('V');
  // Without an END the shift has no upper limit, so the key changes nothing and lights the lamp.
  p.key(VK_INSERT);
  EXPECT_EQ(p.m.overflowLamp, kLampLit);
  EXPECT_EQ(p.m.memA[0], 9);
  EXPECT_EQ(p.m.memA[1], 9);
}

TEST(PanelKeys, ProgramKeyedInEditModeRunsToEnd) {
  Panel p;
  p.key('V');
  // DIG 6, MOV X,Y, DIG 7, ADD X,Y, END
  p.keys("0706");
  p.key(VK_RETURN);
  p.keys("0604");
  p.key(VK_RETURN);
  p.keys("0707");
  p.key(VK_RETURN);
  p.keys("0600");
  p.key(VK_RETURN);
  p.keys("0512");
  p.key(VK_RETURN);
  p.key('R');
  p.keys("N");  // back to work mode; N is not a work key
  // Keying in five codes has moved PC past END, so it must return to 0 before S.
  p.m.PC = 0;
  p.key('S');
  EXPECT_EQ(p.m.machineRunning, 1);
  p.run();
  EXPECT_EQ(p.m.machineRunning, 0);
  // 6 + 7 = 13, held as 0.13 with exponent 2. The display shows 1 and 13 (3 with its point), and X
  // appears as 17 (7 with its point).
  EXPECT_EQ(ys(p.m), "0 130000000000 0 02");
  EXPECT_EQ(p.m.PC, 0);  // END goes back to BP
  EXPECT_EQ(p.line(1)[1], 1);
  EXPECT_EQ(p.line(1)[2], 13);
  EXPECT_EQ(p.line(2)[1], 17);
}

TEST(PanelKeys, StartPastTheEndRefuses) {
  Panel p;
  p.putByte(0, 5, 12);
  // PC lies beyond the END at 0, so S refuses to start.
  p.m.PC = 5;
  p.key('S');
  EXPECT_EQ(p.m.machineRunning, 0);
  EXPECT_EQ(p.m.overflowLamp, kLampLit);
}

TEST(PanelKeys, CtrlDirectCode) {
  Panel p;
  p.ctrlDigits("0609");  // PI
  EXPECT_EQ(xs(p.m), "0 314159265359 0 01");
  // A code given with Ctrl moves PC on, unlike the operator keys of work mode.
  EXPECT_EQ(p.m.PC, 1);
  p.ctrlDigits("0402");  // MUL X,C needs two more pairs: releasing Ctrl abandons it
  EXPECT_EQ(p.m.panel.entryCount, 0);
  EXPECT_EQ(p.m.PC, 1);
  p.ctrlDigits("04040003");  // MOV X,C3
  EXPECT_EQ(cs(p.m, 3), "0 314159265359 0 01");
}

TEST(PanelKeys, CtrlReleaseAfterOneDigitAbandons) {
  Panel p;
  p.ctrlDigits("0");
  EXPECT_EQ(p.m.panel.entryCount, 0);
  // Had the 0 from before been kept, these digits would complete 0609 and leave PI in X.
  p.ctrlDigits("609");  // a fresh entry: 60 is no code
  EXPECT_EQ(xs(p.m), "0 000000000000 0 00");
}

TEST(PanelKeys, CtrlPresetRegisterCode) {
  Panel p;
  p.keys("8");
  p.t.host.ctrl = true;
  onKeyDown(p.m, VK_CONTROL);
  // The arrow supplies the code 04 04 itself, so only the register pairs 00 05 remain to be keyed.
  onKeyDown(p.m, VK_LEFT);  // MOV X,C
  onKeyUp(p.m, VK_LEFT);
  for (char c : std::string("0005")) {
    onKeyDown(p.m, c);
    onKeyUp(p.m, c);
  }
  p.t.host.ctrl = false;
  onKeyUp(p.m, VK_CONTROL);
  EXPECT_EQ(cs(p.m, 5), "0 800000000000 0 01");
}

TEST(PanelKeys, CtrlJsmRunsAndReturnStops) {
  Panel p;
  // 10: MARK 3, 12: DIG 4, 13: RTS
  for (int a = 0; a < 10; ++a) p.putByte(a, 6, 9);
  p.putByte(10, 4, 8);
  p.putByte(11, 0, 3);
  p.putByte(12, 7, 4);
  p.putByte(13, 5, 11);
  p.putByte(14, 5, 12);
  p.m.PC = 5;
  // PC was set directly, so its word in memory is brought into line before the call.
  writePCWord(p.m);
  // The call goes on at 12, past MARK and its label. RTS then returns to 5, and the machine stops
  // there because the call came from the keys and not from a program.
  p.ctrlDigits("0003");  // JSM 3
  EXPECT_EQ(p.m.machineRunning, 1);
  p.run();
  EXPECT_EQ(p.m.machineRunning, 0);
  EXPECT_EQ(p.m.PC, 5);
  EXPECT_EQ(xs(p.m), "0 400000000000 0 01");
}

TEST(PanelKeys, StopKeyStopsRunningMachine) {
  Panel p;
  // 0: JMM 0 to itself (MARK 0 at 0)
  p.putByte(0, 4, 8);
  p.putByte(1, 0, 0);
  p.putByte(2, 4, 7);
  p.putByte(3, 0, 0);
  p.putByte(4, 5, 12);
  p.m.PC = 0;
  p.key('S');
  for (int i = 0; i < 10; ++i) idlePass(p.m);
  EXPECT_EQ(p.m.machineRunning, 1);
  p.key('5');  // ignored while running
  // While the machine runs, Enter stops it instead of storing a code.
  p.key(VK_RETURN);
  EXPECT_EQ(p.m.machineRunning, 0);
  EXPECT_EQ(p.m.programMode, 0);
}

TEST(PanelKeys, OverflowKeysAndClear) {
  Panel p;
  p.keys("5");
  p.m.overflowLamp = kLampLit;
  p.keys("X");  // lamp lit: X is not CLR X
  EXPECT_EQ(xs(p.m), "0 500000000000 0 01");
  p.keys("O");
  EXPECT_EQ(p.m.overflowLamp, kLampDark);
  p.keys("X");
  EXPECT_EQ(xs(p.m), "0 000000000000 0 00");
}

TEST(PanelKeys, CKeepsMemory) {
  Panel p;
  p.putByte(100, 7, 3);
  p.key('V');
  p.m.PC = 100;
  // PC returns to 0, the value of BP, while memory and edit mode stay as they were.
  p.key('C');
  EXPECT_EQ(p.m.memA[100], 3);
  EXPECT_EQ(p.m.panel.panelMode, 2);
  EXPECT_EQ(p.m.PC, 0);
}

TEST(PanelKeys, ChecksumWithoutEndShowsDashes) {
  Panel p;
  for (int a = 0; a < 32512; ++a) p.putByte(a, 6, 9);
  p.keys("K");
  EXPECT_EQ(p.m.overflowLamp, kLampLit);
}

}  // namespace
